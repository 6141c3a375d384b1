// The audio controller with the silent backend and the world stepped by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_controller.h"
#include "engine/audio/audio_service.h"
#include "engine/scene/testing/test_world.h"
#include "engine/storage/prefs.h"

using namespace Base::Audio;
using engine::AudioChannel;

namespace {
// Tempo 60 makes one beat a second, so the clip lasts the given number of seconds. The timing
// tests below depend on that.
engine::ClipPtr Clip(const std::string& name, float seconds) {
    engine::ClipRecipe r;
    r.tempo = 60.f;
    r.voices.push_back({"sine", "A4:" + std::to_string(seconds), {}, 1.f, 0.f, 1});
    return engine::AudioClip::FromRecipe(name, r);
}

// Returned without its lookups built; the controller's Init does that. The 60 s tunes and the 10 s
// "Short" ones give round numbers once the 3 s cut is taken off: 57 and 7.
std::shared_ptr<AudioContainer> Table() {
    auto c = std::make_shared<AudioContainer>();
    c->MusicList = {{"MainMenu", Clip("MainMenu", 30.f)},
                    {"A", Clip("A", 60.f)},
                    {"B", Clip("B", 60.f)},
                    {"C", Clip("C", 60.f)},
                    {"Short1", Clip("Short1", 10.f)},
                    {"Short2", Clip("Short2", 10.f)}};
    c->SoundsList = {{"Tap", Clip("Tap", 0.5f)},
                     {"Engine", Clip("Engine", 2.f)},
                     {"LaserL", Clip("LaserL", 1.f)},
                     {"LaserR", Clip("LaserR", 1.f)}};
    return c;
}

class AudioControllerTest : public ::testing::Test {
protected:
    // Stored settings outlive a single test, and a controller writes its volumes as soon as it
    // wakes. Clearing them on both sides keeps one test's volumes out of the next.
    void SetUp() override { engine::Prefs::Reset(); }
    void TearDown() override { engine::Prefs::Reset(); }

    // The controller wakes inside AddComponent, so tests can read its volumes and channels without
    // stepping a frame. Each call makes a new object with its own table.
    AudioController& Make() { return world.CreateObject("AudioController").AddComponent<AudioController>(Table()); }
    /// Name of the clip a channel is playing, or "" when it plays nothing.
    static std::string Playing(const engine::Handle<AudioChannel>& ch) {
        return ch->IsPlaying() ? ch->Clip()->Name() : std::string();
    }
    /// The music heard: the playing music channel with a volume above 0.
    static std::string Heard(const AudioController& c) {
        // Playing alone is not enough, because a replaced tune runs on at volume 0. At most one of
        // the two channels should pass both conditions.
        for (const auto* h : {&c.musicSource, &c.musicSource2}) {
            if ((*h)->IsPlaying() && (*h)->Volume() > 0.f)
                return (*h)->Clip()->Name();
        }
        return {};
    }
    // Looked up afresh on each call, since opening another backend replaces the object; do not
    // hold the reference across that.
    const engine::SilentAudioBackend& Silent() { return *world.GetService<engine::AudioService>().Silent(); }

    engine::test::TestWorld world;
};
} // namespace

TEST_F(AudioControllerTest, NoStoredStateGivesFullVolumesAndStoresThem) {
    auto& c = Make();
    EXPECT_EQ(AudioController::Instance(), &c);
    EXPECT_FLOAT_EQ(c.MusicVolume(), 1.f);
    EXPECT_FLOAT_EQ(c.SoundsVolume(), 1.f);
    // Compares the exact text, so renaming or reordering the fields of AudioState breaks this
    // test, as it would change what is stored.
    EXPECT_EQ(engine::Prefs::GetString("audio").value_or(""), R"({"SoundValue":1.0,"MusicValue":1.0})");
    // Two for music, one for one-shots and two for loops.
    EXPECT_EQ(c.GetSceneObject().GetComponents<AudioChannel>().size(), 5u);
    EXPECT_FLOAT_EQ(c.musicSource->Volume(), 1.f);
    EXPECT_FLOAT_EQ(c.soundsSource->Volume(), 1.f);
}

