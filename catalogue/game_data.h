// GameData: the root object's fixed game list (one data asset per mini-game, in menu order) and the two lookups
// the root object answers from it. The root object keeps one; the network facade and the offline server get a
// copy, so nothing below the root object reaches for a global.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/mini_game_data_container.h"
#include "engine/core/result.h"

namespace Base::MiniGames {

using MiniGameDataList = std::vector<std::shared_ptr<const MiniGameDataContainer>>;

class GameData {
public:
    /// The shipped games' assets, in menu order, each named by its game's folder (ba_game_data in its
    /// CMakeLists.txt) and listed by the build. The client takes its list from the games' registrations; this one
    /// is for what cannot link the games (the server, its tools, the layers below the games and their tests), and
    /// app/tests holds it equal to the registrations'.
    static const std::vector<std::string>& DefaultAssetPaths();
    /// Loads every asset in order; fails with the first asset that cannot be read.
    static engine::Result<GameData> Load(const std::vector<std::string>& paths = DefaultAssetPaths());
    /// Loads every asset that can be read, in order, and skips each one that cannot (missing, not JSON, values
    /// the games cannot play) with a warning naming it: one broken file hides one game, not the whole list.
    static GameData LoadAvailable(const std::vector<std::string>& paths = DefaultAssetPaths());

    GameData() = default;
    explicit GameData(MiniGameDataList datas) : MiniGamesDatas(std::move(datas)) {}

    /// The first entry whose game id equals `gameId` exactly; null when none does.
    std::shared_ptr<const MiniGameDataContainer> GetMiniGameDataContainer(std::string_view gameId) const;
    /// The first entry whose scene name equals `sceneName` exactly; null when none does (or the name is empty).
    std::shared_ptr<const MiniGameDataContainer> GetMiniGameDataBySceneName(std::string_view sceneName) const;

    /// Bonus for claiming a collection's reward at `level`: collectionId x level x 5. Server figures can make
    /// the product exceed 32 bits; it then saturates at the int limits instead of overflowing.
    static int GetCollectionBonusReward(int collectionId, int level);

    MiniGameDataList MiniGamesDatas;
};

} // namespace Base::MiniGames
