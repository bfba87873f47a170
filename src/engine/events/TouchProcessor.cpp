/*
 * Turns queued pointer input into touch events for the display tree. Input is added by enqueue and
 * onKey; advanceTime empties the queue in cycles, in which entries update Touch records,
 * processTouches finds targets and dispatches one shared event, and ended touches are dropped. The
 * records in mCurrentTouches live on between cycles and are updated in place. While simulation is
 * on, the control and shift keys drive a second finger with id 1 that mirrors the mouse, id 0.
 * Deactivation of the application ends the touches in contact at once, without going through the
 * queue.
 */
#include "engine/events/TouchProcessor.h"

#include <algorithm>

#include "engine/display/DisplayObject.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/events/KeyboardEvent.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchMarker.h"
#include "engine/events/TouchPhase.h"
#include "platform/Platform.h"

namespace vantrel {

namespace {

// Compared with KeyboardEvent::keyCode() in onKey, which treats control and command alike.
constexpr uint32_t kKeyShift = 16;
constexpr uint32_t kKeyControl = 17;
constexpr uint32_t kKeyCommand = 15;

} // namespace

// Hit tests start from mRoot, which is the stage at first. A null stage is accepted: keys are then
// not listened to and no touch finds a target.
TouchProcessor::TouchProcessor(std::shared_ptr<Stage> stage)
    : mCurrentTouches(std::make_shared<TouchList>()), mStage(std::move(stage)), mRoot(mStage),
      mOnKey(this, &TouchProcessor::onKey) {
    if (mStage) {
        mStage->addEventListener(KeyboardEvent::KEY_DOWN, mOnKey);
        mStage->addEventListener(KeyboardEvent::KEY_UP, mOnKey);
    }
    monitorInterruptions(true);
}

// The qualified name makes plain that this class's own dispose runs, since a destructor does not
// dispatch to overrides in derived classes.
TouchProcessor::~TouchProcessor() { TouchProcessor::dispose(); }

void TouchProcessor::dispose() {
    monitorInterruptions(false);
    if (mStage) {
        mStage->removeEventListener(KeyboardEvent::KEY_DOWN, mOnKey);
        mStage->removeEventListener(KeyboardEvent::KEY_UP, mOnKey);
    }
    if (mTouchMarker) {
        // Moving the pointer out first leaves mTouchMarker null, so simulateMultitouch() already
        // returns false while the marker is removed, and a second dispose skips this block.
        std::shared_ptr<TouchMarker> marker = std::move(mTouchMarker);
        if (mStage) mStage->removeChild(marker.get());
        marker->dispose();
    }
}

void TouchProcessor::advanceTime(double passedTime) {
    // A listener may release this processor (a new one replacing it): finish the frame first.
    const std::shared_ptr<TouchProcessor> self = weak_from_this().lock();

    // This running sum is the clock for touch timestamps and for the multitap time limit.
    mElapsedTime += passedTime;

    // A pointer that hovers without moving keeps no object that has left the stage: its screen
    // would live on until the next move.
    const DisplayObject* base = mRoot ? mRoot->base() : nullptr;
    // Clearing the target also empties the chain, so the departed object gets no leave event from
    // processTouches.
    for (const auto& touch : *mCurrentTouches)
        if (touch->phase() == TouchPhase::HOVER && touch->target() && touch->target()->base() != base)
            touch->setTarget(nullptr);

    // Forget taps too old to be followed by another one (a tap exactly that old still counts).
    for (size_t i = mLastTaps.size(); i-- > 0;)
        if (mElapsedTime - mLastTaps[i]->timestamp() > mMultitapTime) mLastTaps.erase(mLastTaps.begin() + long(i));

    // Each pass is one cycle. Began, moved and ended queued for the same id take three passes, so
    // listeners see each phase, while entries for ids 0 and 1 next to each other share a pass.
    // Input that listeners enqueue during a pass is handled in this same call.
    while (!mQueue.empty()) {
        // Done before the updates, so a touch that has an entry in this cycle gets its real phase
        // back below.
        for (const auto& touch : *mCurrentTouches)
            if (touch->phase() == TouchPhase::BEGAN || touch->phase() == TouchPhase::MOVED)
                touch->setPhase(TouchPhase::STATIONARY);

        // At most one update per touch id in a cycle.
        while (!mQueue.empty() && !containsTouchWithID(mUpdatedTouches, mQueue.back().id)) {
            // Entries are added at the front and taken from the back, oldest first. The entry is
            // moved out before pop_back destroys its slot.
            const QueueEntry entry = std::move(mQueue.back());
            mQueue.pop_back();
            mUpdatedTouches.push_back(createOrUpdateTouch(entry));
        }

        processTouches(mUpdatedTouches, mShiftDown, mCtrlDown);

        TouchList& current = *mCurrentTouches;
        // Ended touches stay in the list until the event has gone out, so that listeners can find
        // them. Walking backwards keeps the remaining indexes valid after an erase.
        for (size_t i = current.size(); i-- > 0;)
            if (current[i]->phase() == TouchPhase::ENDED) current.erase(current.begin() + long(i));

        // Needed for the loop to finish: a leftover id would block the next entry with that id,
        // and the queue would never empty.
        mUpdatedTouches.clear();
    }
}

// Works in three steps: give the touches their targets, tell the objects a hovering pointer has
// left, then dispatch along each touch's chain. Targets are settled for all touches before the
// first listener runs, so a listener sees the final state of the whole cycle.
void TouchProcessor::processTouches(const TouchList& touches, bool shiftDown, bool ctrlDown) {
    mHoveringTouchData.clear();

    // One event for the cycle over all current touches: each object receives it at most once.
    TouchEvent touchEvent(TouchEvent::TOUCH, std::shared_ptr<const TouchList>(mCurrentTouches), shiftDown, ctrlDown);

    for (size_t i = 0; i < touches.size(); ++i) {
        const std::shared_ptr<Touch> touch = touches[i];
        const bool hover = touch->phase() == TouchPhase::HOVER;
        // The old target and chain are saved here because setTarget below replaces both.
        if (hover && touch->target())
            mHoveringTouchData.push_back({touch, touch->target(), touch->sharedBubbleChain()});
        // Other phases keep the target found when contact began, so a drag that leaves an object
        // is still reported to it.
        if (hover || touch->phase() == TouchPhase::BEGAN) {
            const Point point(touch->globalX(), touch->globalY());
            touch->setTarget(mRoot ? mRoot->hitTest(point, true) : nullptr);
        }
    }

    // A hovering pointer that left an object tells it (along the chain it had), so the object can
    // see it has no touch of the pointer any more.
    for (const auto& record : mHoveringTouchData)
        if (record.touch->target() != record.target) touchEvent.dispatch(record.bubbleChain);

    for (size_t i = 0; i < touches.size(); ++i) {
        // The copy keeps the touch alive while listeners run.
        const std::shared_ptr<Touch> touch = touches[i];
        touch->dispatchEvent(&touchEvent);
    }

    // Let go of the objects of the cycle.
    mHoveringTouchData.clear();
}

// Only queues the input; touches change and listeners hear of it in the next advanceTime.
void TouchProcessor::enqueue(int touchID, const std::string& phase, double globalX, double globalY,
                             double pressure, double width, double height) {
    mQueue.push_front({touchID, phase, globalX, globalY, pressure, width, height});

    // The simulated finger follows the mouse while control is held.
    if (mCtrlDown && mTouchMarker && touchID == 0) {
        // The marker has to move first, because the entry for the simulated finger reads the new
        // mirror point. With shift held the centre moves along, so both fingers travel in
        // parallel.
        mTouchMarker->moveMarker(globalX, globalY, mShiftDown);
        mQueue.push_front({1, phase, mTouchMarker->mockX(), mTouchMarker->mockY(), 1.0, 1.0, 1.0});
    }
}

// Queues a last hover position just beyond the nearest stage edge, so that the next cycle's hit
// test can take the pointer off the object it was over. Without a hovering mouse or a stage it
// does nothing.
void TouchProcessor::enqueueMouseLeftStage() {
    std::shared_ptr<Touch> mouse = getCurrentTouch(0);
    if (!mouse || mouse->phase() != TouchPhase::HOVER || !mStage) return;

    const double stageWidth = mStage->stageWidth();
    const double stageHeight = mStage->stageHeight();
    const double x = mouse->globalX();
    const double y = mouse->globalY();
    const double left = x;
    const double right = stageWidth - x;
    const double top = y;
    const double bottom = stageHeight - y;
    // On an 800 x 600 stage, a mouse at (790, 300) has distances 790, 10, 300 and 300, so it
    // leaves at (801, 300). The exact comparisons below work because std::min returns one of these
    // values unchanged; ties go to left, right, top, then bottom.
    const double nearest = std::min({left, right, top, bottom});

    double exitX = x;
    double exitY = y;
    if (nearest == left) exitX = -1;
    else if (nearest == right) exitX = stageWidth + 1;
    else if (nearest == top) exitY = -1;
    else exitY = stageHeight + 1;

    enqueue(0, TouchPhase::HOVER, exitX, exitY);
}

// A known id keeps its Touch object, so code that holds the pointer sees the new values. Position
// and timestamp must be set before updateTapCount, which compares the one and stores both in its
// copy.
std::shared_ptr<Touch> TouchProcessor::createOrUpdateTouch(const QueueEntry& entry) {
    std::shared_ptr<Touch> touch = getCurrentTouch(entry.id);
    if (!touch) {
        touch = std::make_shared<Touch>(entry.id);
        addCurrentTouch(touch);
    }
    touch->setGlobalX(entry.globalX);
    touch->setGlobalY(entry.globalY);
    touch->setPhase(entry.phase);
    touch->setTimestamp(mElapsedTime);
    touch->setPressure(entry.pressure);
    touch->setWidth(entry.width);
    touch->setHeight(entry.height);
    if (entry.phase == TouchPhase::BEGAN) updateTapCount(*touch);
    return touch;
}

// Compares squared distances, which spares the square root. A tap near a remembered one takes its
// count plus one and replaces it, so three quick taps in one place count 1, 2, 3; a tap elsewhere
// starts at 1. advanceTime has already removed the taps that are too old.
void TouchProcessor::updateTapCount(Touch& touch) {
    const double limit = mMultitapDistance * mMultitapDistance;
    auto nearby = std::find_if(mLastTaps.begin(), mLastTaps.end(), [&](const std::shared_ptr<Touch>& tap) {
        const double dx = tap->globalX() - touch.globalX();
        const double dy = tap->globalY() - touch.globalY();
        return dx * dx + dy * dy <= limit;
    });
    if (nearby != mLastTaps.end()) {
        touch.setTapCount((*nearby)->tapCount() + 1);
        mLastTaps.erase(nearby);
    } else {
        touch.setTapCount(1);
    }
    // A clone is stored because the live touch goes on moving, and the next tap must be measured
    // from where this one began. The count has to be set before cloning.
    mLastTaps.push_back(touch.clone());
}

// Removes an older record with the same id first, so that lookups by id have a single answer.
void TouchProcessor::addCurrentTouch(const std::shared_ptr<Touch>& touch) {
    TouchList& current = *mCurrentTouches;
    for (size_t i = current.size(); i-- > 0;)
        if (current[i]->id() == touch->id()) current.erase(current.begin() + long(i));
    current.push_back(touch);
}

std::shared_ptr<Touch> TouchProcessor::getCurrentTouch(int touchID) const {
    for (const auto& touch : *mCurrentTouches)
        if (touch->id() == touchID) return touch;
    return nullptr;
}

bool TouchProcessor::containsTouchWithID(const TouchList& touches, int touchID) {
    return std::any_of(touches.begin(), touches.end(), [&](const auto& t) { return t->id() == touchID; });
}

bool TouchProcessor::simulateMultitouch() const { return mTouchMarker != nullptr; }

void TouchProcessor::setSimulateMultitouch(bool value) {
    if (value == simulateMultitouch()) return;
    if (value) {
        mTouchMarker = std::make_shared<TouchMarker>();
        // Hidden until onKey sees control change to pressed.
        mTouchMarker->setVisible(false);
        if (mStage) mStage->addChild(mTouchMarker);
    } else {
        // Taken out of the member first, so simulateMultitouch() is already false while the marker
        // leaves the stage.
        std::shared_ptr<TouchMarker> marker = std::move(mTouchMarker);
        marker->removeFromParent(true);
    }
}

// Keeps the modifier flags up to date and, when simulation is on, starts or ends the simulated
// finger as control changes.
void TouchProcessor::onKey(Event* event) {
    auto* keyEvent = dynamic_cast<KeyboardEvent*>(event);
    if (!keyEvent) return;
    const bool down = event->type() == KeyboardEvent::KEY_DOWN;
    const uint32_t keyCode = keyEvent->keyCode();

    if (keyCode == kKeyControl || keyCode == kKeyCommand) {
        // Repeated key-down events of a held key change nothing, so they queue no second entry.
        const bool wasCtrlDown = mCtrlDown;
        mCtrlDown = down;

        if (mTouchMarker && wasCtrlDown != mCtrlDown) {
            mTouchMarker->setVisible(mCtrlDown);
            // The centre returns to the middle of the stage at each change and must be set before
            // the mirror point is read. On an 800 x 600 stage, a mouse at (500, 300) puts the mock
            // marker at (300, 300).
            if (mStage) mTouchMarker->moveCenter(mStage->stageWidth() * 0.5, mStage->stageHeight() * 0.5);

            std::shared_ptr<Touch> mouseTouch = getCurrentTouch(0);
            std::shared_ptr<Touch> mockTouch = getCurrentTouch(1);
            if (mouseTouch) mTouchMarker->moveMarker(mouseTouch->globalX(), mouseTouch->globalY());

            // The end position comes from the touch, because the marker has just been placed anew
            // around the reset centre.
            if (wasCtrlDown && mockTouch && mockTouch->phase() != TouchPhase::ENDED) {
                // Releasing control lifts the simulated finger where it is.
                mQueue.push_front({1, TouchPhase::ENDED, mockTouch->globalX(), mockTouch->globalY(), 1.0, 1.0, 1.0});
            } else if (mCtrlDown && mouseTouch) {
                // Pressing control puts the simulated finger down (or hovering) at the mirror point.
                const bool mouseUp = mouseTouch->phase() == TouchPhase::HOVER || mouseTouch->phase() == TouchPhase::ENDED;
                mQueue.push_front({1, mouseUp ? TouchPhase::HOVER : TouchPhase::BEGAN, mTouchMarker->mockX(),
                                   mTouchMarker->mockY(), 1.0, 1.0, 1.0});
            }
        }
    } else if (keyCode == kKeyShift) {
        // Takes effect with the next mouse input, when enqueue passes it to moveMarker.
        mShiftDown = down;
    }
}

void TouchProcessor::monitorInterruptions(bool enable) {
    // Without a platform application there is simply no interruption monitoring.
    try {
        if (enable) {
            // An application already being monitored is kept, so enabling twice adds no second
            // listener.
            if (mApplication || !platform::Platform::exists()) return;
            platform::NativeApplication& application = platform::Platform::current().application();
            // The callback captures a bare this; the weak owner token ties the registration to
            // this processor's lifetime.
            std::weak_ptr<const void> owner = std::static_pointer_cast<const void>(mLifetime);
            mInterruptionListener = application.addEventListener(
                "deactivate", [this](platform::NativeEvent&) { onInterruption(); }, 0, owner);
            mApplication = &application;
        } else {
            if (!mApplication) return;
            // Only while that application still exists; otherwise the token keeps the call out.
            if (platform::Platform::exists() && &platform::Platform::current().application() == mApplication)
                mApplication->removeEventListener("deactivate", mInterruptionListener);
            mApplication = nullptr;
            mInterruptionListener = 0;
        }
    } catch (...) {
        // Forgetting the registration lets a later call try again. Nothing may escape from here,
        // since the destructor reaches this code through dispose.
        mApplication = nullptr;
        mInterruptionListener = 0;
    }
}

// Ends the touches in contact and reports them straight away, then forgets all touches. Hovering
// touches keep their phase but are dropped as well.
void TouchProcessor::onInterruption() {
    // Keeps the processor alive if a listener releases it during the dispatch, as in advanceTime.
    const std::shared_ptr<TouchProcessor> self = weak_from_this().lock();
    TouchList& current = *mCurrentTouches;
    if (!current.empty()) {
        for (const auto& touch : current) {
            const std::string& phase = touch->phase();
            if (phase == TouchPhase::BEGAN || phase == TouchPhase::MOVED || phase == TouchPhase::STATIONARY)
                touch->setPhase(TouchPhase::ENDED);
        }
        // Over a copy: the list itself is the event's data and is emptied right after.
        const TouchList touches = current;
        processTouches(touches, mShiftDown, mCtrlDown);
    }
    // Must come after processTouches, whose event reads this same list.
    mCurrentTouches->clear();
}

} // namespace vantrel
