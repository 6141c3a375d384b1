// Tween and sequence handles, and the makers that hand new tweens to their owner's world.
#include "engine/tween/tween.h"

#include "engine/core/assert.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_service.h"

namespace engine {

// ---- owner ---------------------------------------------------------------------------------------------------

TweenOwner::TweenOwner(SceneObject& object)
    : _handle(object.GetHandle().As<Object>()), _bound(true), _world(&object.GetWorld()) {}

// The handle is widened to Object so that scene objects and components share one owner type. The
// world is stored at once, so GetWorld does not need the current one.
TweenOwner::TweenOwner(Component& component)
    : _handle(component.GetHandle().As<Object>()), _bound(true), _world(&component.GetWorld()) {}

// Finds the world behind a handle whose concrete type was erased. A null object passes through
// both casts as null, and so does an object that is neither kind; the result is then null and
// GetWorld falls back to the current world.
World* TweenOwner::WorldOf(const Handle<Object>& handle) {
    Object* o = handle.Get();
    if (auto* so = dynamic_cast<SceneObject*>(o))
        return &so->GetWorld();
    if (auto* c = dynamic_cast<Component*>(o))
        return &c->GetWorld();
    return nullptr;
}

World& TweenOwner::GetWorld() const {
    World* w = _world ? _world : World::Current();
    ENGINE_ASSERT(w, "make tweens while a world exists");
    return *w;
}

// The binding is written before Add, so the service receives a core that already knows its owner.
// The bound flag travels beside the handle because a null handle alone cannot tell "no owner" from
// "owner already gone".
void detail::Launch(const TweenOwner& owner, const std::shared_ptr<TweenCore>& core) {
    core->bound = owner.Bound();
    core->owner = owner.GetHandle();
    owner.GetWorld().GetService<TweenService>().Add(core);
}

// ---- tween handle --------------------------------------------------------------------------------------------

bool Tween::IsActive() const {
    auto c = _core.lock();
    return c && c->Alive();
}

Tween& Tween::SetEase(Ease ease) {
    if (auto c = _core.lock())
        c->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Negative and NaN delays fail the comparison and become 0.
    if (auto c = _core.lock())
        c->delay = seconds > 0.f ? seconds : 0.0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto c = _core.lock()) {
        // Zero passes would mean nothing to play, so 0 becomes 1; negative counts go through
        // unchanged as endless.
        c->loops = loops == 0 ? 1 : loops;
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (auto c = _core.lock())
        c->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto c = _core.lock())
        c->relative = relative;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto c = _core.lock())
        c->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto c = _core.lock())
        c->onUpdate = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    // The locked pointer keeps the core alive until Kill returns, even if a callback drops other
    // references to it.
    if (auto c = _core.lock())
        c->Kill(complete);
}

// ---- sequence handle -----------------------------------------------------------------------------------------

std::shared_ptr<detail::SequenceCore> Sequence::SeqCore() const {
    // The cast is unchecked; it relies on Sequence's constructor accepting only a SequenceCore. An
    // expired handle gives null, which callers must test.
    return std::static_pointer_cast<detail::SequenceCore>(_core.lock());
}

// Append, Join and Insert all end here and differ only in the start time they pass.
void Sequence::PlaceTween(double start, const Tween& tween) {
    auto seq = SeqCore();
    auto child = tween.Core();
    if (engine::Expected(!seq))
        return;
    if (!child) {
        Log::Warning("A finished tween was placed in a sequence; ignored");
        return;
    }
    ENGINE_ASSERT(child->parent == nullptr, "place a tween in one sequence only, once");
    ENGINE_ASSERT(child.get() != seq.get(), "a sequence cannot hold itself");
    // Catches longer cycles: if A already holds B, placing A into B finds A as B's parent and
    // asserts. The walk starts at the parent because the check above covers the sequence itself.
    for (auto* p = seq->parent; p; p = p->parent) {
        ENGINE_ASSERT(p != child.get(), "a sequence cannot hold one of its own parents");
    }
    seq->Place(start, std::move(child));
}

