// SDL2_mixer backend on SDL's dummy and disk drivers. Only the disk test waits for real time (see there).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/audio/mixer_backend.h"
#include "engine/core/log.h"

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

TEST(MixerBackend, FallsBackToTheDummyDriverWhenNoDeviceOpens) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    LogCapture log;
    auto backend = MixerAudioBackend::Open();
    ASSERT_TRUE(backend);
    EXPECT_EQ(backend->Driver(), "dummy");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "dummy"));
}

TEST(MixerBackend, FactoryPicksTheSilentBackendUnlessTheDeviceIsAskedFor) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    EXPECT_EQ(CreateAudioBackend(false)->Name(), "silent");
    EXPECT_EQ(CreateAudioBackend(true)->Name(), "sdl_mixer/dummy");
}

// The disk driver writes what the device would have played, in real time. This is the one test that waits on the
// wall clock: it polls with a bounded number of SDL_Delay calls until the 0.2 s clip has been played out.
TEST(MixerBackend, DiskDriverWritesSamplesAtTheSetVolume) {
    const auto file = std::filesystem::temp_directory_path() / ("ba_disk_audio_" + std::to_string(getpid()) + ".raw");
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
    std::filesystem::remove(file);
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
