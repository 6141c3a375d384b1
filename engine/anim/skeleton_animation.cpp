// SkeletonAnimation: tracks with a current entry and a queue, completion notices and posing by time.
#include "engine/anim/skeleton_animation.h"

#include <cmath>
#include <vector>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scratch.h"
#include "engine/scene/world.h"

namespace engine {

namespace {
// Frame times summed in floats fall a hair short: 30 frames of 1/60 s must finish a 0.5 s animation.
constexpr float kTimeSlack = 1e-5f;
} // namespace

SkeletonAnimation::SkeletonAnimation() {
    constexpr size_t kEntries = 4; // one playing, one queued and one a game still holds, and a spare
    _entries.reserve(2 * kEntries);
    for (size_t i = 0; i < kEntries; ++i)
        _entries.push_back(std::make_shared<TrackEntry>());
    _tickIndices.reserve(4);
    _tracks[0]; // the track nearly every animation plays on, empty until one is set
}

void SkeletonAnimation::RegisterAnimation(const std::string& name, float duration, ApplyFn apply) {
    _animations[name] =
        Clip{std::max(0.f, duration), apply ? std::make_shared<const ApplyFn>(std::move(apply)) : nullptr};
}

std::shared_ptr<TrackEntry> SkeletonAnimation::MakeEntry(int track, const std::string& name, bool loop) {
    auto it = _animations.find(name);
    if (it == _animations.end()) {
        Log::Warning("Skeleton of '" + GetSceneObject().Name() + "' has no animation '" + name + "'");
        return nullptr;
    }
    std::shared_ptr<TrackEntry> entry = SpareEntry();
    entry->timeScale = 1.f;
    entry->onComplete = nullptr;
    entry->onEnd = nullptr;
    entry->_animation.assign(name); // a recycled entry keeps its capacity
    entry->_track = track;
    entry->_loop = loop;
    entry->_duration = it->second.duration;
    entry->_delay = 0.f;
    entry->_trackTime = 0.f;
    entry->_completions = 0;
    entry->_started = false;
    entry->_active = true;
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SpareEntry() {
    // An entry only the pool still holds has left its track and no game code keeps it: it can play again.
    for (const auto& e : _entries) {
        if (e.use_count() == 1)
            return e;
    }
    _entries.push_back(std::make_shared<TrackEntry>());
    return _entries.back();
}

void SkeletonAnimation::End(const std::shared_ptr<TrackEntry>& entry) {
    if (engine::Expected(!entry || !entry->_active))
        return;
    entry->_active = false;
    if (entry->onEnd)
        entry->onEnd(*entry);
}

void SkeletonAnimation::Pose(const TrackEntry& entry) {
    auto it = _animations.find(entry._animation);
    if (engine::Expected(it == _animations.end() || !it->second.apply))
        return;
    float t = entry._trackTime;
    if (entry._duration <= 0.f) {
        t = 0.f;
    } else if (entry._loop) {
        t = std::fmod(t, entry._duration);
    } else {
        t = std::min(t, entry._duration);
    }
    const std::shared_ptr<const ApplyFn> apply = it->second.apply; // the callback may re-register animations
    (*apply)(t);
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    auto entry = MakeEntry(track, name, loop);
    if (!entry)
        return nullptr;
    Track& tr = _tracks[track];
    ++tr.epoch;
    auto old = std::move(tr.current);
    Scratch<std::shared_ptr<TrackEntry>> queued; // copied out, so the track's queue keeps its storage
    queued.items.assign(tr.queue.begin(), tr.queue.end());
    tr.current = entry;
    tr.queue.clear();
    entry->_started = true;
    End(old);
    for (auto& q : queued.items)
        End(q);
    auto now = _tracks.find(track); // an onEnd above may have cleared or replaced the track
    if (now != _tracks.end() && now->second.current == entry)
        Pose(*entry);
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop,
                                                            float delay) {
    auto entry = MakeEntry(track, name, loop);
    if (!entry)
        return nullptr;
    Track& tr = _tracks[track];
    ++tr.epoch;
    const TrackEntry* previous = !tr.queue.empty() ? tr.queue.back().get() : tr.current.get();
    if (!previous) {
        entry->_delay = std::max(0.f, delay);
        tr.current = entry;
        entry->_started = entry->_delay <= 0.f;
        if (entry->_started)
            Pose(*entry);
        return entry;
    }
    entry->_delay = delay > 0.f ? delay : std::max(0.f, previous->_duration + delay);
    tr.queue.push_back(entry);
    return entry;
}

void SkeletonAnimation::ClearTrack(int track) {
    auto it = _tracks.find(track);
    if (engine::Expected(it == _tracks.end()))
        return;
    // The emptied track stays in the map, with its queue's storage, for the next animation set on it.
    Track& tr = it->second;
    ++tr.epoch;
    auto current = std::move(tr.current);
    Scratch<std::shared_ptr<TrackEntry>> queued;
    queued.items.assign(tr.queue.begin(), tr.queue.end());
    tr.queue.clear();
    End(current);
    for (auto& q : queued.items)
        End(q);
}

void SkeletonAnimation::SetToSetupPose() {
    if (_setupPose)
        _setupPose();
}

std::shared_ptr<TrackEntry> SkeletonAnimation::GetCurrent(int track) const {
    auto it = _tracks.find(track);
    return it == _tracks.end() ? nullptr : it->second.current;
}

void SkeletonAnimation::Update() {
    Tick(GetWorld().GetTime().DeltaTime());
}

void SkeletonAnimation::Tick(float dt) {
    // The indices are taken first, as a callback may change the tracks; the buffer is swapped out so that a nested
    // Tick gets a fresh one.
    std::vector<int> indices;
    indices.swap(_tickIndices);
    indices.clear();
    for (auto& [index, track] : _tracks)
        indices.push_back(index);
    for (int index : indices) {
        AdvanceTrack(index, dt * timeScale);
        if (IsDestroyed())
            break;
    }
    _tickIndices.swap(indices);
}

bool SkeletonAnimation::AdvanceTrack(int index, float dt) {
    auto it = _tracks.find(index);
    if (it == _tracks.end() || !it->second.current)
        return true;
    const uint64_t epoch = it->second.epoch;
    auto changed = [&] {
        auto now = _tracks.find(index);
        return IsDestroyed() || now == _tracks.end() || now->second.epoch != epoch;
    };
    std::shared_ptr<TrackEntry> entry = it->second.current;
    float step = dt * entry->timeScale;

    if (!entry->_started) { // the first entry of an empty track waits out its delay
        entry->_delay -= dt;
        if (entry->_delay > kTimeSlack)
            return true;
        entry->_started = true;
        step = -entry->_delay * entry->timeScale;
        entry->_delay = 0.f;
    }

    const float before = entry->_trackTime;
    entry->_trackTime += step;
    Pose(*entry);
    if (changed())
        return false;

    int ends = 0;
    if (entry->_duration <= 0.f) {
        ends = entry->_completions == 0 ? 1 : 0;
    } else if (entry->_loop) {
        ends = static_cast<int>(std::floor((entry->_trackTime + kTimeSlack) / entry->_duration) -
                                std::floor((before + kTimeSlack) / entry->_duration));
    } else if (entry->_trackTime + kTimeSlack >= entry->_duration && entry->_completions == 0) {
        ends = 1;
    }
    for (int i = 0; i < std::min(ends, 4); ++i) {
        ++entry->_completions;
        if (entry->onComplete)
            entry->onComplete(*entry);
        if (changed())
            return false;
        if (onComplete)
            onComplete(*entry);
        if (changed())
            return false;
    }

    // The next queued entry takes over once the current one has played long enough; leftover time carries on.
    Track& tr = _tracks[index];
    if (!tr.queue.empty() && entry->_trackTime + kTimeSlack >= tr.queue.front()->_delay) {
        auto next = tr.queue.front();
        tr.queue.erase(tr.queue.begin());
        ++tr.epoch;
        const float leftover = std::max(0.f, entry->_trackTime - next->_delay);
        tr.current = next;
        next->_started = true;
        next->_trackTime = leftover * next->timeScale;
        End(entry);
        if (IsDestroyed())
            return false;
        auto again = _tracks.find(index);
        if (again != _tracks.end() && again->second.current == next)
            Pose(*next);
    }
    return true;
}

} // namespace engine
