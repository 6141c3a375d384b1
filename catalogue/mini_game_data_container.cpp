/*
 * Turns a game's JSON asset into a checked description. The text is loaded by resource path,
 * decoded into a plain record shaped like the file, checked, and only then moved into the
 * container handed to callers. Decoding and loading report failure as a Result with a reason, to
 * which the loader adds the path, while the icon lookup throws.
 */
#include "catalogue/mini_game_data_container.h"

#include <stdexcept>

#include "engine/core/json.h"
#include "engine/storage/resources.h"

namespace Base::MiniGames {

namespace {

// The asset as written: the kind is spelled as its wire id.
struct MiniGameDataAsset {
    std::string Type;
    std::string GameSceneName;
    std::string Icon;
    std::string Name;
    std::string Description;
    int Turns = 0;
    std::vector<std::string> RatesIcons;
};
// The fields are named here as well as in the struct, so a new one goes in both places and is
// copied in DecodeMiniGameData.
ENGINE_JSON_RECORD(MiniGameDataAsset, Type, GameSceneName, Icon, Name, Description, Turns, RatesIcons)

} // namespace

const IconName& MiniGameDataContainer::GetRateIcon(int rateId) const {
    // With three icons, rate 3 reads index 2, while rates 0 and 4 throw.
    if (rateId < 1 || rateId > static_cast<int>(RatesIcons.size())) {
        throw std::out_of_range("MiniGameDataContainer::GetRateIcon: no icon for rate " + std::to_string(rateId) +
                                " of " + std::string(Network::MinigameTypeName(Type)));
    }
    return RatesIcons[static_cast<size_t>(rateId - 1)];
}

engine::Result<MiniGameDataContainer> DecodeMiniGameData(std::string_view text) {
    using Decoded = engine::Result<MiniGameDataContainer>;
    auto asset = engine::json::DecodeJson<MiniGameDataAsset>(text);
    if (!asset) {
        return Decoded::Fail(asset.error());
    }
    auto type = Network::ParseMinigameType(asset->Type);
    if (!type) {
        return Decoded::Fail("Type: unknown game \"" + asset->Type + "\"");
    }
    if (asset->Turns < 1) {
        return Decoded::Fail("Turns: " + std::to_string(asset->Turns) + " is below 1");
    }
    // Three turns pass and four are refused; for the other games no upper limit is checked here.
    if (*type == Network::MinigameType::Penalty && asset->Turns > 3) {
        return Decoded::Fail("Turns: the penalty game has three kicks, not " + std::to_string(asset->Turns));
    }
    MiniGameDataContainer data;
    data.Type = *type;
    // The strings are moved out of the record, so checks that read it, or quote it in a message,
    // belong above this point.
    data.GameSceneName = std::move(asset->GameSceneName);
    data.Icon = std::move(asset->Icon);
    data.Name = std::move(asset->Name);
    data.Description = std::move(asset->Description);
    data.Turns = asset->Turns;
    data.RatesIcons = std::move(asset->RatesIcons);
    return Decoded::Ok(std::move(data));
}

engine::Result<std::shared_ptr<const MiniGameDataContainer>> LoadMiniGameData(const std::string& path) {
    using Loaded = engine::Result<std::shared_ptr<const MiniGameDataContainer>>;
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        return Loaded::Fail("no resource \"" + path + "\"");
    }
    auto data = DecodeMiniGameData(*text);
    if (!data) {
        return Loaded::Fail("\"" + path + "\": " + data.error());
    }
    return Loaded::Ok(std::make_shared<const MiniGameDataContainer>(std::move(data).value()));
}

} // namespace Base::MiniGames
