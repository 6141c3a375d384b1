// Playback channels on the silent backend, stepped by hand: timing, loops, volume, one-shots, lifetime.
#include <gtest/gtest.h>

#include "engine/audio/audio_channel.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/tests/test_clip.h"
#include "engine/scene/testing/test_world.h"

using namespace engine;

using test::Tone;

namespace {
// Drives one channel in a test world and checks it from two sides: what the channel reports, and
// which voices the silent backend holds. Time moves only when a test steps the world, at 60 frames
// a second, so clip ends can be checked to the frame. The members build on one another and must
// stay in this order: world, object, channel, then the backend taken from the world's audio
// service.
struct ChannelTest : ::testing::Test {
    test::TestWorld world;
    SceneObject& object = world.CreateObject("speaker");
    AudioChannel& channel = object.AddComponent<AudioChannel>();
    SilentAudioBackend& silent = *world.GetService<AudioService>().Silent();
};
} // namespace

TEST_F(ChannelTest, OneShotClipPlaysForItsLengthOfFrames) {
    channel.SetClip(Tone("half", 0.5f));
    EXPECT_FLOAT_EQ(channel.ClipLength(), 0.5f);
    EXPECT_FALSE(channel.IsPlaying());
    channel.Play();
    EXPECT_TRUE(channel.IsPlaying());
    // Half a second is 30 frames: the clip must still sound after 29 and be over after one more.
    world.Frames(29);
    EXPECT_TRUE(channel.IsPlaying());
    world.StepFrame();
    EXPECT_FALSE(channel.IsPlaying());
    EXPECT_EQ(channel.Clip()->Name(), "half"); // the clip stays assigned
}

TEST_F(ChannelTest, LoopsKeepPlayingUntilStoppedAndRunOnUnscaledTime) {
    world.GetTime().SetTimeScale(0.f);
    channel.SetClip(Tone("short", 0.25f));
    channel.SetLoop(true);
    channel.Play();
    world.Advance(5.f);
    EXPECT_TRUE(channel.IsPlaying());
    ASSERT_EQ(silent.Voices().size(), 1u);
    EXPECT_NEAR(silent.Voices()[0].position, 0.0, 1e-3); // 5 s is a whole number of 0.25 s passes
    channel.Stop();
    EXPECT_FALSE(channel.IsPlaying());

    channel.SetLoop(false);
    world.GetTime().SetTimeScale(1.f);
    channel.Play();
    world.Advance(0.5f);
    EXPECT_FALSE(channel.IsPlaying());
}

TEST_F(ChannelTest, VolumeAppliesAtOnceToTheClipAndEveryOneShot) {
    channel.SetClip(Tone("music", 10.f));
    channel.SetVolume(0.5f);
    channel.Play();
    // A one-shot's volume is its own scale times the channel's: 0.5 * 0.5 = 0.25.
    channel.PlayOneShot(Tone("blip", 1.f), 0.5f);
    ASSERT_EQ(silent.Voices().size(), 2u);
    EXPECT_FLOAT_EQ(silent.Voices()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(silent.Voices()[1].volume, 0.25f);
    // Out-of-range volumes are clamped to 0..1. The one-shot keeps its own scale of 0.5, so it
    // follows to 1 * 0.5.
    channel.SetVolume(1.5f);
    EXPECT_FLOAT_EQ(channel.Volume(), 1.f);
    EXPECT_FLOAT_EQ(silent.Voices()[0].volume, 1.f);
    EXPECT_FLOAT_EQ(silent.Voices()[1].volume, 0.5f);
    channel.SetVolume(-2.f);
    EXPECT_FLOAT_EQ(silent.Voices()[0].volume, 0.f);
}

TEST_F(ChannelTest, OneShotsOverlapAndDoNotCountAsThePlayingClip) {
    auto blip = Tone("blip", 0.5f);
    channel.PlayOneShot(blip);
    world.Frames(10);
    channel.PlayOneShot(blip);
    channel.PlayOneShot(Tone("other", 0.5f));
    EXPECT_EQ(channel.OneShotsPlaying(), 3);
    EXPECT_FALSE(channel.IsPlaying());
    // Each blip lasts 30 frames. The first started at frame 0 and ends here at frame 30; the other
    // two started at frame 10 and last until frame 40.
    world.Frames(20); // the first has ended
    EXPECT_EQ(channel.OneShotsPlaying(), 2);
    world.Frames(10);
    EXPECT_EQ(channel.OneShotsPlaying(), 0);
}

TEST_F(ChannelTest, PlayReplacesAndAnotherClipStopsTheOldOne) {
    channel.SetClip(Tone("a", 10.f));
    channel.Play();
    // Moves the position half a second in, so the 0.0 expected below shows a real restart.
    world.Frames(30);
    channel.Play(); // from the start again, still one voice
    ASSERT_EQ(silent.Voices().size(), 1u);
    EXPECT_DOUBLE_EQ(silent.Voices()[0].position, 0.0);
    channel.PlayOneShot(Tone("shot", 10.f));
    // Changing the clip ends only the clip's own voice; the one-shot sounds on.
    channel.SetClip(Tone("b", 10.f));
    EXPECT_FALSE(channel.IsPlaying());
    EXPECT_EQ(channel.OneShotsPlaying(), 1);
    channel.SetClip(nullptr);
    channel.Play(); // no clip: nothing
    EXPECT_FALSE(channel.IsPlaying());
}

TEST_F(ChannelTest, DisablingOrDestroyingTheChannelSilencesIt) {
    channel.SetClip(Tone("a", 10.f));
    channel.SetLoop(true);
    channel.Play();
    channel.PlayOneShot(Tone("b", 10.f));
    // Deactivating the object ends the looping clip and the one-shot alike, and activating it
    // again brings neither back.
    object.SetActive(false);
    EXPECT_TRUE(silent.Voices().empty());
    object.SetActive(true);
    EXPECT_FALSE(channel.IsPlaying()); // no resume

    auto& other = world.CreateObject("other").AddComponent<AudioChannel>();
    other.SetClip(Tone("c", 10.f));
    other.Play();
    Destroy(other.GetSceneObject());
    // The destroyed channel's voice is looked for only after a frame has run.
    world.StepFrame();
    EXPECT_TRUE(silent.Voices().empty());
}
