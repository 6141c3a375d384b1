/*
 * Checks which slot of a turn record each game kind reads, which lookups throw, and what text the
 * record logs. The table-driven tests build their records through Turn and trace each case, so a
 * failure names the row it came from. The logging test compares the complete JSON line.
 */
#include "records/game_turn_entity.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/log.h"

using namespace Base::Network;

namespace {

// Fills in only the slots; the other members keep their defaults, since the lookups read nothing
// but the state.
GameTurnEntity Turn(std::vector<int> state) {
    GameTurnEntity turn;
    turn.state = std::move(state);
    return turn;
}

} // namespace

TEST(GameTurnEntity, ResultReadsTheSlotEachGameKindAsksFor) {
    struct Case {
        MinigameType type;
        std::vector<int> state;
        int position;
        int expected;
    };
    // In {1, 0, 0, 1, -1, -1} the first unplayed index is 4, so the pair starts at 2. Position 0
    // reads entry 3, which is 1; position 5 counts as any nonzero door and reads entry 2, which is
    // 0.
    const Case cases[] = {
        // The tomb pair just played: position 0 is its later entry, position 1 the earlier one.
        {MinigameType::RelicHunter, {0, 1, -1, -1}, 0, 1},
        {MinigameType::RelicHunter, {0, 1, -1, -1}, 1, 0},
        {MinigameType::RelicHunter, {0, 1, 1, 0}, 0, 0},
        {MinigameType::RelicHunter, {0, 1, 1, 0}, 1, 1},
        {MinigameType::RelicHunter, {1, 0, 0, 1, -1, -1}, 0, 1},
        {MinigameType::RelicHunter, {1, 0, 0, 1, -1, -1}, 5, 0},
        {MinigameType::RelicHunter, {}, 0, 0},
        {MinigameType::RelicHunter, {}, 1, 0},
        // The alien-gate game plays one turn and always reads the first slot.
        {MinigameType::AlienInvasion, {1, -1}, 7, 1},
        {MinigameType::AlienInvasion, {0, 1}, -1, 0},
        {MinigameType::Fighter, {-1, 1, -1}, 1, 1},
        {MinigameType::Fighter, {0, -1, -1}, 0, 0},
        {MinigameType::Fighter, {0, -1, -1}, 2, -1},
        {MinigameType::Penalty, {1, 0, -1}, 0, 1},
        {MinigameType::Penalty, {1, 0, -1}, 1, 0},
        {MinigameType::Penalty, {1, 0, -1}, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << MinigameTypeName(c.type) << " " << testing::PrintToString(c.state)
                                        << " position " << c.position);
        EXPECT_EQ(Turn(c.state).Result(c.type, c.position), c.expected);
    }
}

TEST(GameTurnEntity, ResultRefusesSlotsThatDoNotExistAndUnknownKinds) {
    struct Case {
        MinigameType type;
        std::vector<int> state;
        int position;
    };
    // The RelicHunter rows fail through a negative index: {-1, -1} has its first unplayed slot at
    // 0, so the pair starts at -2 and position 0 asks for index -1.
    const Case missingSlots[] = {
        {MinigameType::Fighter, {0, 1, -1}, 3},
        {MinigameType::Fighter, {0, 1, -1}, -1},
        {MinigameType::Penalty, {}, 0},
        {MinigameType::Penalty, {1, 1, 1}, 3},
        {MinigameType::AlienInvasion, {}, 0},
        {MinigameType::RelicHunter, {-1, -1}, 0},
        {MinigameType::RelicHunter, {-1, -1, -1}, 1},
        {MinigameType::RelicHunter, {1, -1}, 1},
    };
    for (const Case& c : missingSlots) {
        SCOPED_TRACE(testing::Message() << MinigameTypeName(c.type) << " " << testing::PrintToString(c.state)
                                        << " position " << c.position);
        EXPECT_THROW(Turn(c.state).Result(c.type, c.position), std::out_of_range);
    }
    // An unknown kind must not be mistaken for a lost turn, even when a slot exists.
    EXPECT_THROW(Turn({1, 1, 1}).Result(static_cast<MinigameType>(4), 0), std::invalid_argument);
    // The kind is refused before any slot is looked up, so an empty state still gives
    // invalid_argument, not out_of_range.
    EXPECT_THROW(Turn({}).Result(static_cast<MinigameType>(-1), 0), std::invalid_argument);
}

TEST(GameTurnEntity, GetLastResultIsTheLastPlayedSlot) {
    struct Case {
        std::vector<int> state;
        int expected;
    };
    // For {1, 0, -1} the last entry is unplayed and the first unplayed index is 2, so entry 1
    // gives the 0.
    const Case cases[] = {
        {{1, 0, -1}, 0}, {{-1, -1}, 0}, {{0, 1}, 1},     {{1, 1, -1}, 1},
        {{1}, 1},        {{}, 0},       {{1, -1, 0}, 0}, // a full-looking tail wins over an earlier gap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.state));
        EXPECT_EQ(Turn(c.state).GetLastResult(), c.expected);
    }
}

TEST(GameTurnEntity, PrintStateLogsTheRecordAsJson) {
    engine::Log::SetEchoToStderr(false);
    engine::LogCapture capture;
    GameTurnEntity turn = Turn({1, -1});
    turn.bonusPrize = 20;
    turn.ticketId = "t-9";
    turn.PrintState();
    // Echo is switched back on before the assertions, because a failing ASSERT_EQ leaves the test
    // at once and would skip it.
    engine::Log::SetEchoToStderr(true);
    // Asserted rather than expected, since the next check indexes the first captured line.
    ASSERT_EQ(capture.Lines().size(), 1u);
    // An exact text match also pins the member order, which is that of the record's
    // ENGINE_JSON_RECORD list.
    EXPECT_EQ(capture.Lines()[0].text, R"({"bonusPrize":20,"state":[1,-1],"ticketId":"t-9","finished":false})");
}