Sequence& Sequence::Append(const Tween& tween) {
    if (auto seq = SeqCore())
        PlaceTween(seq->End(), tween);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    // After Append(a) and Append(b) with a lasting 1 s, Join(c) starts c at 1 s, together with b.
    if (auto seq = SeqCore())
        PlaceTween(seq->LastStart(), tween);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    PlaceTween(atSeconds > 0.f ? atSeconds : 0.0, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Zero and negative intervals are ignored, so an interval cannot shorten the timeline.
    if (auto seq = SeqCore(); seq && seconds > 0.f)
        seq->Extend(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto seq = SeqCore(); seq && seconds > 0.f)
        seq->ShiftAll(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto seq = SeqCore())
        InsertCallback(static_cast<float>(seq->End()), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    auto seq = SeqCore();
    if (!seq)
        return *this;
    // The point is not passed to Launch: the sequence drives it, not the service.
    auto point = std::make_shared<detail::CallbackCore>();
    point->onComplete = std::move(callback);
    // A callback is not a tween: Join keeps pointing at the last tween placed.
    seq->Place(atSeconds > 0.f ? atSeconds : 0.0, std::move(point), /*movesJoinPoint=*/false);
    return *this;
}

float Sequence::Duration() const {
    auto seq = SeqCore();
    return seq ? static_cast<float>(seq->End()) : 0.f;
}

// ---- makers --------------------------------------------------------------------------------------------------

Sequence MakeSequence(TweenOwner owner) {
    auto core = std::make_shared<detail::SequenceCore>();
    // Overrides the default ease, which would bend the timeline's own clock: under OutQuad, half
    // of a 2 s timeline would already stand at 1.5 s.
    core->ease = Ease::Linear;
    detail::Launch(owner, core);
    return Sequence(core);
}

Tween TweenProgress(TweenOwner owner, float duration, std::function<void(float)> apply) {
    auto core = std::make_shared<detail::ProgressCore>();
    core->apply = std::move(apply);
    core->duration = duration;
    detail::Launch(owner, core);
    return Tween(core);
}

// The start value is fixed by the caller here, whereas To sets a getter instead.
Tween TweenFloat(TweenOwner owner, float from, float to, float duration, std::function<void(float)> setter) {
    auto core = std::make_shared<detail::ValueCore<float>>();
    core->from = from;
    core->to = to;
    core->setter = std::move(setter);
    core->duration = duration;
    detail::Launch(owner, core);
    return Tween(core);
}

Tween TweenColor(TweenOwner owner, glm::vec4 from, glm::vec4 to, float duration,
                 std::function<void(glm::vec4)> setter) {
    auto core = std::make_shared<detail::ValueCore<glm::vec4>>();
    core->from = from;
    core->to = to;
    core->setter = std::move(setter);
    core->duration = duration;
    detail::Launch(owner, core);
    return Tween(core);
}

// The whole wait is stored as the delay and the callback as onComplete, so calling SetDelay or
// OnComplete on the returned handle replaces them: DelayedCall with 2 s followed by SetDelay(1)
// waits 1 s, not 3.
Tween DelayedCall(TweenOwner owner, float seconds, std::function<void()> callback) {
    auto core = std::make_shared<detail::CallbackCore>();
    core->onComplete = std::move(callback);
    core->delay = seconds > 0.f ? seconds : 0.0;
    detail::Launch(owner, core);
    return Tween(core);
}

bool IsTweening(const TweenOwner& owner) {
    // A world without a tween service has nothing running, so a null result means false here and 0
    // in KillAll.
    auto* service = owner.GetWorld().FindService<TweenService>();
    return service && service->IsTweening(owner.GetHandle());
}

int KillAll(const TweenOwner& owner, bool complete) {
    auto* service = owner.GetWorld().FindService<TweenService>();
    return service ? service->KillAll(owner.GetHandle(), complete) : 0;
}

} // namespace engine
