/*
 * Builds the list of mini-game descriptions from asset paths and answers lookups in it by a linear
 * search that stops at the first match. The two loaders differ in how they take a bad asset: one
 * gives up the whole list, the other logs and goes on. Containers are shared, so a copy of the
 * list points at the same descriptions.
 */
#include "catalogue/game_data.h"

#include <cstdint>
#include <limits>

#include "engine/core/log.h"

namespace Base::MiniGames {

engine::Result<GameData> GameData::Load(const std::vector<std::string>& paths) {
    MiniGameDataList datas;
    for (const auto& path : paths) {
        auto data = LoadMiniGameData(path);
        if (!data) {
            return engine::Result<GameData>::Fail(data.error());
        }
        datas.push_back(std::move(data).value());
    }
    return engine::Result<GameData>::Ok(GameData(std::move(datas)));
}

GameData GameData::LoadAvailable(const std::vector<std::string>& paths) {
    MiniGameDataList datas;
    for (const auto& path : paths) {
        auto data = LoadMiniGameData(path);
        if (!data) {
            engine::Log::Warning("Game skipped, its data cannot be used: " + data.error());
            continue;
        }
        datas.push_back(std::move(data).value());
    }
    return GameData(std::move(datas));
}

std::shared_ptr<const MiniGameDataContainer> GameData::GetMiniGameDataContainer(std::string_view gameId) const {
    for (const auto& data : MiniGamesDatas) {
        // The list may hold null entries, since callers can pass their own, so they are tested
        // before use.
        if (data && Network::MinigameTypeName(data->Type) == gameId) {
            return data;
        }
    }
    return nullptr;
}

std::shared_ptr<const MiniGameDataContainer> GameData::GetMiniGameDataBySceneName(std::string_view sceneName) const {
    // A game that cannot be launched has an empty scene name; without this test an empty query
    // would return the first such game.
    if (sceneName.empty()) {
        return nullptr;
    }
    for (const auto& data : MiniGamesDatas) {
        if (data && data->GameSceneName == sceneName) {
            return data;
        }
    }
    return nullptr;
}

int GameData::GetCollectionBonusReward(int collectionId, int level) {
    // The product of two 32-bit figures fits in 64 bits; the factor 5 might not, so compare before it.
    const int64_t product = static_cast<int64_t>(collectionId) * level;
    // Since max / 5 is 429496729, that product still passes and gives 2147483645, while 429496730
    // would give 2147483650 and is capped.
    if (product > std::numeric_limits<int>::max() / 5) {
        return std::numeric_limits<int>::max();
    }
    if (product < std::numeric_limits<int>::min() / 5) {
        return std::numeric_limits<int>::min();
    }
    const int64_t reward = product * 5;
    return static_cast<int>(reward);
}

} // namespace Base::MiniGames