TEST_F(AudioControllerTest, StoredVolumesAreAppliedAndBrokenOnesStartAfresh) {
    engine::Prefs::SetString("audio", R"({"SoundValue":0.25,"MusicValue":0.5})");
    {
        auto& c = Make();
        EXPECT_FLOAT_EQ(c.SoundsVolume(), 0.25f);
        EXPECT_FLOAT_EQ(c.MusicVolume(), 0.5f);
        EXPECT_FLOAT_EQ(c.soundLoopSource2->Volume(), 0.25f);
        // Changing one volume must save both: the stored music value stays 0.5.
        c.SoundsVolume(0.75f);
        EXPECT_FLOAT_EQ(c.soundsSource->Volume(), 0.75f);
        EXPECT_EQ(engine::Prefs::GetString("audio").value_or(""), R"({"SoundValue":0.75,"MusicValue":0.5})");
        // The first controller has to give up the instance slot, or the one made below would
        // return early from Init and read nothing.
        engine::Destroy(c.GetSceneObject());
        world.StepFrame();
    }
    EXPECT_EQ(AudioController::Instance(), nullptr);
    // A text where a number belongs makes the whole record unreadable, so both volumes fall back
    // to 1 and the broken text is overwritten.
    engine::Prefs::SetString("audio", R"({"SoundValue":"loud"})");
    auto& c = Make();
    EXPECT_FLOAT_EQ(c.SoundsVolume(), 1.f);
    EXPECT_TRUE(world.log.Contains(engine::LogLevel::Warning, "audio"));
    EXPECT_EQ(engine::Prefs::GetString("audio").value_or(""), R"({"SoundValue":1.0,"MusicValue":1.0})");
}

TEST_F(AudioControllerTest, ASecondControllerDoesNothingAndStaticCallsReachTheFirst) {
    auto& first = Make();
    auto& second = Make();
    EXPECT_EQ(AudioController::Instance(), &first);
    // Its Init returned at the taken slot, before any channel was added.
    EXPECT_TRUE(second.GetSceneObject().GetComponents<AudioChannel>().empty());
    AudioController::SoundPlay("Tap", false);
    EXPECT_EQ(first.soundsSource->OneShotsPlaying(), 1);
    engine::Destroy(first.GetSceneObject());
    // The slot is free as soon as Destroy returns, before the next frame, and the second
    // controller does not move into it.
    EXPECT_EQ(AudioController::Instance(), nullptr);
    AudioController::MusicPlay("MainMenu"); // no controller: nothing, no crash
    AudioController::SoundPlay("Tap", true);
    AudioController::LoopStop(-1);
    AudioController::LoopStop("Tap");
    AudioController::MusicStop();
    world.StepFrame();
}

TEST_F(AudioControllerTest, PlayMusicTwiceRestartsTheClipOnTheOtherChannel) {
    auto& c = Make();
    AudioController::MusicPlay("MainMenu");
    // MusicPlay only changes the list and raises the flag; the routine acts on it during this
    // frame.
    world.StepFrame();
    // The first clip goes to musicSource2 because firstSourceSelected starts as true.
    EXPECT_EQ(Playing(c.musicSource2), "MainMenu");
    EXPECT_FLOAT_EQ(c.musicSource2->Volume(), 1.f);
    EXPECT_FLOAT_EQ(c.musicSource->Volume(), 0.f);
    world.Advance(5.f);
    AudioController::MusicPlay("MainMenu");
    world.StepFrame();
    EXPECT_EQ(Playing(c.musicSource), "MainMenu");
    EXPECT_FLOAT_EQ(c.musicSource->Volume(), 1.f);
    EXPECT_FLOAT_EQ(c.musicSource2->Volume(), 0.f); // silenced, not stopped
    EXPECT_TRUE(c.musicSource2->IsPlaying());
    const auto& voices = Silent().Voices();
    // The same tune is now running twice: the silenced voice is 5 s in and the new one is at 0.
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_DOUBLE_EQ(voices.back().position, 0.0); // from the beginning
    EXPECT_NEAR(voices.front().position, 5.0, 0.05);
}

