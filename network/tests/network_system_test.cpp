/*
 * Checks which controller the facade hands its calls to, using the loopback server's request log
 * as evidence: guest and offline calls must leave it empty, online calls must show up in it with
 * the right path and token. Offline answers arrive after a timed wait, so those tests advance
 * world time, while online answers arrive over HTTP and are awaited. An offline facade is also
 * tied to its host, and its answers stop when the host is destroyed.
 */
#include <gtest/gtest.h>

#include "base/base_behaviour.h"
#include "network/network_system.h"
#include "network/tests/rest_fixture.h"

using namespace rest_test;
using Base::MiniGames::GameData;

namespace {
struct Host : Base::BaseBehaviour {};

class Facade : public RestTest {
protected:
    NetworkSystem Make(NetworkSystem::Mode mode) {
        NetworkSystem facade(data, Config());
        facade.Init(host, mode);
        return facade;
    }
    GameData data = GameData::Load().value();
    // Can use world here because the base class builds it before the members of this class.
    Host& host = world.CreateObject("GameSystem").AddComponent<Host>();
};
} // namespace

TEST_F(Facade, GuestIsBuiltAtOnceFromTheGameList) {
    NetworkSystem facade(data, Config()); // no Init: the guest needs no controller
    Outcome<std::shared_ptr<UserEntity>> guest;
    facade.Gest(guest.Complete());
    ASSERT_EQ(guest.completions, 1);
    const auto& user = *guest.value;
    EXPECT_EQ(user.name, "Гость");
    EXPECT_EQ(user.userId + user.level + user.experience + user.experienceForNextLevel + user.bonus + user.shards +
                  user.wins + user.points,
              0);
    ASSERT_EQ(user.games.size(), 4u);
    const char* ids[] = {"Fighter", "Penalty", "RelicHunter", "AlienInvasion"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(user.games[i]->gameId, ids[i]);
        EXPECT_EQ(user.games[i]->level, 0);
        EXPECT_TRUE(user.games[i]->tickets.empty());
        EXPECT_TRUE(user.games[i]->rates.empty());
    }
    // Lets a few frames pass, so that a request deferred to a later frame would have been sent
    // before the log is read.
    world.Frames(3);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(Facade, EachModePassesCallsToItsOwnController) {
    auto offline = Make(NetworkSystem::Mode::Offline);
    EXPECT_EQ(offline.CurMode(), NetworkSystem::Mode::Offline);
    Outcome<std::shared_ptr<UserEntity>> invented;
    offline.Login("User", "", invented.Complete(), invented.Error());
    world.Advance(0.4f);
    EXPECT_EQ(invented.Total(), 0); // the offline server answers after its delay
    // 0.4 s and 1.7 s make 2.1 s, just past the longest offline delay of two seconds.
    world.Advance(1.7f);
    ASSERT_EQ(invented.completions, 1);
    EXPECT_EQ(invented.value->userId, 666);
    EXPECT_TRUE(server.Requests().empty());

    auto online = Make(NetworkSystem::Mode::Online);
    EXPECT_EQ(online.CurMode(), NetworkSystem::Mode::Online);
    Outcome<std::shared_ptr<UserEntity>> real;
    online.Login("7999", "pw", real.Complete(), real.Error());
    Await(real);
    EXPECT_EQ(real.value->userId, 42);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].path, "/users/login");
}

TEST_F(Facade, ANewFacadeStartsWithNoTokenAndNoOpenGame) {
    SetReply("/users/login", {200, kUser, {{"X-Quenvar-Token", "tok-old"}}});
    {
        // The inner scope destroys the first facade before the second is made, so only state
        // shared between facades could carry the old token over.
        auto first = Make(NetworkSystem::Mode::Online);
        Outcome<std::shared_ptr<UserEntity>> login;
        Outcome<std::shared_ptr<GameTurnEntity>> opened;
        first.Login("a", "b", login.Complete(), login.Error());
        Await(login);
        first.PlayGame("Penalty", 1, opened.Complete(), opened.Error());
        Await(opened);
    }
    auto second = Make(NetworkSystem::Mode::Online);
    Outcome<std::shared_ptr<GameTurnEntity>> turn;
    // No game was opened, so the path segment before "turn" is empty. The fixture still answers,
    // because it matches on "/turn/".
    second.DoGameTurn(0, turn.Complete(), turn.Error());
    Await(turn);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].Header("Authorization"), "Bearer tok-old");
    EXPECT_EQ(requests[2].Header("Authorization"), "Bearer"); // "Bearer " on the wire; httplib trims
    EXPECT_EQ(requests[2].path, "/games//turn/");
}

TEST_F(Facade, OfflineAnswersStopWhenTheirHostGoes) {
    auto offline = Make(NetworkSystem::Mode::Offline);
    Outcome<std::shared_ptr<UserEntity>> login;
    offline.Login("User", "", login.Complete(), login.Error());
    // Destroyed before any time passes, with the answer still pending. The 2.5 s that follow
    // exceed the longest delay, so silence means the answer was dropped and is not merely late.
    engine::Destroy(host.GetSceneObject());
    world.Advance(2.5f);
    EXPECT_EQ(login.Total(), 0);
}
