#include "engine/events/EventDispatcher.h"

#include <exception>

#include "platform/Log.h"

namespace vantrel {

EventListener EventDispatcher::addEventListener(const std::string& type, EventListener listener) {
    if (!mEventListeners) mEventListeners = std::make_unique<ListenerMap>();
    auto it = mEventListeners->find(type);
    if (it == mEventListeners->end() || !it->second) {
        (*mEventListeners)[type] = std::make_shared<ListenerList>(1, listener);
        return listener;
    }
    ListenerList& list = *it->second;
    for (const auto& existing : list)
        if (existing == listener) return listener;
    // In place: a dispatch under way keeps its length and does not reach the new listener.
    list.push_back(listener);
    return listener;
}

void EventDispatcher::removeEventListener(const std::string& type, const EventListener& listener) {
    if (!mEventListeners) return;
    auto it = mEventListeners->find(type);
    if (it == mEventListeners->end()) return;
    auto remaining = std::make_shared<ListenerList>();
    if (it->second) {
        remaining->reserve(it->second->size());
        for (const auto& existing : *it->second)
            if (!(existing == listener)) remaining->push_back(existing);
    }
    // A new list: a dispatch under way goes on over the old one.
    it->second = std::move(remaining);
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    if (!type.empty() && mEventListeners) mEventListeners->erase(type);
    else mEventListeners.reset();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    if (!mEventListeners) return false;
    auto it = mEventListeners->find(type);
    return it != mEventListeners->end() && it->second && !it->second->empty();
}

void EventDispatcher::dispatchEvent(Event* event) {
    const bool bubbles = event->bubbles();
    if (!bubbles && (!mEventListeners || mEventListeners->find(event->type()) == mEventListeners->end())) return;
    EventDispatcher* previousTarget = event->target();
    event->setTarget(this);
    // Neither call touches `this` after the first listener has run: a listener may release it.
    if (bubbles) bubbleEvent(event);
    else invokeEvent(event);
    if (previousTarget) event->setTarget(previousTarget);
}

bool EventDispatcher::invokeEvent(Event* event) {
    if (!mEventListeners) return false;
    auto it = mEventListeners->find(event->type());
    if (it == mEventListeners->end() || !it->second) return false;
    // Holding the list keeps it alive if a listener removes listeners or releases this object.
    std::shared_ptr<ListenerList> list = it->second;
    const size_t count = list->size();
    if (count == 0) return false;
    event->setCurrentTarget(this);
    for (size_t i = 0; i < count; ++i) {
        // A copy: appending during the call may move the list's storage.
        EventListener listener = (*list)[i];
        try {
            listener(event);
        } catch (const std::exception& e) {
            platform::log("[Engine] Error in a \"" + event->type() + "\" listener: " + e.what());
        } catch (...) {
            platform::log("[Engine] Error in a \"" + event->type() + "\" listener: unknown exception");
        }
        if (event->stopsImmediatePropagation()) return true;
    }
    return event->stopsPropagation();
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles, std::any data) {
    if (!bubbles && !hasEventListener(type)) return;
    std::unique_ptr<Event> event = Event::fromPool(type, bubbles, std::move(data));
    dispatchEvent(event.get());
    Event::toPool(std::move(event));
}

} // namespace vantrel
