// Shared set-up of the REST client tests: a loopback game server answering canned envelopes by path, a world
// with its HTTP client, and a way to wait for exactly one answer.
#pragma once
#include <map>
#include <mutex>

#include "engine/net/testing/loopback_server.h"
#include "engine/net/testing/pump.h"
#include "network/network_controller.h"

namespace rest_test {

using namespace Base::Network;

inline constexpr const char* kUser =
    R"({"errors":[],"data":{"userId":42,"name":"Мария","bonus":100,"games":[{"gameId":"Penalty","level":2,)"
    R"("tickets":[{"isNew":true,"rateId":2,"count":1}],"rates":[]}]}})";
inline constexpr const char* kTurn =
    R"({"errors":[],"data":{"bonusPrize":0,"state":[-1,-1,-1],"ticketId":"t/1?x","finished":false}})";
inline constexpr const char* kResult =
    R"({"errors":[],"data":{"bonusPrize":12,"shardsPrize":3,"experience":100,"points":5}})";
inline constexpr const char* kCollections = R"({"errors":[],"data":[{"collectionId":3,"name":"Cars","level":1,)"
                                            R"("items":[{"collectionItemId":12,"shards":1,"shardsRequired":5}]}]})";
inline constexpr const char* kLeaderboard =
    R"({"errors":[],"data":[{"userId":1,"position":0,"name":"A","wins":2,"points":30}]})";

/// One request's callbacks as they came back.
template <class T> struct Outcome {
    int completions = 0;
    int errors = 0;
    T value{};
    ErrorKeys keys;
    int Total() const { return completions + errors; }
    std::function<void(const T&)> Complete() {
        return [this](const T& v) {
            ++completions;
            value = v;
        };
    }
    ErrorAction Error() {
        return [this](const ErrorKeys& k) {
            ++errors;
            keys = k;
        };
    }
};

class RestTest : public ::testing::Test {
protected:
    struct Reply {
        int status = 200;
        std::string body;
        httplib::Headers headers;
    };

    RestTest() {
        server.Answer([this](const httplib::Request& request, httplib::Response& response) {
            Reply reply = ReplyFor(request.target);
            response.status = reply.status;
            for (const auto& [name, value] : reply.headers) {
                response.set_header(name, value);
            }
            response.set_content(reply.body, "application/json");
        });
    }

    NetworkConfig Config() const {
        return {.ServerUrl = server.Url(),
                .ConnectTimeoutSeconds = 5.f,
                .TotalTimeoutSeconds = 5.f,
                .DeviceId = "device-1"};
    }
    /// Every request to `target` (the path as sent, with a leading "/") gets this reply from now on.
    void SetReply(const std::string& target, Reply reply) {
        std::lock_guard lock(_mutex);
        _replies[target] = std::move(reply);
    }
    Reply ReplyFor(const std::string& target) {
        std::lock_guard lock(_mutex);
        if (auto it = _replies.find(target); it != _replies.end()) {
            return it->second;
        }
        if (target.starts_with("/users/") || target.ends_with("/buy-ticket")) {
            return {200, kUser, {}};
        }
        if (target.find("/turn/") != std::string::npos || target.ends_with("/start")) {
            return {200, kTurn, {}};
        }
        if (target.find("/end/") != std::string::npos) {
            return {200, kResult, {}};
        }
        if (target.starts_with("/collections")) {
            return {200, kCollections, {}};
        }
        if (target == "/leaderboard") {
            return {200, kLeaderboard, {}};
        }
        return {404, "", {}};
    }

    /// Steps the world until the outcome has its callback, then a few frames more so a second one would show.
    template <class T> void Await(Outcome<T>& outcome) {
        ASSERT_TRUE(engine::net::test::PumpUntil(world, http, [&] { return outcome.Total() > 0; }));
        world.Frames(3);
        ASSERT_EQ(outcome.Total(), 1);
    }

    engine::net::test::LoopbackServer server; // outlives the client and its connections
    engine::test::TestWorld world;
    engine::net::HttpClient& http = world.GetService<engine::net::HttpClient>();

private:
    std::mutex _mutex;
    std::map<std::string, Reply> _replies;
};

} // namespace rest_test
