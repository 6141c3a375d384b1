// A backend opened on a worker thread: the frames go on while it opens, what plays moves over once it is ready,
// and a world shut down meanwhile waits for it and closes it. The opener blocks until the test lets it go.
#include <gtest/gtest.h>

#include <latch>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_channel.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/tests/test_clip.h"
#include "engine/scene/testing/test_world.h"

using namespace engine;
using test::Tone;

namespace {
/// A silent backend standing in for the device, that says when it is closed.
class FakeDevice final : public AudioBackend {
public:
    explicit FakeDevice(bool* closed) : _closed(closed) {}
    ~FakeDevice() override { *_closed = true; }
    std::string Name() const override { return "fake device"; }
    VoiceId Start(const ClipPtr& clip, bool loop, float volume) override { return voices.Start(clip, loop, volume); }
    void Stop(VoiceId voice) override { voices.Stop(voice); }
    void SetVolume(VoiceId voice, float volume) override { voices.SetVolume(voice, volume); }
    bool IsPlaying(VoiceId voice) const override { return voices.IsPlaying(voice); }
    void Advance(float seconds) override { voices.Advance(seconds); }
    void Prepare(const ClipPtr& clip) override {
        prepared.push_back(clip->Name());
        preparedOn = std::this_thread::get_id();
    }

    SilentAudioBackend voices;
    std::vector<std::string> prepared;
    std::thread::id preparedOn;

private:
    bool* _closed;
};

/// A device that takes as long to open as the test wants: the opener waits on the worker until Release. Asked on
/// the test's own thread it does not wait (that would hang the test) but says so.
struct SlowDevice {
    std::latch entered{1}, released{1};
    bool closed = false;
    bool openedOnTestThread = false;
    FakeDevice* device = nullptr; // valid from Release while the service holds it

    BackendOpener Opener() {
        return [this, testThread = std::this_thread::get_id()] {
            entered.count_down();
            if (std::this_thread::get_id() == testThread) {
                openedOnTestThread = true;
            } else {
                released.wait();
            }
            auto fake = std::make_unique<FakeDevice>(&closed);
            device = fake.get();
            return BackendAttempt{std::move(fake), ""};
        };
    }
    void Release() { released.count_down(); }

    std::vector<std::string> Playing() const {
        std::vector<std::string> names;
        for (const auto& v : device->voices.Voices())
            names.push_back(v.clip->Name() + (v.loop ? " (loop)" : ""));
        return names;
    }
};

struct Done {
    int calls = 0;
    bool opened = false;
    std::string error;
    AudioService::OpenDone Callback() {
        return [this](bool o, const std::string& e) {
            ++calls;
            opened = o;
            error = e;
        };
    }
};
} // namespace

TEST(AudioServiceOpening, FramesGoOnWhileTheDeviceOpensThenMusicAndLoopsMoveOverAndEarlyTapsDoNot) {
    test::TestWorld world;
    AudioService& audio = world.GetService<AudioService>();
    SceneObject& speaker = world.CreateObject("speaker");
    auto& music = speaker.AddComponent<AudioChannel>();
    auto& loop = speaker.AddComponent<AudioChannel>();
    auto& taps = speaker.AddComponent<AudioChannel>();
    auto& jingle = speaker.AddComponent<AudioChannel>();
    SlowDevice slow;
    Done done;
    audio.OpenBackend(slow.Opener(), done.Callback());
    slow.entered.wait();

    music.SetClip(Tone("tune", 10.f));
    music.SetVolume(0.5f);
    music.Play();
    loop.SetClip(Tone("hum", 1.f));
    loop.SetLoop(true);
    loop.Play();
    taps.PlayOneShot(Tone("tap", 2.f));
    jingle.SetClip(Tone("jingle", 0.25f));
    jingle.Play();
    world.Frames(60); // a second goes by with the opener still blocked: the frames do not wait for it
    ASSERT_FALSE(slow.openedOnTestThread) << "the main thread opened the device itself";
    EXPECT_TRUE(audio.Opening());
    EXPECT_NE(audio.Silent(), nullptr);
    EXPECT_EQ(done.calls, 0);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FALSE(jingle.IsPlaying());

    slow.Release();
    audio.WaitForOpening();
    EXPECT_NE(audio.Silent(), nullptr) << "the switch is made by a frame, on the main thread";
    world.StepFrame();
    EXPECT_FALSE(audio.Opening());
    EXPECT_EQ(&audio.Backend(), slow.device);
    EXPECT_EQ(done.calls, 1);
    EXPECT_TRUE(done.opened);
    EXPECT_EQ(slow.Playing(), (std::vector<std::string>{"tune", "hum (loop)"}))
        << "the music and the loop start on the device; the tap asked for a second ago and the jingle that ended "
           "are not played late";
    EXPECT_FLOAT_EQ(slow.device->voices.Voices()[0].volume, 0.5f);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(taps.OneShotsPlaying(), 0);

    taps.PlayOneShot(Tone("tap", 0.1f));
    music.Stop();
    EXPECT_EQ(slow.Playing(), (std::vector<std::string>{"hum (loop)", "tap"}));
}

