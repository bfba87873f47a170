/*
 * Holds the position, phase and target of one touch and converts its position into the local space
 * of a display object. Writing a coordinate moves the old value into the previous one, and
 * getMovement is worked out from that pair. Setting a different target builds a new list of the
 * target and its ancestors, which isTouching searches and dispatchEvent hands to the event. Later
 * changes in the display tree leave that list as it is until the target changes.
 */
#include "engine/events/Touch.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/display/DisplayObject.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/errors/Errors.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/geom/Matrix.h"
#include "engine/utils/MatrixUtil.h"
#include "engine/utils/formatString.h"

namespace vantrel {

namespace {

// Marks a coordinate or timestamp that was not set yet. NaN is unequal even to itself, so the
// setters test for it with std::isnan.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One matrix shared by the location queries. Each call to locate overwrites it, so its contents
// must not be relied on after that.
Matrix& helperMatrix() {
    static Matrix matrix;
    return matrix;
}

const std::shared_ptr<const Touch::BubbleChain>& emptyChain() {
    static const std::shared_ptr<const Touch::BubbleChain> chain = std::make_shared<const Touch::BubbleChain>();
    return chain;
}

// Takes (x, y) as coordinates of the base of space and transforms them into space, writing into
// the caller's point.
Point& locate(const DisplayObject* space, double x, double y, Point& result) {
    if (!space) throw ArgumentError("A touch location needs a display object as its space");
    Matrix& matrix = helperMatrix();
    space->base()->getTransformationMatrix(space, matrix);
    return MatrixUtil::transformCoords(matrix, x, y, result);
}

} // namespace

Touch::Touch(int id)
    : mID(id), mGlobalX(kNaN), mGlobalY(kNaN), mPreviousGlobalX(kNaN), mPreviousGlobalY(kNaN),
      mPhase(TouchPhase::HOVER), mTimestamp(kNaN), mBubbleChain(emptyChain()) {}

Point Touch::getLocation(const DisplayObject* space) const {
    Point p;
    return getLocation(space, p);
}

Point& Touch::getLocation(const DisplayObject* space, Point& result) const {
    return locate(space, mGlobalX, mGlobalY, result);
}

Point Touch::getPreviousLocation(const DisplayObject* space) const {
    Point p;
    return getPreviousLocation(space, p);
}

Point& Touch::getPreviousLocation(const DisplayObject* space, Point& result) const {
    return locate(space, mPreviousGlobalX, mPreviousGlobalY, result);
}

Point Touch::getMovement(const DisplayObject* space) const {
    Point p;
    return getMovement(space, p);
}

// Uses result as scratch space, so the current location must be saved before the previous one
// overwrites it. In an unscaled, unrotated space, a move from (10, 10) to (14, 13) gives (4, 3).
Point& Touch::getMovement(const DisplayObject* space, Point& result) const {
    getLocation(space, result);
    const double x = result.x;
    const double y = result.y;
    getPreviousLocation(space, result);
    result.setTo(x - result.x, y - result.y);
    return result;
}

bool Touch::isTouching(const DisplayObject* target) const {
    if (!target) return false;
    const BubbleChain& chain = *mBubbleChain;
    return std::any_of(chain.begin(), chain.end(), [&](const auto& o) { return o.get() == target; });
}

std::string Touch::toString() const {
    return formatString("Touch {0}: globalX={1}, globalY={2}, phase={3}", mID, mGlobalX, mGlobalY, mPhase);
}

// Copies the fields directly because the coordinate setters would shift the previous position. The
// chain is rebuilt from the target's present parents, so it can differ from this touch's chain.
std::shared_ptr<Touch> Touch::clone() const {
    auto copy = std::make_shared<Touch>(mID);
    copy->mGlobalX = mGlobalX;
    copy->mGlobalY = mGlobalY;
    copy->mPreviousGlobalX = mPreviousGlobalX;
    copy->mPreviousGlobalY = mPreviousGlobalY;
    copy->mPhase = mPhase;
    copy->mTapCount = mTapCount;
    copy->mTimestamp = mTimestamp;
    copy->mPressure = mPressure;
    copy->mWidth = mWidth;
    copy->mHeight = mHeight;
    copy->setTarget(mTarget);
    return copy;
}

void Touch::setGlobalX(double value) {
    // The first value, say 50, becomes both current and previous, so there is no movement; a
    // following 80 leaves 50 as the previous value.
    mPreviousGlobalX = std::isnan(mGlobalX) ? value : mGlobalX;
    mGlobalX = value;
}

// Each axis keeps its own previous value, so a position update must call both setters, even when
// one coordinate stays the same.
void Touch::setGlobalY(double value) {
    mPreviousGlobalY = std::isnan(mGlobalY) ? value : mGlobalY;
    mGlobalY = value;
}

void Touch::setTarget(std::shared_ptr<DisplayObject> value) {
    // The same target keeps its chain, even if its parents have changed since.
    if (value == mTarget) return;
    mTarget = std::move(value);
    updateBubbleChain();
}

void Touch::updateBubbleChain() {
    if (!mTarget) {
        mBubbleChain = emptyChain();
        return;
    }
    // A new list each time: a dispatch under way keeps walking the chain it started with.
    auto chain = std::make_shared<BubbleChain>();
    // The target must come first: TouchEvent::dispatch takes element 0 as the event's target and
    // walks on towards the root.
    chain->push_back(mTarget);
    for (DisplayObject* element = mTarget->parent(); element; element = element->parent()) {
        std::shared_ptr<DisplayObject> held = element->weak_from_this().lock();
        if (!held) break; // not owned by a shared_ptr: the chain ends here
        chain->push_back(std::move(held));
    }
    mBubbleChain = std::move(chain);
}

void Touch::dispatchEvent(TouchEvent* event) const {
    if (!mTarget) return;
    event->dispatch(mBubbleChain);
}

Touch::BubbleChain Touch::bubbleChain() const { return *mBubbleChain; }

} // namespace vantrel
