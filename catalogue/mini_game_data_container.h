// MiniGameDataContainer: the fixed description of one mini-game (scene, icons, text keys, turns), read from its
// data asset under assets/games/. One per game; shared read-only by the catalogue, the emulation and the menus.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "records/minigame_type.h"

namespace Base::MiniGames {

/// Icons are named, not loaded: the drawing layer resolves a name to the shape or sprite it draws.
using IconName = std::string;

struct MiniGameDataContainer {
    Network::MinigameType Type = Network::MinigameType::AlienInvasion; ///< its name is the game id
    std::string GameSceneName; ///< scene that holds the game; empty means the game cannot be launched
    IconName Icon;
    std::string Name;                 ///< localisation key of the title
    std::string Description;          ///< localisation key of the description
    int Turns = 0;                    ///< turns (tomb game: steps) the emulation plays; at most 3 for Penalty
    std::vector<IconName> RatesIcons; ///< rate n uses entry n - 1

    /// The icon of rate `rateId` (1-based). Throws std::out_of_range for a rate without an icon.
    const IconName& GetRateIcon(int rateId) const;
};

/// Decodes a data asset's JSON text. Fails with a reason on an unknown `Type`, `Turns` below 1, or more than 3
/// `Turns` for Penalty (its state has three kick slots).
engine::Result<MiniGameDataContainer> DecodeMiniGameData(std::string_view text);

/// Loads the text resource at `path` ("games/fighter") and decodes it.
engine::Result<std::shared_ptr<const MiniGameDataContainer>> LoadMiniGameData(const std::string& path);

} // namespace Base::MiniGames