TEST_F(AudioControllerTest, AListOfThreeSixtySecondClipsPlaysEachFor57Seconds) {
    auto& c = Make();
    // Set by hand because PlayMusicList does not interrupt the running wait on its own.
    c.musicMustBeInterrupted = true;
    c.PlayMusicList({"A", "Unknown", "B", "C"}); // the unknown key is skipped silently
    EXPECT_EQ(c.musicList.size(), 3u);
    std::vector<std::pair<std::string, double>> changes;
    // 175 s at 60 frames a second. The changes are due at 0, 57, 114 and 171 s, so the fourth is
    // just inside and the fifth, at 228 s, is not.
    for (int frame = 0; frame < 60 * 175; ++frame) {
        world.StepFrame();
        const std::string heard = Heard(c);
        // Notes a time only when the name changes, which works because neighbours in the list
        // differ.
        if (changes.empty() || changes.back().first != heard) {
            changes.emplace_back(heard, world.GetTime().UnscaledTime());
        }
    }
    ASSERT_EQ(changes.size(), 4u);
    const char* order[] = {"A", "B", "C", "A"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(changes[i].first, order[i]);
        // Each 60 s clip gives way 3 s early, so change i comes 57 * i seconds after the first.
        // One and a half frames are allowed, as the routine checks its wait once a frame.
        EXPECT_NEAR(changes[i].second - changes[0].second, 57.0 * i, 1.5 / 60) << i;
    }
    EXPECT_FALSE(world.log.Contains(engine::LogLevel::Warning, "Unknown"));
}

TEST_F(AudioControllerTest, ASingleClipReplaysWhenItEndsAlternatingChannels) {
    auto& c = Make();
    c.PlayMusic("A");
    world.StepFrame();
    const double start = world.GetTime().UnscaledTime();
    EXPECT_EQ(Playing(c.musicSource2), "A");
    world.Advance(59.9f);
    EXPECT_EQ(Heard(c), "A");
    EXPECT_FLOAT_EQ(c.musicSource->Volume(), 0.f);
    // The idle music channel sits at 0 until the routine hands it the clip again, so its volume
    // turning positive marks the moment of the replay.
    while (c.musicSource->Volume() == 0.f)
        world.StepFrame();
    EXPECT_NEAR(world.GetTime().UnscaledTime() - start, 60.0, 1.5 / 60); // no cut for a list of one
    EXPECT_EQ(Playing(c.musicSource), "A");
}

TEST_F(AudioControllerTest, TheMusicRoutineRunsWhileTheTimeScaleIsZero) {
    auto& c = Make();
    // Scaled time stands still from here, so the change of tune below can only come from the
    // unscaled clock.
    world.GetTime().SetTimeScale(0.f);
    c.musicMustBeInterrupted = true;
    c.PlayMusicList({"Short1", "Short2"});
    world.StepFrame();
    EXPECT_EQ(Heard(c), "Short1");
    world.Advance(7.f); // 10 s clips cut to 7 s
    world.StepFrame();
    EXPECT_EQ(Heard(c), "Short2");
}

TEST_F(AudioControllerTest, StopMusicAndUnknownKeysStopBothChannelsOnTheNextFrame) {
    auto& c = Make();
    c.PlayMusic("MainMenu");
    world.StepFrame();
    // Playing twice leaves both channels running, one of them silenced, so the stop has two
    // channels to prove itself on.
    c.PlayMusic("MainMenu");
    world.StepFrame();
    c.StopMusic();
    // StopMusic only empties the list; the channels stop when the routine runs in the next frame.
    EXPECT_TRUE(c.musicSource->IsPlaying());
    world.StepFrame();
    EXPECT_FALSE(c.musicSource->IsPlaying());
    EXPECT_FALSE(c.musicSource2->IsPlaying());

    c.PlayMusic("MainMenu");
    world.StepFrame();
    // The unknown key leaves the list empty, so the tune that was playing stops instead of
    // carrying on.
    AudioController::MusicPlay("NoSuchTune");
    world.StepFrame();
    EXPECT_EQ(Heard(c), "");
    EXPECT_FALSE(c.musicSource->IsPlaying() || c.musicSource2->IsPlaying());
}

