#include "games/tomb/global.h"

#include "engine/core/guard.h"

namespace Sapper {

void Global::CallDelayed(float time, std::function<void()> task) {
    engine::Component* owner = instance.Get();
    if (engine::Expected(!owner || !task || !owner->IsActiveAndEnabled()))
        return;
    owner->StartRoutine(WaitAndCall(time, std::move(task)));
}

engine::Routine Global::WaitAndCall(float time, std::function<void()> task) {
    // A wait of 0 still resumes on a later frame, so a task never runs inside the call that scheduled it.
    co_await engine::WaitSeconds{time};
    if (task)
        task();
}

void Global::PlaySound(const std::string& key) {
    if (soundOutput)
        soundOutput->SoundPlay(key);
}

void Global::Reset() {
    instance.Reset();
    soundOutput.reset();
}

} // namespace Sapper
