#include "games/air_strike/event.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/scene/scratch.h"

namespace Exterminator {

int Event::Subscribe(SimpleEvent handler) {
    if (!handler)
        return 0;
    _subscribers.push_back({++_nextId, std::move(handler)});
    return _nextId;
}

void Event::Unsubscribe(int id) {
    std::erase_if(_subscribers, [id](const Entry& e) { return e.id == id; });
}

int Event::SubscriberCount() {
    return static_cast<int>(_subscribers.size());
}

void Event::DestinationReached() {
    if (engine::Expected(_subscribers.empty()))
        return;
    // A subscriber may unsubscribe itself or others while this runs: deliver to those still listed.
    engine::Scratch<int> kept; // a kept buffer: vehicles arrive in the middle of play
    std::vector<int>& ids = kept.items;
    for (const auto& e : _subscribers)
        ids.push_back(e.id);
    for (int id : ids) {
        auto it = std::find_if(_subscribers.begin(), _subscribers.end(), [id](const Entry& e) { return e.id == id; });
        if (it == _subscribers.end())
            continue;
        SimpleEvent handler = it->handler;
        handler();
    }
}

void Event::Awake() {
    _subscribers.clear();
    engine::Scratch<int>::Prepare(16); // the arrival list of the first vehicles
}

void Event::OnDisable() {
    _subscribers.clear();
}

} // namespace Exterminator