TEST_F(AudioControllerTest, MusicVolumeZeroAssignsTheClipButDoesNotStartIt) {
    auto& c = Make();
    c.MusicVolume(0.f);
    c.PlayMusic("Short1");
    world.StepFrame();
    EXPECT_EQ(c.musicSource2->Clip()->Name(), "Short1");
    EXPECT_FALSE(c.musicSource2->IsPlaying());
    c.MusicVolume(1.f); // heard only from the next pass on
    EXPECT_FALSE(c.musicSource2->IsPlaying());
    // The silent pass still lasts the clip's 10 s, uncut because the list has one entry. The next
    // pass finds the volume at 1 and starts the clip on the other channel.
    world.Advance(10.f);
    world.StepFrame();
    EXPECT_EQ(Heard(c), "Short1");
    EXPECT_EQ(Playing(c.musicSource), "Short1");
}

TEST_F(AudioControllerTest, ChangingTheMusicVolumeLeavesTheReplacedTuneSilent) {
    auto& c = Make();
    c.PlayMusic("A");
    world.StepFrame();
    c.PlayMusic("B");
    world.StepFrame();
    // After two tunes the flag is back to true, so musicSource, which holds B, is the channel that
    // may take the new volume.
    c.MusicVolume(0.5f);
    EXPECT_FLOAT_EQ(c.musicSource->Volume(), 0.5f); // B
    EXPECT_FLOAT_EQ(c.musicSource2->Volume(), 0.f); // A still runs underneath but stays unheard
    EXPECT_EQ(engine::Prefs::GetString("audio").value_or(""), R"({"SoundValue":1.0,"MusicValue":0.5})");
}

TEST_F(AudioControllerTest, LoopChannelSelection) {
    auto& c = Make();
    AudioController::SoundPlay("Engine", true);
    // The first channel is busy with "Engine", so -1 falls through to the second.
    AudioController::SoundPlay("LaserL", true);
    EXPECT_EQ(Playing(c.soundLoopSource), "Engine");
    EXPECT_EQ(Playing(c.soundLoopSource2), "LaserL");
    AudioController::SoundPlay("LaserR", true); // the first is still busy: the second is replaced
    EXPECT_EQ(Playing(c.soundLoopSource), "Engine");
    EXPECT_EQ(Playing(c.soundLoopSource2), "LaserR");
    world.Advance(5.f);
    EXPECT_EQ(Playing(c.soundLoopSource), "Engine"); // loops keep going

    struct Case {
        int source;
        const char* first;
        const char* second;
    };
    // The second and third rows show that any number other than 1 and -1 means the second channel.
    // For -1 the first is busy, so "Tap" lands on the second as well.
    const Case cases[] = {{1, "Tap", "LaserR"}, {2, "Engine", "Tap"}, {7, "Engine", "Tap"}, {-1, "Engine", "Tap"}};
    for (const auto& k : cases) {
        // Both channels are filled again for every row, so no row depends on what the one before
        // it left behind.
        AudioController::LoopPlay("Engine", 1);
        AudioController::LoopPlay("LaserR", 2);
        AudioController::LoopPlay("Tap", k.source);
        EXPECT_EQ(Playing(c.soundLoopSource), k.first) << k.source;
        EXPECT_EQ(Playing(c.soundLoopSource2), k.second) << k.source;
    }
    EXPECT_TRUE(c.soundLoopSource->Loop());
}

TEST_F(AudioControllerTest, StoppingLoopsBySourceAndByKey) {
    auto& c = Make();
    // Puts a known loop on each channel again, so every stop below begins with both playing.
    auto start = [&] {
        AudioController::LoopPlay("LaserL", 1);
        AudioController::LoopPlay("LaserR", 2);
    };
    start();
    AudioController::LoopStop(2);
    EXPECT_EQ(Playing(c.soundLoopSource), "LaserL");
    EXPECT_EQ(Playing(c.soundLoopSource2), "");
    start();
    AudioController::LoopStop(-1);
    EXPECT_EQ(Playing(c.soundLoopSource), "");
    EXPECT_EQ(Playing(c.soundLoopSource2), "");
    start();
    AudioController::LoopStop(1);
    EXPECT_EQ(Playing(c.soundLoopSource), "");
    EXPECT_EQ(Playing(c.soundLoopSource2), "LaserR");

    start();
    // Stopping by key finds the clip on the second channel and leaves the first alone.
    AudioController::LoopStop("LaserR");
    EXPECT_EQ(Playing(c.soundLoopSource), "LaserL");
    EXPECT_EQ(Playing(c.soundLoopSource2), "");
    AudioController::LoopStop("Unknown");
    AudioController::LoopStop("Tap"); // known, but on no loop channel
    EXPECT_EQ(Playing(c.soundLoopSource), "LaserL");
    start();
    AudioController::LoopStop(std::string());
    EXPECT_EQ(Playing(c.soundLoopSource), "");
    EXPECT_EQ(Playing(c.soundLoopSource2), "");
}

