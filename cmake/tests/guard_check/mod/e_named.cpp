// clang-format off
// Named guards, a guard that logs first, a value handed back and a loop's own return all pass.
#include "engine/core/guard.h"
#include "engine/core/log.h"

void Named(const int* label, bool gone) {
    if (engine::Expected(gone))
        return;
    if (engine::Unexpected(!label,
                           "the badge has no label"))
        return;
}

void Logged(bool broken) {
    if (broken) {
        engine::Log::Warning("nothing to draw");
        return;
    }
}

bool HandedBack(bool missing) {
    if (missing)
        return false;
    for (int i = 0; i < 3; ++i)
        return true;
    return true;
}
