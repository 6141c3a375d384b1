// SkeletonAnimation: a stand-in for a 2D skeletal animation runtime. Named animations are registered with a
// duration and an apply function over time that poses game-drawn parts; tracks play them once or looping.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

/// One animation playing (or queued) on a track. Shared so game code may keep it; stale ones are harmless, and an
/// entry is played again only once nothing but its skeleton holds it.
class TrackEntry {
public:
    const std::string& Animation() const { return _animation; }
    int TrackIndex() const { return _track; }
    bool Loop() const { return _loop; }
    /// Seconds since the entry started (not wrapped for loops; 0 while its delay runs).
    float TrackTime() const { return _trackTime; }
    float Duration() const { return _duration; }
    /// Reached the end at least once.
    bool IsComplete() const { return _completions > 0; }
    /// Still current or queued on its track.
    bool IsActive() const { return _active; }

    float timeScale = 1.f;
    /// Each time the animation reaches its end: once for a one-shot, at every loop for a looping one.
    std::function<void(TrackEntry&)> onComplete;
    /// When the entry leaves its track: replaced, cleared, or followed by the next queued entry.
    std::function<void(TrackEntry&)> onEnd;

private:
    friend class SkeletonAnimation;
    std::string _animation;
    int _track = 0;
    bool _loop = false;
    float _duration = 0.f;
    float _delay = 0.f; // for a queued entry: seconds after the previous entry started
    float _trackTime = 0.f;
    int _completions = 0;
    bool _started = false;
    bool _active = true;
};

class SkeletonAnimation : public Component {
public:
    using ApplyFn = std::function<void(float time)>;

    /// Makes a few entries and buffers up front, so that the first animations set in play allocate nothing.
    SkeletonAnimation();

    /// Registers (or replaces) a named animation; apply is called with the time into it, 0..duration.
    void RegisterAnimation(const std::string& name, float duration, ApplyFn apply);
    bool HasAnimation(const std::string& name) const { return _animations.count(name) > 0; }
    /// How the skeleton looks at rest; SetToSetupPose calls it.
    void SetSetupPose(std::function<void()> pose) { _setupPose = std::move(pose); }

    /// Replaces whatever plays or waits on the track (their onEnd runs) and poses the first frame now.
    /// Null, with a warning, for an unknown name.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    /// Queues after the track's last entry: with delay > 0, that many seconds after the previous entry starts;
    /// with delay <= 0, when the previous entry ends its first play, plus delay. On an empty track it plays
    /// after delay seconds.
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop, float delay = 0.f);
    /// Ends the track's entries; the pose stays as it was (call SetToSetupPose to reset it).
    void ClearTrack(int track);
    void SetToSetupPose();
    /// The entry playing on the track, or null.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;

    float timeScale = 1.f;
    /// Called after an entry's own onComplete, for every entry of every track.
    std::function<void(TrackEntry&)> onComplete;

    /// Advances every track by dt seconds and poses them, lowest track first; Update calls it.
    void Tick(float dt);

protected:
    void Update() override;

private:
    struct Clip {
        float duration;
        std::shared_ptr<const ApplyFn> apply; // shared: a pose holds it without copying the callback's state
    };
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::vector<std::shared_ptr<TrackEntry>> queue;
        uint64_t epoch = 0; // bumped whenever the track's entries change
    };
    std::shared_ptr<TrackEntry> MakeEntry(int track, const std::string& name, bool loop);
    std::shared_ptr<TrackEntry> SpareEntry();
    void End(const std::shared_ptr<TrackEntry>& entry);
    void Pose(const TrackEntry& entry);
    /// False when a callback changed the track or destroyed the component.
    bool AdvanceTrack(int index, float dt);

    std::map<std::string, Clip> _animations;
    std::function<void()> _setupPose;
    std::map<int, Track> _tracks;
    std::vector<int> _tickIndices;                     // reused by Tick, so a steady frame allocates nothing
    std::vector<std::shared_ptr<TrackEntry>> _entries; // every entry made, each played again once let go
};

} // namespace engine
