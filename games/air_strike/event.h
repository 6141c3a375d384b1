// Event: the scene's "destination reached" broadcast. The subscriber list is class-wide and is emptied when the
// scene's Event object starts and when it is disabled, so no subscriber of a finished game reaches the next one.
#pragma once
#include <functional>
#include <vector>

#include "engine/scene/component.h"

namespace Exterminator {

class Event : public engine::Component {
public:
    using SimpleEvent = std::function<void()>;

    /// Returns an id for Unsubscribe.
    static int Subscribe(SimpleEvent handler);
    static void Unsubscribe(int id);
    static int SubscriberCount();
    /// Raises the notification when it has at least one subscriber; subscribers added meanwhile wait.
    static void DestinationReached();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    struct Entry {
        int id;
        SimpleEvent handler;
    };
    static inline std::vector<Entry> _subscribers;
    static inline int _nextId = 0;
};

} // namespace Exterminator
