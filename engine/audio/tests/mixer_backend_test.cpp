// SDL2_mixer backend on SDL's dummy and disk drivers. Only the disk test waits for real time (see there).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/mixer_backend.h"
#include "engine/core/log.h"
#include "engine/core/testing/temp_folder.h"
#include "engine/scene/testing/test_world.h"

using namespace engine;

namespace {
/// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : _name(name) {
        if (const char* old = std::getenv(name))
            _old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

ClipPtr Square(float seconds, int16_t level) {
    const int frames = static_cast<int>(seconds * AudioClip::kSampleRate);
    std::vector<int16_t> s(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const int16_t v = (i / 50) % 2 ? level : static_cast<int16_t>(-level);
        s[2 * i] = v;
        s[2 * i + 1] = v;
    }
    return AudioClip::FromSamples("square", std::move(s));
}
} // namespace

TEST(MixerBackend, PlaysStopsAndLoopsOnTheDummyDriver) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto backend = MixerAudioBackend::Open();
    ASSERT_TRUE(backend);
    EXPECT_EQ(backend->Driver(), "dummy");
    auto clip = Square(2.f, 1000);
    const VoiceId once = backend->Start(clip, false, 1.f);
    const VoiceId looped = backend->Start(clip, true, 0.5f);
    EXPECT_NE(once, 0u);
    EXPECT_NE(looped, once); // two voices of one clip overlap
    EXPECT_TRUE(backend->IsPlaying(once));
    EXPECT_TRUE(backend->IsPlaying(looped));
    backend->Stop(once);
    EXPECT_FALSE(backend->IsPlaying(once));
    EXPECT_TRUE(backend->IsPlaying(looped));
    for (int i = 0; i < 40; ++i)
        backend->Start(clip, false, 1.f); // past the first channel allocation
    EXPECT_TRUE(backend->IsPlaying(looped));
    EXPECT_EQ(backend->Start(nullptr, false, 1.f), 0u);
}

// The device as the client opens it: on a worker, applied by the next frame, falling back to the dummy driver.
namespace {
std::string OpenDevice(test::TestWorld& world) {
    AudioService& audio = world.GetService<AudioService>();
    audio.OpenDevice();
    while (audio.Opening()) {
        audio.WaitForOpening();
        world.StepFrame();
    }
    return audio.Backend().Name();
}
} // namespace

TEST(MixerBackend, TheDeviceOpensOnSdlsDriverElseOnTheDummyOne) {
    {
        ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
        test::TestWorld world;
        EXPECT_EQ(OpenDevice(world), "sdl_mixer/dummy");
        EXPECT_EQ(world.log.Count(LogLevel::Warning), 0);
    }
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    test::TestWorld world;
    EXPECT_EQ(OpenDevice(world), "sdl_mixer/dummy");
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(world.log.Contains(LogLevel::Warning, "using SDL's dummy audio driver"));
}

TEST(MixerBackend, AFailureToOpenLogsOneLineAndLeavesSoundSilent) {
    struct Case {
        const char* driver;
        std::vector<const char*> attempts; // each attempt's error; "" opens
        int attemptsMade;
        bool silent;
        const char* warning; // the one warning, or none
    };
    const Case cases[] = {
        {"pulseaudio", {""}, 1, false, nullptr},
        {"pulseaudio", {"no card", ""}, 2, false, "No sound device opened (no card); using SDL's dummy audio driver"},
        {"pulseaudio", {"no card", "broken"}, 2, true, "(no card; on SDL's dummy driver: broken); sound stays silent"},
        {"dummy", {"broken"}, 1, true, "No audio output could be opened (broken); sound stays silent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.driver) + ", " + std::to_string(c.attempts.size()) + " attempt(s)");
        ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
        test::TestWorld world;
        size_t made = 0; // the attempts run one after another, each on a worker joined before the next starts
        world.GetService<AudioService>().SetDeviceOpener([&] {
            const std::string error = c.attempts.at(made++);
            return BackendAttempt{error.empty() ? std::make_unique<SilentAudioBackend>() : nullptr, error};
        });
        SilentAudioBackend* before = world.GetService<AudioService>().Silent();
        OpenDevice(world);
        EXPECT_EQ(made, static_cast<size_t>(c.attemptsMade));
        EXPECT_EQ(world.GetService<AudioService>().Silent() == before, c.silent);
        EXPECT_EQ(world.log.Count(LogLevel::Warning), c.warning ? 1 : 0);
        if (c.warning) {
            EXPECT_TRUE(world.log.Contains(LogLevel::Warning, c.warning));
        }
    }
}

// The disk driver writes what the device would have played, in real time. This is the one test that waits on the
// wall clock: it polls with a bounded number of SDL_Delay calls until the 0.2 s clip has been played out.
TEST(MixerBackend, DiskDriverWritesSamplesAtTheSetVolume) {
    const engine::test::TempFolder folder("ba_disk_audio");
    const auto file = folder / "out.raw";
    {
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv out("SDL_DISKAUDIOFILE", file.string());
        auto backend = MixerAudioBackend::Open();
        ASSERT_TRUE(backend);
        ASSERT_EQ(backend->Driver(), "disk");
        const VoiceId v = backend->Start(Square(0.2f, 12000), false, 0.25f);
        ASSERT_NE(v, 0u);
        for (int i = 0; i < 300 && backend->IsPlaying(v); ++i)
            SDL_Delay(10);
        EXPECT_FALSE(backend->IsPlaying(v)) << "the clip did not play out within 3 s";
        SDL_Delay(60); // let the last mixed buffers reach the file before closing
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 4u);
    int peak = 0, loud = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const int16_t s =
            static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        loud += std::abs(static_cast<int>(s)) >= 2900;
    }
    EXPECT_NEAR(peak, 3000, 2);                                           // 12000 at a quarter of full volume
    EXPECT_GT(loud, static_cast<int>(0.15 * AudioClip::kSampleRate * 2)); // most of the 0.2 s clip, both channels
}
