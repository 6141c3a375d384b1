/*
 * Checks the turn rules on small hand-written records, in which -1 marks a slot not played: which
 * positions are accepted, how tomb steps are counted, and that a refused turn leaves the record
 * alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rules/turn_rules.h"

namespace {

using Base::Network::GameTurnEntity;
using Base::Network::MinigameType;

GameTurnEntity Record(std::vector<int> state, bool finished = false) {
    GameTurnEntity record;
    record.state = std::move(state);
    record.finished = finished;
    return record;
}

TEST(TurnRules, WhichMovesARecordTakes) {
    struct Case {
        MinigameType type;
        GameTurnEntity record;
        int position;
        bool allowed;
    };
    // For Fighter and Penalty the position is a slot index, so 2 fits three slots and 3 does not.
    // For the tomb it is a door, so 2 is refused although the record has four entries.
    const std::vector<Case> cases{
        {MinigameType::Penalty, Record({-1, -1, -1}), 2, true},
        {MinigameType::Penalty, Record({0, -1, -1}), 0, false}, // a kick already taken
        {MinigameType::Penalty, Record({-1, -1, -1}), 3, false},
        {MinigameType::Fighter, Record({-1, -1, -1}), -1, false},
        {MinigameType::RelicHunter, Record({-1, -1, -1, -1}), 1, true},
        {MinigameType::RelicHunter, Record({-1, -1, -1, -1}), 2, false},
        {MinigameType::AlienInvasion, Record({-1}), 0, true},
        {MinigameType::AlienInvasion, Record({-1}, true), 0, false}, // nothing after the end
    };
    for (const auto& c : cases)
        EXPECT_EQ(rules::TurnAllowed(c.type, c.record, c.position), c.allowed)
            << static_cast<int>(c.type) << " position " << c.position;
}

TEST(TurnRules, ATombWalkCountsItsFullPairsOnly) {
    // A half-written pair, as in 0, 1, 1, -1, ends the count at 1, and a lone entry is no pair.
    const std::vector<std::pair<std::vector<int>, int>> cases{
        {{-1, -1, -1, -1}, 0}, {{0, 1, -1, -1}, 1}, {{0, 1, 1, 0}, 2}, {{0, 1, 1, -1}, 1}, {{}, 0}, {{1}, 0}};
    for (const auto& [state, steps] : cases)
        EXPECT_EQ(rules::TombStepsPlayed(Record(state)), steps) << ::testing::PrintToString(state);
}

TEST(TurnRules, ARefusedTurnChangesNothing) {
    GameTurnEntity record = Record({0, 1, -1, -1});
    record.bonusPrize = 6;
    const GameTurnEntity before = record;
    // Step 3 would need entries past the four there are; the next call has a valid step and fails
    // on door 5 instead.
    EXPECT_THROW(rules::PlayTurn(MinigameType::RelicHunter, 2, 3, 0, 1, record), std::out_of_range);
    EXPECT_THROW(rules::PlayTurn(MinigameType::RelicHunter, 2, 2, 5, 1, record), std::out_of_range);
    EXPECT_EQ(record.state, before.state);
    EXPECT_EQ(record.bonusPrize, 6);
}

} // namespace
