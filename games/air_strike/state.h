// State: the air-strike game record (turn slots, score, verdict, base health). One record serves every game of
// the process run; assigning the turn slots resets everything a game reads.
#pragma once
#include <array>
#include <vector>

namespace Exterminator {

class State {
public:
    static constexpr int BASE_COUNT = 3;

    /// Copy of the turn record's slots: -1 base standing, 0 or 1 base destroyed; any other value changes nothing.
    const std::vector<int>& game() const { return _game; }
    /// Stores the slots and runs setGame.
    void game(std::vector<int> slots);

    int score = 0;
    bool isWin = false;
    bool isFinished = false;
    std::array<int, BASE_COUNT> baseHealth;

    State();
    /// Indices outside 0..2 are ignored (set) or read as 0 (get).
    void SetBaseHealth(int index, int value);
    int GetBaseHealth(int index) const;

private:
    void setGame(const std::vector<int>& slots);
    std::vector<int> _game;
};

} // namespace Exterminator
