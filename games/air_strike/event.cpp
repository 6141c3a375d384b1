#include "games/air_strike/event.h"

#include <algorithm>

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
    if (_subscribers.empty())
        return;
    // A subscriber may unsubscribe itself or others while this runs: deliver to those still listed.
    std::vector<int> ids;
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
}

void Event::OnDisable() {
    _subscribers.clear();
}

} // namespace Exterminator