TEST_F(AudioControllerTest, OneShotsOverlapAndMissingKeysWarn) {
    auto& c = Make();
    c.PlaySound("Tap");
    c.PlaySound("Tap");
    EXPECT_EQ(c.soundsSource->OneShotsPlaying(), 2);
    c.PlaySound("Nope");
    EXPECT_TRUE(world.log.Contains(engine::LogLevel::Warning, "Audio with key Nope was not found, ignoring."));
    c.PlayLoop("Nope2", 1);
    EXPECT_TRUE(world.log.Contains(engine::LogLevel::Warning, "Audio with key Nope2 was not found, ignoring."));
    // "Tap" lasts 0.5 s, so both overlapping shots have run out by now.
    world.Advance(0.5f);
    EXPECT_EQ(c.soundsSource->OneShotsPlaying(), 0);
}

TEST_F(AudioControllerTest, SoundVolumeZeroPlaysNothingAndLogsNothing) {
    auto& c = Make();
    c.SoundsVolume(0.f);
    // Drops what was logged so far, so the last check sees only lines from the four calls below.
    world.log.Clear();
    c.PlaySound("Tap");
    // The volume is tested before the key is looked up, so even a missing key leaves no warning.
    c.PlaySound("Missing");
    c.PlayLoop("Engine", -1);
    c.PlayLoop("Missing", 1);
    EXPECT_TRUE(Silent().Voices().empty());
    EXPECT_TRUE(world.log.Lines().empty());
}

TEST_F(AudioControllerTest, TheTemplatesControllerSurvivesSceneLoads) {
    world.Scenes().Register("Next", [](engine::Scene&) {});
    // Made without a parent, which is the condition for Init to keep the object across scene
    // loads.
    auto& object = engine::Instantiate(AudioControllerTemplate(), nullptr);
    EXPECT_EQ(object.Name(), "AudioController");
    auto* c = object.GetComponent<AudioController>();
    ASSERT_EQ(AudioController::Instance(), c);
    AudioController::MusicPlay("MainMenu");
    auto op = world.Scenes().LoadSceneAsync("Next");
    // Limited to ten frames, so a load that never finishes fails the check below instead of
    // hanging the run.
    for (int i = 0; i < 10 && !op->IsDone(); ++i)
        world.StepFrame();
    ASSERT_TRUE(op->IsDone());
    world.StepFrame();
    EXPECT_EQ(AudioController::Instance(), c);
    EXPECT_EQ(Heard(*c), "MainMenu");
    // This key is in the shipped table but not in the one built by Table(), so it shows that the
    // template loaded its own.
    EXPECT_TRUE(c->AudioContainer->GetSound("Fighter_PlaneSound"));
}

TEST_F(AudioControllerTest, MusicAskedForBeforeTheDeviceIsReadyStartsOnItAndAnEarlyTapIsNotHeard) {
    auto& c = Make();
    c.PlayMusic("MainMenu");
    // The tune starts on the backend that is present before the device opens.
    world.StepFrame();
    c.PlaySound("Tap");
    engine::AudioService& audio = world.GetService<engine::AudioService>();
    // The backend being opened is a silent one too, so its voices can be inspected after the
    // change.
    audio.OpenBackend([] { return engine::BackendAttempt{std::make_unique<engine::SilentAudioBackend>(), ""}; }, {});
    audio.WaitForOpening();
    // Taken before the frame step, because the new backend takes over during that step and not
    // when WaitForOpening returns.
    const engine::SilentAudioBackend* before = &Silent();
    world.StepFrame();
    ASSERT_NE(&Silent(), before);
    std::vector<std::string> playing;
    for (const auto& v : Silent().Voices())
        playing.push_back(v.clip->Name());
    // The tune is carried over to the new backend. "Tap" is not, although its 0.5 s had not run
    // out.
    EXPECT_EQ(playing, std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(Heard(c), "MainMenu");
    EXPECT_EQ(c.soundsSource->OneShotsPlaying(), 0);
}
