#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/geom/Point.h"

namespace vantrel {

class DisplayObject;
class Touch;
class TouchEvent;

using TouchList = std::vector<std::shared_ptr<Touch>>;

// The live state of one finger or pointer (id 0 is the mouse). The touch processor owns the
// record and updates it in place while the finger is current.
//
// The touch holds its target and the target's ancestors at the time the target was set (the bubble
// chain) by shared_ptr: an object removed or disposed while the touch lasts still receives the
// touch's events and is never used after it is freed.
class Touch {
public:
    using BubbleChain = std::vector<std::shared_ptr<DisplayObject>>;

    explicit Touch(int id);

    // The position in the local coordinates of space (null space: ArgumentError).
    Point getLocation(const DisplayObject* space) const;
    Point& getLocation(const DisplayObject* space, Point& result) const;
    Point getPreviousLocation(const DisplayObject* space) const;
    Point& getPreviousLocation(const DisplayObject* space, Point& result) const;
    // The movement since the previous position, in space coordinates.
    Point getMovement(const DisplayObject* space) const;
    Point& getMovement(const DisplayObject* space, Point& result) const;

    // Whether target is the touch's target or was one of its ancestors when the target was set.
    bool isTouching(const DisplayObject* target) const;
    // "Touch <id>: globalX=<x>, globalY=<y>, phase=<phase>"
    std::string toString() const;
    // A copy with the same values (the previous position copied as it is) and its own chain.
    std::shared_ptr<Touch> clone() const;

    int id() const { return mID; }
    double previousGlobalX() const { return mPreviousGlobalX; }
    double previousGlobalY() const { return mPreviousGlobalY; }
    double globalX() const { return mGlobalX; }
    // The old value becomes the previous one (the new value itself the first time).
    void setGlobalX(double value);
    double globalY() const { return mGlobalY; }
    void setGlobalY(double value);
    int tapCount() const { return mTapCount; }
    void setTapCount(int value) { mTapCount = value; }
    const std::string& phase() const { return mPhase; }
    void setPhase(const std::string& value) { mPhase = value; }
    const std::shared_ptr<DisplayObject>& target() const { return mTarget; }
    // A different target rebuilds the bubble chain.
    void setTarget(std::shared_ptr<DisplayObject> value);
    double timestamp() const { return mTimestamp; }
    void setTimestamp(double value) { mTimestamp = value; }
    double pressure() const { return mPressure; }
    void setPressure(double value) { mPressure = value; }
    double width() const { return mWidth; }
    void setWidth(double value) { mWidth = value; }
    double height() const { return mHeight; }
    void setHeight(double value) { mHeight = value; }

    // Engine-internal: dispatches the event along this touch's chain when it has a target.
    void dispatchEvent(TouchEvent* event) const;
    // Engine-internal: a copy of the chain.
    BubbleChain bubbleChain() const;
    // Engine-internal: the chain itself; it is never changed, only replaced when the target changes.
    const std::shared_ptr<const BubbleChain>& sharedBubbleChain() const { return mBubbleChain; }

private:
    void updateBubbleChain();

    int mID;
    double mGlobalX;
    double mGlobalY;
    double mPreviousGlobalX;
    double mPreviousGlobalY;
    int mTapCount = 0;
    std::string mPhase;
    std::shared_ptr<DisplayObject> mTarget;
    double mTimestamp;
    double mPressure = 1.0;
    double mWidth = 1.0;
    double mHeight = 1.0;
    std::shared_ptr<const BubbleChain> mBubbleChain;
};

} // namespace vantrel
