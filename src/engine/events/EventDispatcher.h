#pragma once
#include <any>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/EventListener.h"

namespace vantrel {

// The base of every object that sends engine events.
//
// - A listener is registered at most once per type (equal listeners count once).
// - Listeners added during a dispatch are not called in it; listeners removed during it still are
//   (the list is fixed when the dispatch starts: removal replaces it by a new list).
// - A listener that throws is logged ("[Engine] ...") and the dispatch goes on with the next one.
// - Bubbling events dispatched on a display object travel up its parent chain (DisplayObject replaces
//   bubbleEvent); on any other dispatcher they reach only its own listeners.
class EventDispatcher {
public:
    EventDispatcher() = default;
    virtual ~EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Returns the listener, the handle to remove it by.
    virtual EventListener addEventListener(const std::string& type, EventListener listener);
    virtual void removeEventListener(const std::string& type, const EventListener& listener);
    // "" removes every listener of every type.
    virtual void removeEventListeners(const std::string& type = "");
    bool hasEventListener(const std::string& type) const;

    // The event's creator keeps it; a dispatch sets its target for the time of the call.
    void dispatchEvent(Event* event);
    // Dispatches a pooled event, only when the event bubbles or someone listens for the type.
    void dispatchEventWith(const std::string& type, bool bubbles = false, std::any data = {});

    // Engine-internal: runs this object's listeners for the event; returns whether propagation stops.
    // Touch events walk their own chain with it.
    bool invokeEvent(Event* event);

protected:
    // A bubbling dispatch; here only this object's listeners.
    virtual void bubbleEvent(Event* event) { invokeEvent(event); }

private:
    using ListenerList = std::vector<EventListener>;
    using ListenerMap = std::unordered_map<std::string, std::shared_ptr<ListenerList>>;
    std::unique_ptr<ListenerMap> mEventListeners;
};

} // namespace vantrel