TEST(AudioServiceOpening, TheSoundTableIsMadeReadyOnTheWorkerBeforeTheDeviceIsHandedOver) {
    test::TestWorld world;
    AudioService& audio = world.GetService<AudioService>();
    audio.PrepareOnDevice({Tone("tap", 0.1f), Tone("boom", 0.5f)});
    SlowDevice slow;
    Done done;
    audio.OpenBackend(slow.Opener(), done.Callback());
    slow.entered.wait();
    slow.Release();
    audio.WaitForOpening();
    ASSERT_NE(slow.device, nullptr);
    EXPECT_EQ(slow.device->prepared, (std::vector<std::string>{"tap", "boom"}));
    EXPECT_NE(slow.device->preparedOn, std::this_thread::get_id()) << "a first play in a game would render it";
    world.StepFrame();
    EXPECT_EQ(&audio.Backend(), slow.device);
}

TEST(AudioServiceOpening, AnOpeningThatFailsKeepsTheSilentBackendAndReportsWhy) {
    test::TestWorld world;
    AudioService& audio = world.GetService<AudioService>();
    SceneObject& speaker = world.CreateObject("speaker");
    auto& music = speaker.AddComponent<AudioChannel>();
    music.SetClip(Tone("tune", 10.f));
    music.Play();
    SilentAudioBackend* silent = audio.Silent();
    Done done;
    audio.OpenBackend([] { return BackendAttempt{nullptr, "no card"}; }, done.Callback());
    audio.WaitForOpening();
    world.StepFrame();
    EXPECT_EQ(done.calls, 1);
    EXPECT_FALSE(done.opened);
    EXPECT_EQ(done.error, "no card");
    EXPECT_EQ(audio.Silent(), silent);
    EXPECT_TRUE(music.IsPlaying()) << "what played goes on";

    audio.OpenBackend([]() -> BackendAttempt { throw std::runtime_error("driver crashed"); }, done.Callback());
    audio.WaitForOpening();
    world.StepFrame();
    EXPECT_EQ(done.calls, 2);
    EXPECT_EQ(done.error, "driver crashed") << "an exception on the worker is an error, not a crash";
}

TEST(AudioServiceOpening, AWorldShutDownWhileTheDeviceOpensWaitsForItAndClosesIt) {
    SlowDevice slow;
    Done done;
    std::latch shuttingDown{1};
    // Lets the opener go only once the shutdown has begun, so the world is destroyed with the worker still blocked
    // (or, at the latest, just finished with its device not yet taken).
    std::thread releaser([&] {
        shuttingDown.wait();
        slow.Release();
    });
    {
        auto world = std::make_unique<test::TestWorld>();
        world->GetService<AudioService>().OpenBackend(slow.Opener(), done.Callback());
        slow.entered.wait();
        world->Frames(3);
        shuttingDown.count_down();
        world.reset();
    }
    releaser.join();
    EXPECT_TRUE(slow.closed) << "the device opened late is closed, not leaked";
    EXPECT_EQ(done.calls, 0) << "nothing is applied to a world that is gone";
}
