// Answer bodies of every server operation: the first byte picks the envelope (user, collections, turn, result,
// leaderboard, bare), the rest is the body. Decoding must never throw or crash; what decodes must encode and
// decode back to the same text, and the readers the games call on a decoded record must keep to their contract.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "catalogue/game_data.h"
#include "fuzz/fuzz_check.h"
#include "records/responses.h"

namespace {

using namespace Base::Network;

template <class R> std::string Encode(const R& response) {
    engine::json::Json j;
    to_json(j, response);
    return j.dump();
}

// Throwing std::out_of_range or std::invalid_argument is the documented answer to a slot that does not exist.
template <class F> void Guarded(F&& read) {
    try {
        read();
    } catch (const std::out_of_range&) {
    } catch (const std::invalid_argument&) {
    }
}

void Read(const GameTurnEntity& turn) {
    for (MinigameType type : kAllMinigameTypes) {
        for (int position : {0, 1, 2, -1}) {
            Guarded([&] { (void)turn.Result(type, position); });
        }
    }
    (void)turn.GetLastResult();
}

void Read(const UserEntity& user) {
    for (const auto& game : user.games) {
        Guarded([&] { (void)game->GeType(); });
    }
}

void Read(const CollectionEntity& collection) {
    (void)Base::MiniGames::GameData::GetCollectionBonusReward(collection.collectionId, collection.level);
    (void)Base::MiniGames::GameData::GetCollectionBonusReward(collection.collectionId, collection.level + 1);
}

template <class T> void Read(const T&) {}

template <class T> void ReadPayload(const std::shared_ptr<T>& record) {
    if (record) {
        Read(*record);
    }
}
template <class T> void ReadPayload(const std::vector<std::shared_ptr<T>>& list) {
    for (const auto& record : list) {
        Read(*record);
    }
}

template <class R> void Check(std::string_view body) {
    auto decoded = DecodeResponse<R>(body);
    if (!decoded) {
        FUZZ_CHECK(!decoded.error().empty());
        return;
    }
    const R& response = *decoded.value();
    if constexpr (requires { response.data; }) {
        if (response.Succeeded()) {
            ReadPayload(response.data);
        }
    }
    const std::string once = Encode(response);
    auto again = DecodeResponse<R>(once);
    FUZZ_CHECK(again);
    FUZZ_CHECK(Encode(*again.value()) == once);
    FUZZ_CHECK(!response.Succeeded() || again.value()->Succeeded());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 6) {
    case 0:
        Check<UserResponse>(body);
        break;
    case 1:
        Check<CollectionResponse>(body);
        break;
    case 2:
        Check<GameTurnResponse>(body);
        break;
    case 3:
        Check<GameResultResponse>(body);
        break;
    case 4:
        Check<LeaderbordsResponse>(body);
        break;
    default:
        Check<BaseResponse>(body);
        break;
    }
    return 0;
}
