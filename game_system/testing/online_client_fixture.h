// OnlineClientFixture: the client fixture with a loopback game server behind the online mode, for answers the
// offline server never gives. Tests set the server's handler; link core::game_testing.
#pragma once
#include "engine/net/http_client.h"
#include "engine/net/testing/pump.h"
#include "game_system/testing/client_fixture.h"
#include "game_system/testing/loopback_game_server.h"

namespace Base::test {

class OnlineClientFixture : public ClientFixture {
protected:
    void SetUp() override {
        ClientFixture::SetUp();
        GameSystem::NetworkSettings = {.ServerUrl = server.Url(),
                                       .ConnectTimeoutSeconds = 5.f,
                                       .TotalTimeoutSeconds = 5.f,
                                       .DeviceId = "device-1"};
    }
    /// Steps the world until `done` holds, letting curl wait for the server between frames; false when it never
    /// did within the bound.
    template <class Done> bool PumpUntil(Done done) {
        return engine::net::test::PumpUntil(*world, world->GetService<engine::net::HttpClient>(), done);
    }

    LoopbackGameServer server; // outlives the world, which TearDown destroys
};

} // namespace Base::test
