#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/geom/Point.h"
#include "platform/NativeEvent.h"

namespace vantrel {

class DisplayObject;
class Event;
class Stage;
class TouchMarker;

namespace platform {
class NativeApplication;
}

// Turns the raw input that the engine queues (stage coordinates) into Touch records and "touch"
// events, once per frame in advanceTime, so game code sees touches inside the frame and never in
// the middle of a platform callback.
//
// A processing cycle takes at most one queued update per touch id; a frame runs as many cycles as
// the queue needs, each with its own event (a tap that went down and up between two frames gives
// "began" and then "ended"). Targets are found by the root's hit test for "began" and "hover" only,
// so a finger keeps the object it began on. Quick successive taps near each other are counted, a
// hovering mouse leaving an object tells that object, deactivation of the application ends every
// touch, and a second finger can be simulated with the mouse and the control key.
class TouchProcessor : public std::enable_shared_from_this<TouchProcessor> {
public:
    explicit TouchProcessor(std::shared_ptr<Stage> stage);
    virtual ~TouchProcessor();
    TouchProcessor(const TouchProcessor&) = delete;
    TouchProcessor& operator=(const TouchProcessor&) = delete;

    // Stops listening to the stage and the application and removes the marker. Idempotent.
    virtual void dispose();
    // Turns everything queued into events.
    virtual void advanceTime(double passedTime);
    // Queues one update; with control held and simulation on, a mouse entry (id 0) also queues the
    // mirrored entry of the simulated finger (id 1) right behind it.
    virtual void enqueue(int touchID, const std::string& phase, double globalX, double globalY,
                         double pressure = 1.0, double width = 1.0, double height = 1.0);
    // Moves a hovering mouse one point beyond the nearest stage edge.
    virtual void enqueueMouseLeftStage();

    bool simulateMultitouch() const;
    void setSimulateMultitouch(bool value);
    double multitapTime() const { return mMultitapTime; }
    void setMultitapTime(double value) { mMultitapTime = value; }
    double multitapDistance() const { return mMultitapDistance; }
    void setMultitapDistance(double value) { mMultitapDistance = value; }
    const std::shared_ptr<DisplayObject>& root() const { return mRoot; }
    void setRoot(std::shared_ptr<DisplayObject> value) { mRoot = std::move(value); }
    const std::shared_ptr<Stage>& stage() const { return mStage; }

    // The touches currently down or hovering, in the order they first appeared.
    const TouchList& currentTouches() const { return *mCurrentTouches; }

protected:
    struct QueueEntry {
        int id;
        std::string phase;
        double globalX, globalY;
        double pressure, width, height;
    };

    // Dispatches one cycle's event over the given updated touches.
    virtual void processTouches(const TouchList& touches, bool shiftDown, bool ctrlDown);

    // Newest entries at the front; processing takes them from the back.
    std::deque<QueueEntry> mQueue;
    // Shared with the events of the cycle, which read it at query time.
    std::shared_ptr<TouchList> mCurrentTouches;

private:
    std::shared_ptr<Touch> createOrUpdateTouch(const QueueEntry& entry);
    void updateTapCount(Touch& touch);
    void addCurrentTouch(const std::shared_ptr<Touch>& touch);
    std::shared_ptr<Touch> getCurrentTouch(int touchID) const;
    static bool containsTouchWithID(const TouchList& touches, int touchID);
    void onKey(Event* event);
    void monitorInterruptions(bool enable);
    void onInterruption();

    std::shared_ptr<Stage> mStage;
    std::shared_ptr<DisplayObject> mRoot;
    double mElapsedTime = 0.0;
    std::shared_ptr<TouchMarker> mTouchMarker;
    TouchList mLastTaps;
    bool mShiftDown = false;
    bool mCtrlDown = false;
    double mMultitapTime = 0.3;
    double mMultitapDistance = 25.0;

    // Per-cycle scratch: the touches updated in the cycle, and the hovering touches with the target
    // and chain they had before the cycle's hit tests.
    struct HoverRecord {
        std::shared_ptr<Touch> touch;
        std::shared_ptr<DisplayObject> target;
        std::shared_ptr<const Touch::BubbleChain> bubbleChain;
    };
    TouchList mUpdatedTouches;
    std::vector<HoverRecord> mHoveringTouchData;

    EventListener mOnKey;
    // Interruption monitoring: the application listened to and the registration there. The token
    // ties the registration to this object's lifetime.
    platform::NativeApplication* mApplication = nullptr;
    platform::NativeEventDispatcher::ListenerId mInterruptionListener = 0;
    std::shared_ptr<int> mLifetime = std::make_shared<int>(0);
};

} // namespace vantrel
