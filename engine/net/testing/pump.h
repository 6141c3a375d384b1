// Steps a test world until a condition holds, letting curl wait for socket activity between frames instead of
// spinning. Bounded, so a broken exchange fails the test rather than hanging it.
#pragma once
#include "engine/net/http_client.h"
#include "engine/scene/testing/test_world.h"

namespace engine::net::test {

template <class Done> bool PumpUntil(engine::test::TestWorld& world, HttpClient& http, Done done) {
    for (int frame = 0; frame < 3000 && !done(); ++frame) {
        http.WaitForActivity(10);
        world.StepFrame();
    }
    return done();
}

} // namespace engine::net::test
