#include "engine/animation/Juggler.h"

#include <algorithm>

#include "engine/animation/DelayedCall.h"
#include "engine/events/Event.h"

namespace vantrel {

Juggler::Juggler() : mOnRemove(this, &Juggler::onRemove) {}

Juggler::~Juggler() { purge(); }

void Juggler::add(std::shared_ptr<IAnimatable> object) {
    if (!object || contains(object.get())) return;
    if (auto* dispatcher = dynamic_cast<EventDispatcher*>(object.get()))
        dispatcher->addEventListener(Event::REMOVE_FROM_JUGGLER, mOnRemove);
    mObjects.push_back(std::move(object));
}

bool Juggler::contains(const IAnimatable* object) const {
    if (!object) return false;
    return std::any_of(mObjects.begin(), mObjects.end(), [&](auto& o) { return o.get() == object; });
}

void Juggler::remove(const IAnimatable* object) {
    if (!object) return;
    for (auto& entry : mObjects) {
        if (entry.get() != object) continue;
        if (auto* dispatcher = dynamic_cast<EventDispatcher*>(entry.get()))
            dispatcher->removeEventListener(Event::REMOVE_FROM_JUGGLER, mOnRemove);
        entry.reset();
        return;
    }
    if (auto* dispatcher = dynamic_cast<EventDispatcher*>(const_cast<IAnimatable*>(object)))
        dispatcher->removeEventListener(Event::REMOVE_FROM_JUGGLER, mOnRemove);
}

void Juggler::purge() {
    for (auto it = mObjects.rbegin(); it != mObjects.rend(); ++it) {
        if (!*it) continue;
        if (auto* dispatcher = dynamic_cast<EventDispatcher*>(it->get()))
            dispatcher->removeEventListener(Event::REMOVE_FROM_JUGGLER, mOnRemove);
        it->reset();
    }
}

std::shared_ptr<DelayedCall> Juggler::delayCall(std::function<void()> call, double delay) {
    if (!call) return nullptr;
    auto delayedCall = std::make_shared<DelayedCall>(std::move(call), delay);
    add(delayedCall);
    return delayedCall;
}

void Juggler::advanceTime(double time) {
    const size_t numObjects = mObjects.size();
    mElapsedTime += time;
    if (numObjects == 0) return;

    size_t currentIndex = 0;
    size_t i = 0;
    for (; i < numObjects; ++i) {
        // Keep the object alive through its own step, even if it removes itself.
        std::shared_ptr<IAnimatable> object = mObjects[i];
        if (!object) continue;
        if (currentIndex != i) {
            mObjects[currentIndex] = object;
            mObjects[i].reset();
        }
        object->advanceTime(time);
        ++currentIndex;
    }
    if (currentIndex == i) return;

    const size_t length = mObjects.size(); // objects may have been added during the pass
    while (i < length) mObjects[currentIndex++] = std::move(mObjects[i++]);
    mObjects.resize(currentIndex);
}

void Juggler::onRemove(Event* event) {
    remove(dynamic_cast<IAnimatable*>(event->target()));
}

} // namespace vantrel
