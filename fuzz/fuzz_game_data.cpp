// A game data file: decoding must not crash, and a file that decodes must describe a game the client can play
// (a known kind, at least one turn, at most three kicks for the penalty game, a rate icon lookup that answers
// or throws its documented error).
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "catalogue/mini_game_data_container.h"
#include "engine/core/log.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Base::MiniGames;
    auto decoded = DecodeMiniGameData(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!decoded) {
        FUZZ_CHECK(!decoded.error().empty());
        return 0;
    }
    const MiniGameDataContainer& game = decoded.value();
    FUZZ_CHECK(Base::Network::ParseMinigameType(Base::Network::MinigameTypeName(game.Type)) == game.Type);
    FUZZ_CHECK(game.Turns >= 1);
    FUZZ_CHECK(game.Type != Base::Network::MinigameType::Penalty || game.Turns <= 3);
    const int rates = static_cast<int>(game.RatesIcons.size());
    for (int rate : {-1, 0, 1, rates, rates + 1}) {
        try {
            const IconName& icon = game.GetRateIcon(rate);
            FUZZ_CHECK(rate >= 1 && rate <= rates);
            FUZZ_CHECK(&icon == &game.RatesIcons[static_cast<size_t>(rate - 1)]);
        } catch (const std::out_of_range&) {
            FUZZ_CHECK(rate < 1 || rate > rates);
        }
    }
    return 0;
}
