/*
 * Checks the mini-game emulation by playing short games and comparing the record after each turn
 * with one written by hand. The scripted games fix the slot layout and the end rule of each kind,
 * using Win and Lose so that no outcome depends on chance. Further tests cover resumed games,
 * slots that do not exist, calls made too early and the chance of a random turn. The emulation
 * changes one shared record in place, so the tests often hold on to the pointer from Start and
 * look at it again after later turns.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "network/minigame_emulation.h"
#include "network/offline_network_controller.h"

using namespace Base::Network;
using Base::MiniGames::MiniGameDataContainer;
using Mode = MinigameEmulation::TrainingMode;

namespace {

// Fills in just the kind and the number of turns; the other settings keep their defaults, so the
// expected results may rest on these two alone.
std::shared_ptr<const MiniGameDataContainer> Data(MinigameType type, int turns) {
    auto data = std::make_shared<MiniGameDataContainer>();
    data->Type = type;
    data->Turns = turns;
    return data;
}

// One scripted call: the first two fields are passed to DoTurn, the last two are what the record
// must show afterwards.
struct Turn {
    int position;
    Mode mode;
    std::vector<int> state; // after the turn
    bool finished;
};

// One game from a fresh record. The steps share an emulation, so each expected state also contains
// the slots written by the steps before it. The name identifies the game in failure messages.
struct Script {
    const char* name;
    MinigameType type;
    int turns;
    std::vector<Turn> steps;
};

} // namespace

TEST(MinigameEmulation, FreshRecordHasTheSlotsOfEachGameKind) {
    struct Case {
        MinigameType type;
        int turns;
        size_t slots;
    };
    // Fighter and Penalty get turn counts other than 3 to show that their slots do not follow
    // Turns. The value 9 matches none of the four kinds before it and must give an empty record,
    // not an error.
    const Case cases[] = {{MinigameType::AlienInvasion, 4, 4},
                          {MinigameType::Fighter, 1, 3},
                          {MinigameType::Penalty, 2, 3},
                          {MinigameType::RelicHunter, 5, 10},
                          {static_cast<MinigameType>(9), 5, 0}};
    for (const auto& c : cases) {
        MinigameEmulation emulation(Data(c.type, c.turns));
        auto record = emulation.Start(0);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->state, std::vector<int>(c.slots, -1)) << static_cast<int>(c.type);
        EXPECT_FALSE(record->finished);
        EXPECT_EQ(record->bonusPrize, 0);
        EXPECT_TRUE(record->ticketId.empty());
    }
}

TEST(MinigameEmulation, TurnsWriteEachKindsLayoutAndEndByItsRule) {
    // In the tomb games each step fills a pair in which door 1 comes first and door 0 second. In
    // the first script, step 0 wins at door 0 and writes 0,1; step 1 wins at door 1 and writes
    // 1,0; step 2 loses at door 0, so door 1 gets the 1 and the pair is again 1,0.
    const Script scripts[] = {
        {"tomb: the chosen door gets the outcome, the other the opposite",
         MinigameType::RelicHunter,
         5,
         {{0, Mode::Win, {0, 1, -1, -1, -1, -1, -1, -1, -1, -1}, false},
          {1, Mode::Win, {0, 1, 1, 0, -1, -1, -1, -1, -1, -1}, false},
          {0, Mode::Lose, {0, 1, 1, 0, 1, 0, -1, -1, -1, -1}, true}}},
        {"tomb: a wrong first door ends the walk",
         MinigameType::RelicHunter,
         5,
         {{1, Mode::Lose, {0, 1, -1, -1, -1, -1, -1, -1, -1, -1}, true}}},
        {"tomb: the last step ends the walk",
         MinigameType::RelicHunter,
         2,
         {{0, Mode::Win, {0, 1, -1, -1}, false}, {0, Mode::Win, {0, 1, 0, 1}, true}}},
        {"air strike: a won base ends it", MinigameType::Fighter, 3, {{2, Mode::Win, {-1, -1, 1}, true}}},
        {"air strike: a lost base does not, until Turns",
         MinigameType::Fighter,
         2,
         {{1, Mode::Lose, {-1, 0, -1}, false}, {0, Mode::Lose, {0, 0, -1}, true}}},
        {"penalty: three saved kicks",
         MinigameType::Penalty,
         3,
         {{0, Mode::Lose, {0, -1, -1}, false}, {1, Mode::Lose, {0, 0, -1}, false}, {2, Mode::Lose, {0, 0, 0}, true}}},
        {"penalty: the first goal ends the series",
         MinigameType::Penalty,
         3,
         {{0, Mode::Lose, {0, -1, -1}, false}, {1, Mode::Win, {0, 1, -1}, true}}},
        {"aliens: one slot per turn, position ignored",
         MinigameType::AlienInvasion,
         2,
         {{7, Mode::Win, {1, -1}, false}, {0, Mode::Lose, {1, 0}, true}}},
        {"aliens: a won turn does not end early",
         MinigameType::AlienInvasion,
         3,
         {{0, Mode::Win, {1, -1, -1}, false}, {0, Mode::Win, {1, 1, -1}, false}}},
    };
    // Has to exist before the first turn, or the records logged by the games would be missed.
    engine::LogCapture log;
    for (const auto& script : scripts) {
        MinigameEmulation emulation(Data(script.type, script.turns));
        auto record = emulation.Start(0);
        for (const auto& step : script.steps) {
            record->bonusPrize = 25; // a turn always clears the prize
            auto after = emulation.DoTurn(step.position, step.mode);
            EXPECT_EQ(after, record) << script.name << ": the record is changed in place";
            EXPECT_EQ(after->state, step.state) << script.name;
            EXPECT_EQ(after->finished, step.finished) << script.name;
            EXPECT_EQ(after->bonusPrize, 0) << script.name;
        }
    }
    EXPECT_TRUE(log.Contains(R"("state":[0,1,-1,-1])")); // each turn's record goes to the log
}

TEST(MinigameEmulation, PreparedRecordAndStartOffsetAreKept) {
    // Two slots is fewer than a fresh Penalty record has, so the test would notice if Start
    // replaced or resized a prepared one.
    auto prepared = OfflineNetworkController::GetStartTurnEntity(2);
    prepared->state = {1, 0};
    prepared->ticketId = "resumed";
    MinigameEmulation emulation;
    emulation.Init(Data(MinigameType::Penalty, 3), prepared);
    auto record = emulation.Start(2);
    EXPECT_EQ(record, prepared);
    EXPECT_EQ(record->state, (std::vector<int>{1, 0}));
    EXPECT_EQ(record->ticketId, "resumed");

    // Two turns counted already: the next one is the last of three.
    MinigameEmulation offset(Data(MinigameType::Penalty, 3));
    // The record is fresh and has one kick written after the turn, so the game can finish here
    // only through the turn count passed to Start.
    offset.Start(2);
    EXPECT_TRUE(offset.DoTurn(0, Mode::Lose)->finished);
}

TEST(MinigameEmulation, SlotsOutsideTheRecordAreIndexErrorsThatChangeNothing) {
    struct Case {
        const char* name;
        MinigameType type;
        int turns;
        int playFirst; // Win turns played at positions 0.. before the faulty one; -1 for none
        int position;
    };
    // The first four cases send a bad position to an untouched record. The last two use a valid
    // position but play the single allowed turn first, so it is the next turn that has no slot.
    const Case cases[] = {
        {"base 3", MinigameType::Fighter, 3, -1, 3},
        {"base -1", MinigameType::Fighter, 3, -1, -1},
        {"kick 3", MinigameType::Penalty, 3, -1, 3},
        {"door 2", MinigameType::RelicHunter, 3, -1, 2},
        {"a step past Turns", MinigameType::RelicHunter, 1, 0, 0},
        {"an alien turn past Turns", MinigameType::AlienInvasion, 1, 0, 0},
    };
    for (const auto& c : cases) {
        MinigameEmulation emulation(Data(c.type, c.turns));
        auto record = emulation.Start(0);
        if (c.playFirst >= 0) {
            emulation.DoTurn(c.playFirst, c.type == MinigameType::RelicHunter ? Mode::Win : Mode::Lose);
        }
        const auto before = record->state;
        // The exact type matters: std::out_of_range derives from std::logic_error, and the plain
        // base class, which stands for a call before Start, would fail this check. The last two
        // cases also show that DoTurn does not itself refuse a finished game with its own error;
        // OfflineNetworkController makes that check before calling it.
        EXPECT_THROW(emulation.DoTurn(c.position, Mode::Win), std::out_of_range) << c.name;
        EXPECT_EQ(record->state, before) << c.name;
    }
}

TEST(MinigameEmulation, CallsOutOfOrderAreProgrammingErrors) {
    MinigameEmulation empty;
    EXPECT_THROW(empty.Start(0), std::logic_error);
    MinigameEmulation notStarted(Data(MinigameType::Fighter, 1));
    EXPECT_THROW(notStarted.DoTurn(0, Mode::Win), std::logic_error);
    // End needs neither Start nor a turn, and gives a real object with nothing in it rather than
    // null.
    auto result = notStarted.End();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->bonusPrize + result->shardsPrize + result->experience + result->points, 0);
}

TEST(MinigameEmulation, RandomModeWinsAboutHalfTheTurns) {
    // The fixed seed makes the count of wins below the same on each run.
    rules::SeededRandom random(7);
    EXPECT_EQ(MinigameEmulation::GetTrainingResult(Mode::Win, random), 1);
    EXPECT_EQ(MinigameEmulation::GetTrainingResult(Mode::Lose, random), 0);
    int wins = 0;
    for (int i = 0; i < 1000; ++i) {
        const int r = MinigameEmulation::GetTrainingResult(Mode::Random, random);
        ASSERT_TRUE(r == 0 || r == 1);
        wins += r;
    }
    // For 1000 fair draws the expected count is 500 with a standard deviation of about 16, so the
    // limits lie more than four deviations away. They catch a skewed chance without demanding an
    // exact count, should the seed or generator change.
    EXPECT_GT(wins, 430);
    EXPECT_LT(wins, 570);
}

// The emulation writes each step where the pair-order helper says, and Result reads the chosen door back from
// there: whatever side was played, the record answers that side with the outcome and the other with its opposite.
TEST(MinigameEmulation, TombStepsFollowThePairOrderThatResultReads) {
    const int positions[] = {1, 0, 0, 1};
    // Win walks all four steps. Lose ends the walk at once, so it covers just the first step, at
    // door 1.
    for (Mode mode : {Mode::Win, Mode::Lose}) {
        MinigameEmulation emulation(Data(MinigameType::RelicHunter, 4));
        emulation.Start(0);
        for (int step = 0; step < 4; ++step) {
            const int position = positions[step];
            auto record = emulation.DoTurn(position, mode);
            const int r = mode == Mode::Win ? 1 : 0;
            EXPECT_EQ(record->state[GameTurnEntity::RelicHunterEntry(step, position)], r) << step;
            EXPECT_EQ(record->state[GameTurnEntity::RelicHunterEntry(step, 1 - position)], 1 - r) << step;
            // Result takes no step number, so it is asked right after each turn, while the step
            // just played is the latest one in the record.
            EXPECT_EQ(record->Result(MinigameType::RelicHunter, position), r) << step;
            EXPECT_EQ(record->Result(MinigameType::RelicHunter, 1 - position), 1 - r) << step;
            if (record->finished)
                break;
        }
    }
    // Pins the index itself, since the loop uses the same helper for its lookups and would not
    // notice a change of order made everywhere. The index is 2 * step + 1 - door: step 2 gives 5
    // for door 0 and 4 for door 1.
    EXPECT_EQ(GameTurnEntity::RelicHunterEntry(2, 0), 5);
    EXPECT_EQ(GameTurnEntity::RelicHunterEntry(2, 1), 4);
}
