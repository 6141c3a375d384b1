/*
 * Maps game kinds to their wire names and back. Parsing compares against the names that the
 * forward mapping returns, so each spelling is written once.
 */
#include "records/minigame_type.h"

#include <stdexcept>
#include <string>

namespace Base::Network {

std::string_view MinigameTypeName(MinigameType type) {
    switch (type) {
    case MinigameType::AlienInvasion:
        return "AlienInvasion";
    case MinigameType::Fighter:
        return "Fighter";
    case MinigameType::RelicHunter:
        return "RelicHunter";
    case MinigameType::Penalty:
        return "Penalty";
    }
    // Reached only by a value cast from outside the enumerators, because each case returns.
    throw std::invalid_argument("MinigameTypeName: no game kind " + std::to_string(static_cast<int>(type)));
}

std::optional<MinigameType> ParseMinigameType(std::string_view name) {
    for (MinigameType type : kAllMinigameTypes) {
        if (MinigameTypeName(type) == name) {
            return type;
        }
    }
    return std::nullopt;
}

} // namespace Base::Network
