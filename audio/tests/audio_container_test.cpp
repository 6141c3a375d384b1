// The audio table: the shipped table covers every key the client plays; lookups, duplicates and bad tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "audio/audio_container.h"
#include "engine/core/log.h"
#include "engine/core/testing/temp_folder.h"
#include "engine/storage/resources.h"

using namespace Base::Audio;

namespace {
// At a tempo of 60 a beat lasts one second, so the number written after the colon comes out the
// same in beats and in seconds. The default gives the note "A4:1.000000", since std::to_string
// prints six decimals.
engine::ClipPtr Clip(const std::string& name, float seconds = 1.f) {
    engine::ClipRecipe r;
    r.tempo = 60.f;
    r.voices.push_back({"sine", "A4:" + std::to_string(seconds), {}, 1.f, 0.f, 1});
    return engine::AudioClip::FromRecipe(name, r);
}

// The first test compares this list's size with the table's, so a track added to or removed from
// the shipped table must be changed here as well.
const char* const kMusicKeys[] = {"MainMenu", "Collections", "Fighter", "Penalty", "RelicHunter", "AlienInvasion"};

// The same holds for sounds: each key is looked up and the total is compared, so a key missing on
// either side fails the first test.
const char* const kSoundKeys[] = {
    "Tap_Game", "Tap_Disabled_Item", "Tap_Stavka", "Win", "Lose",
    // air strike
    "Fighter_PlaneSound", "Fighter_MissionComplete", "Fighter_MissionFailed", "Fighter_AimPlacement",
    "Fighter_RocketLaunch", "Fighter_NoRockets", "Fighter_RocketRecharge", "Fighter_GroundHit", "Fighter_BaseHit1",
    "Fighter_BaseHit2", "Fighter_VehicleHit1", "Fighter_VehicleHit2",
    // penalty
    "Penalty_Stadium_Approval", "Penalty_Stadium_Disapproval", "Penalty_Green_Light1", "Penalty_Green_Light2",
    "Penalty_Ball_Kick1", "Penalty_Ball_Kick2", "Penalty_Goal_Comment1", "Penalty_Goal_Comment2",
    "Penalty_Goal_Comment3", "Penalty_GoalKeeper_Save1", "Penalty_GoalKeeper_Save2", "Penalty_GoalKeeper_Save3",
    // tomb
    "Sapper_ClickTomb", "Sapper_OpenTomb", "Sapper_Lights", "Sapper_HeroDie",
    // alien gates
    "Quasoid_PlayerHit_0", "Quasoid_PlayerHit_1", "Quasoid_PlayerHit_2", "Quasoid_PlayerHit_3",
    "Quasoid_UIStartAutoRepear", "Quasoid_UISelectCapsula", "Quasoid_UIWarmAddL", "Quasoid_UIWarmAddR",
    "Quasoid_CreateGate", "Quasoid_CloseGate", "Quasoid_GateHit", "Quasoid_AlienShot_0", "Quasoid_AlienShot_1",
    "Quasoid_AlienShot_2", "Quasoid_AlienDamage_0", "Quasoid_AlienDamage_1", "Quasoid_AlienDamage_2",
    "Quasoid_AlienDestroy_0", "Quasoid_AlienDestroy_1", "Quasoid_WeaponShotL", "Quasoid_WeaponShotR",
    "Quasoid_UIShotBrokenL", "Quasoid_UIShotBrokenR", "Quasoid_UIOverheatL", "Quasoid_UIOverheatR",
    "Quasoid_UIEndRepear", "Quasoid_UIShowInfoPanel", "Quasoid_UIHideInfoPanel"};

// The largest distance of a sample from zero, or 0 for a clip without samples. The result is an
// int because a sample of -32768 gives 32768, one more than int16_t can hold.
int Peak(const engine::ClipPtr& clip) {
    int peak = 0;
    for (int16_t s : clip->Samples())
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}
} // namespace

