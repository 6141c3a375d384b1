// Kick: what the ball made of a swipe: its animation number (the keeper's animations use the same), whether it
// ends in the net, whether it is mirrored to the left, whether it is a side kick, and the sound pick.
#pragma once

namespace Penalty {

struct Kick {
    int index = 0;
    bool isGoal = false;
    bool isFlip = false;
    bool isSide = false;
    /// 1..3: picks the comment and the save sound.
    int soundId = 1;
};

} // namespace Penalty
