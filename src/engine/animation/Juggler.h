#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/IAnimatable.h"
#include "engine/events/EventDispatcher.h"

namespace vantrel {

class DelayedCall;
class Event;

// The animation clock: advances every object it holds by the same time. Removal leaves a hole
// that the next pass closes, so objects may add, remove and purge from inside their own step.
class Juggler : public IAnimatable {
public:
    Juggler();
    ~Juggler() override;

    void add(std::shared_ptr<IAnimatable> object);
    bool contains(const IAnimatable* object) const;
    void remove(const IAnimatable* object);
    void purge();
    // A new delayed call, added and returned; none for an empty function.
    std::shared_ptr<DelayedCall> delayCall(std::function<void()> call, double delay);
    void advanceTime(double time) override;
    double elapsedTime() const { return mElapsedTime; }

    // Objects in the list, holes included (for inspection).
    const std::vector<std::shared_ptr<IAnimatable>>& objects() const { return mObjects; }

protected:
    virtual void onRemove(Event* event);
    EventListener mOnRemove;

private:
    std::vector<std::shared_ptr<IAnimatable>> mObjects;
    double mElapsedTime = 0;
};

} // namespace vantrel
