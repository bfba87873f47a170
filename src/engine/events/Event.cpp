/*
 * Implements the event record and a process-wide pool that spares an allocation per dispatch. An
 * event leaves the pool through fromPool, which resets it, and comes back through toPool. The pool
 * has no lock and no size limit.
 */
#include "engine/events/Event.h"

#include "engine/events/EventListener.h"
#include "engine/utils/formatString.h"

namespace vantrel {

namespace {
std::vector<std::unique_ptr<Event>>& eventPool() {
    static std::vector<std::unique_ptr<Event>> pool;
    return pool;
}
} // namespace

// Defined here because the listener header only forward-declares Event. The static empty value
// keeps the returned reference valid for a null event.
const std::any& EventListener::dataOf(Event* event) {
    static const std::any none;
    return event ? event->data() : none;
}

Event::Event(const std::string& type, bool bubbles, std::any data)
    : mType(type), mBubbles(bubbles), mData(std::move(data)) {}

std::string Event::toString() const {
    return formatString("[{0} type=\"{1}\" bubbles={2}]", className(), mType, mBubbles);
}

Event* Event::reset(const std::string& type, bool bubbles, std::any data) {
    mType = type;
    mBubbles = bubbles;
    mData = std::move(data);
    mTarget = mCurrentTarget = nullptr;
    // A reused event may still carry stop flags from its last dispatch, which would cut the next
    // one short.
    mStopsPropagation = mStopsImmediatePropagation = false;
    return this;
}

std::unique_ptr<Event> Event::fromPool(const std::string& type, bool bubbles, std::any data) {
    auto& pool = eventPool();
    if (pool.empty()) return std::make_unique<Event>(type, bubbles, std::move(data));
    std::unique_ptr<Event> event = std::move(pool.back());
    pool.pop_back();
    event->reset(type, bubbles, std::move(data));
    return event;
}

void Event::toPool(std::unique_ptr<Event> event) {
    if (!event) return;
    // Dropped now, so that a waiting event does not keep its payload alive.
    event->mData.reset();
    event->mTarget = event->mCurrentTarget = nullptr;
    eventPool().push_back(std::move(event));
}

size_t Event::poolSize() { return eventPool().size(); }

} // namespace vantrel
