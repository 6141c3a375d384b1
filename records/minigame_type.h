// The four mini-game kinds. On the wire a game is named by its enumerator's name, letter for letter.
#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace Base::Network {

enum class MinigameType { AlienInvasion = 0, Fighter = 1, RelicHunter = 2, Penalty = 3 };

/// Every kind, in enumerator order.
inline constexpr std::array<MinigameType, 4> kAllMinigameTypes{MinigameType::AlienInvasion, MinigameType::Fighter,
                                                               MinigameType::RelicHunter, MinigameType::Penalty};

/// The wire id of `type` ("AlienInvasion", ...). Static storage. Throws std::invalid_argument for a value
/// outside the four enumerators.
std::string_view MinigameTypeName(MinigameType type);

/// The kind whose wire id equals `name` exactly (case-sensitive); nothing for any other text.
std::optional<MinigameType> ParseMinigameType(std::string_view name);

} // namespace Base::Network