// Equal sizes, a successful lookup of each listed key and a log free of duplicate warnings
// together show that the table holds exactly the listed keys. The log capture is created before
// Load so that messages from both Load and Init are counted.
TEST(AudioTable, HoldsEveryMusicAndSoundKeyWithoutClippingOrDuplicates) {
    engine::LogCapture log;
    auto container = AudioContainer::Load();
    container->Init();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(container->MusicList.size(), std::size(kMusicKeys));
    EXPECT_EQ(container->SoundsList.size(), std::size(kSoundKeys));
    for (const char* key : kMusicKeys) {
        auto clip = container->GetMusic(key);
        // ASSERT rather than EXPECT, because the lines below dereference the clip; the first
        // missing key ends the test and is named in the output.
        ASSERT_TRUE(clip) << key;
        EXPECT_GE(clip->Length(), 20.f) << key;
        EXPECT_LE(clip->Length(), 60.f) << key;
    }
    for (const char* key : kSoundKeys) {
        auto clip = container->GetSound(key);
        ASSERT_TRUE(clip) << key;
        EXPECT_LE(clip->Length(), 2.f) << key;
        const int peak = Peak(clip);
        // 3000 is about 9% of full scale.
        EXPECT_GT(peak, 3000) << key << " is too quiet";
        // A peak of 32766 still passes; 32767, or 32768 from a sample of -32768, means that the
        // wave has reached the end of the 16-bit range.
        EXPECT_LT(peak, 32767) << key << " clips";
    }
}

TEST(AudioTable, MusicTunesRenderWithoutClipping) {
    auto container = AudioContainer::Load();
    container->Init();
    for (const char* key : kMusicKeys) {
        const int peak = Peak(container->GetMusic(key));
        // Music has to be louder than the sounds' floor of 3000: 8000 is about a quarter of full
        // scale.
        EXPECT_GT(peak, 8000) << key;
        EXPECT_LT(peak, 32767) << key;
    }
}

// The lists are filled by hand here, without Load, so that Init alone is tested: it builds the
// lookups that GetMusic and GetSound use.
TEST(AudioContainer, DuplicateKeysWarnAndTheFirstWinsInEachNameSpace) {
    engine::LogCapture log;
    AudioContainer c;
    auto first = Clip("first"), second = Clip("second"), sound = Clip("sound");
    c.MusicList = {{"Theme", first}, {"Theme", second}};
    c.SoundsList = {{"Theme", sound}};
    c.Init();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Dublicate key Theme in AudioContainer"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1); // the sound of the same name is no duplicate
    // The pointers are compared, so this shows which of the two entries was kept, not merely that
    // some clip was found.
    EXPECT_EQ(c.GetMusic("Theme"), first);
    EXPECT_EQ(c.GetSound("Theme"), sound);
    EXPECT_EQ(c.GetSound("theme"), nullptr); // keys are exact
    EXPECT_EQ(c.GetMusic("Other"), nullptr);
    c.Init(); // building again starts afresh: no duplicates against itself
    // One warning from each Init, 1 + 1 = 2. Had the second call kept the old lookups, both music
    // entries and the sound would have counted as repeats, bringing the total to 4.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

// Three cases: no file, a file that is not JSON, and a valid file with one bad clip. The checks
// are EXPECTs, so a failed one still lets the test run on to the line that restores the resource
// root.
TEST(AudioContainer, MissingOrBrokenTablesGiveAnEmptyOrPartialTable) {
    const engine::test::TempFolder folder("ba_audio_table");
    const auto& root = folder.Path();
    // The root is shared by the whole process, so it is kept here and put back at the end for the
    // tests that run later.
    const auto oldRoot = engine::Resources::Root();
    engine::Resources::SetRoot(root);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(root / "broken.json") << "{ not json";
    std::ofstream(root / "partial.json")
        << R"({"MusicList":[{"key":"Good","clip":{"voices":[{"notes":"C4"}]}},)"
        << R"({"key":"Bad","clip":{"voices":[{"wave":"organ","notes":"C4"}]}}],"SoundsList":[]})";
    engine::LogCapture log;
    // Load returns a container even when it fails, so its result can be dereferenced here; the
    // failure shows only as an empty list and an error line.
    EXPECT_TRUE(AudioContainer::Load("missing")->MusicList.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "missing"));
    EXPECT_TRUE(AudioContainer::Load("broken")->MusicList.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken"));
    auto partial = AudioContainer::Load("partial");
    partial->Init();
    // "Good" names no wave and still loads, while the wave "organ" is refused; the bad entry costs
    // only itself, not the rest of the table.
    EXPECT_TRUE(partial->GetMusic("Good"));
    EXPECT_FALSE(partial->GetMusic("Bad"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "organ"));
    engine::Resources::SetRoot(oldRoot);
}
