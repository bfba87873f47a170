/*
 * Gives each node of the display tree its placement, its coordinate conversions, its event route
 * and its end of life. Placement setters only mark the matrix as outdated; transformationMatrix
 * rebuilds it on the next read, and the conversions between spaces chain these matrices along the
 * parent links. Those links also lead to the stage, where objects with enter-frame listeners
 * register themselves. Drawing and bounds are left to subclasses.
 */
#include "engine/display/DisplayObject.h"

#include <cmath>
#include <functional>
#include <unordered_map>

#include "engine/core/RenderSupport.h"
#include "engine/display/BlendMode.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/errors/Errors.h"
#include "engine/events/TouchEvent.h"
#include "engine/filters/FragmentFilter.h"
#include "engine/utils/HAlign.h"
#include "engine/utils/MathUtil.h"
#include "engine/utils/MatrixUtil.h"
#include "engine/utils/VAlign.h"
#include "platform/Platform.h"

namespace vantrel {

namespace {

constexpr double TWO_PI = 6.283185307179586;

// Class-wide scratch objects (main thread only; never kept across a re-entrant call).
std::vector<const DisplayObject*>& ancestors() {
    static std::vector<const DisplayObject*> list;
    return list;
}

// Bubble chains for reuse: each element with a strong reference held for the dispatch.
using BubbleChain = std::vector<std::pair<DisplayObject*, std::shared_ptr<DisplayObject>>>;
std::vector<BubbleChain>& bubbleChains() {
    static std::vector<BubbleChain> chains;
    return chains;
}

} // namespace

DisplayObject::DisplayObject() {
    // Interned once and then shared by all objects; RenderSupport::setBlendMode recognizes "auto"
    // by this address.
    static const std::string* const sAuto = BlendMode::intern(BlendMode::AUTO);
    mBlendMode = sAuto;
}
DisplayObject::~DisplayObject() = default;

const DisplayObject* DisplayObject::parentObject() const { return mParent; }

// ---- events ----------------------------------------------------------------------------------

EventListener DisplayObject::addEventListener(const std::string& type, EventListener listener) {
    // Only the first enter-frame listener sets up the stage registration, so the test has to run
    // before the new listener is added.
    if (type == Event::ENTER_FRAME && !hasEventListener(Event::ENTER_FRAME)) {
        EventDispatcher::addEventListener(Event::ADDED_TO_STAGE,
                                          EventListener(this, &DisplayObject::addEnterFrameListenerToStage));
        EventDispatcher::addEventListener(Event::REMOVED_FROM_STAGE,
                                          EventListener(this, &DisplayObject::removeEnterFrameListenerFromStage));
        // An object already on the stage will get no added event for this stay, so it registers
        // right away.
        if (stage()) addEnterFrameListenerToStage();
    }
    return EventDispatcher::addEventListener(type, std::move(listener));
}

void DisplayObject::removeEventListener(const std::string& type, const EventListener& listener) {
    EventDispatcher::removeEventListener(type, listener);
    // Checked after the removal: the stage registration goes only when the last enter-frame
    // listener has gone.
    if (type == Event::ENTER_FRAME && !hasEventListener(Event::ENTER_FRAME)) {
        unregisterEnterFrameStageListeners();
        removeEnterFrameListenerFromStage();
    }
}

void DisplayObject::removeEventListeners(const std::string& type) {
    EventDispatcher::removeEventListeners(type);
    if (type.empty() || type == Event::ENTER_FRAME) {
        unregisterEnterFrameStageListeners();
        removeEnterFrameListenerFromStage();
    }
}

void DisplayObject::unregisterEnterFrameStageListeners() {
    // The listeners are built anew from the same object and methods as in addEventListener, so the
    // two places must be kept in step.
    EventDispatcher::removeEventListener(Event::ADDED_TO_STAGE,
                                         EventListener(this, &DisplayObject::addEnterFrameListenerToStage));
    EventDispatcher::removeEventListener(Event::REMOVED_FROM_STAGE,
                                         EventListener(this, &DisplayObject::removeEnterFrameListenerFromStage));
}

// The registration goes to this object's own stage (the engine's stage for every object on it).
void DisplayObject::addEnterFrameListenerToStage(Event*) {
    if (Stage* s = stage()) s->addEnterFrameListener(this);
}

void DisplayObject::removeEnterFrameListenerFromStage(Event*) {
    // The stage is found through the parent links, so this has to run while the object is still
    // attached; afterwards it finds no stage and does nothing.
    if (Stage* s = stage()) s->removeEnterFrameListener(this);
}

void DisplayObject::bubbleEvent(Event* event) {
    // The chain is taken out of the pool for the dispatch, so a listener that bubbles another
    // event gets a different one.
    auto& pool = bubbleChains();
    BubbleChain chain;
    if (!pool.empty()) {
        chain = std::move(pool.back());
        pool.pop_back();
    }
    // The route is fixed before the first listener runs. Listeners may then move or remove objects
    // without changing who hears the event, and the references keep those objects alive.
    for (DisplayObject* element = this; element; element = element->mParent)
        chain.emplace_back(element, element->weak_from_this().lock());
    for (auto& element : chain)
        if (element.first->invokeEvent(event)) break;
    // Drops the references but keeps the allocated space for the next event.
    chain.clear();
    pool.push_back(std::move(chain));
}

// ---- life cycle -----------------------------------------------------------------------------

void DisplayObject::dispose() {
    if (mDisposed) return;
    // Set before any other work, so a call that comes back here during the disposal returns at
    // once.
    mDisposed = true;
    // Kept alive until the end, whoever drops their reference meanwhile.
    std::shared_ptr<DisplayObject> self = weak_from_this().lock();
    // Runs before the object is detached: removing the enter-frame registration needs the parent
    // links to reach the stage. Listeners removed here do not hear the removal that follows.
    onDispose();
    // Detach, unless a removal is already under way or the parent is being disposed as a whole.
    if (mParent && !mRemoving && !mParent->isDisposed()) mParent->removeChild(this);
}

void DisplayObject::onDispose() {
    if (mFilter) mFilter->dispose();
    removeEventListeners();
}

void DisplayObject::removeFromParent(bool dispose) {
    if (mParent) mParent->removeChild(this, dispose);
    else if (dispose) this->dispose();
}

// ---- geometry --------------------------------------------------------------------------------

Matrix& DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace, Matrix& result) const {
    // Builds the matrix that takes this object's coordinates to those of targetSpace, trying the
    // short cases before the search for a common ancestor. The result is written to the caller's
    // matrix, which is also returned.
    result.identity();
    if (targetSpace == this) return result;

    const DisplayObject* parent = parentObject();
    // A null target stands for the space outside the topmost object, so for an object without a
    // parent its own matrix is the whole answer.
    if (targetSpace == parent || (!targetSpace && !parent)) {
        result.copyFrom(transformationMatrix());
        return result;
    }
    if (!targetSpace || targetSpace == base()) {
        // Concatenates from the inside out. For a null target the topmost object's matrix is
        // included; for base() the loop stops before it.
        for (const DisplayObject* current = this; current != targetSpace; current = current->parentObject())
            result.concat(current->transformationMatrix());
        return result;
    }
    if (targetSpace->parentObject() == this) {
        // The child's call ends in the direct-parent case above; inverted, its matrix leads from
        // here into the child.
        targetSpace->getTransformationMatrix(this, result);
        result.invert();
        return result;
    }

    // The common ancestor.
    auto& list = ancestors();
    // The list starts with this object itself, so a target deeper inside it finds this object as
    // the common ancestor.
    for (const DisplayObject* current = this; current; current = current->parentObject()) list.push_back(current);
    const DisplayObject* common = nullptr;
    for (const DisplayObject* current = targetSpace; current; current = current->parentObject()) {
        bool found = false;
        for (const DisplayObject* a : list)
            if (a == current) { found = true; break; }
        if (found) { common = current; break; }
    }
    // Emptied before the possible throw, because the list is shared and the next search must start
    // without old entries.
    list.clear();
    if (!common) throw ArgumentError("Object not connected to target");

    for (const DisplayObject* current = this; current != common; current = current->parentObject())
        result.concat(current->transformationMatrix());
    if (common == targetSpace) return result;

    Matrix helper;
    for (const DisplayObject* current = targetSpace; current != common; current = current->parentObject())
        helper.concat(current->transformationMatrix());
    // The target's path was also gathered upwards, so its inverse leads down from the ancestor.
    // With this object at x = 10 and the target at x = 30 in the same parent, local 0 becomes 10
    // and then -20.
    helper.invert();
    result.concat(helper);
    return result;
}

Rectangle& DisplayObject::getBounds(const DisplayObject*, Rectangle&) const { throw AbstractMethodError(); }

void DisplayObject::render(RenderSupport&, double) { throw AbstractMethodError(); }

Rectangle DisplayObject::bounds() const { return getBounds(parentObject()); }

std::shared_ptr<DisplayObject> DisplayObject::hitTest(const Point& localPoint, bool forTouch) {
    // Visibility and touchability count only for touches; other callers can also hit hidden
    // objects.
    if (forTouch && (!visible() || !touchable())) return nullptr;
    Rectangle r;
    if (getBounds(this, r).containsPoint(localPoint)) return weak_from_this().lock();
    return nullptr;
}

Point DisplayObject::localToGlobal(const Point& localPoint) const {
    Matrix m;
    // The global space is the inside of the topmost object, whose own matrix is left out; for that
    // object itself the matrix is the identity.
    getTransformationMatrix(base(), m);
    return MatrixUtil::transformCoords(m, localPoint.x, localPoint.y);
}

Point DisplayObject::globalToLocal(const Point& globalPoint) const {
    Matrix m;
    getTransformationMatrix(base(), m);
    m.invert();
    return MatrixUtil::transformCoords(m, globalPoint.x, globalPoint.y);
}

void DisplayObject::setBlendMode(const std::string& value) { mBlendMode = BlendMode::intern(value); }

void DisplayObject::alignPivot(const std::string& hAlign, const std::string& vAlign) {
    // Measured in the object's own space, where position, scale and rotation play no part. Since x
    // and y stay as they are, moving the pivot shifts the object within its parent.
    Rectangle b = getBounds(this);
    mOrientationChanged = true;
    if (hAlign == HAlign::LEFT) mPivotX = b.x;
    else if (hAlign == HAlign::CENTER) mPivotX = b.x + b.width * 0.5;
    else if (hAlign == HAlign::RIGHT) mPivotX = b.x + b.width;
    else throw ArgumentError("Invalid horizontal alignment: " + hAlign);
    if (vAlign == VAlign::TOP) mPivotY = b.y;
    else if (vAlign == VAlign::CENTER) mPivotY = b.y + b.height * 0.5;
    else if (vAlign == VAlign::BOTTOM) mPivotY = b.y + b.height;
    else throw ArgumentError("Invalid vertical alignment: " + vAlign);
}

void DisplayObject::setParent(DisplayObjectContainer* value) {
    // Walking up from the new parent catches both the object itself and its descendants, which
    // would close a loop and make every walk to the top endless. Null passes, and detaches the
    // object.
    for (const DisplayObject* ancestor = value; ancestor; ancestor = ancestor->parentObject())
        if (ancestor == this)
            throw ArgumentError("An object cannot be added as a child to itself or one of its children "
                                "(or children's children, etc.)");
    mParent = value;
}

// ---- matrix ---------------------------------------------------------------------------------

const Matrix& DisplayObject::transformationMatrix() const {
    // The properties are the source and the matrix a cache, so code that changes a placement field
    // directly must set the flag.
    if (!mOrientationChanged) return mTransformationMatrix;
    mOrientationChanged = false;
    Matrix& m = mTransformationMatrix;
    if (mSkewX == 0.0 && mSkewY == 0.0) {
        if (mRotation == 0.0) {
            // The offset puts the pivot point exactly at (x, y): with x = 100, pivot 10 and scale
            // 2 it is 80, and local 10 lands on 10 * 2 + 80 = 100.
            m.setTo(mScaleX, 0.0, 0.0, mScaleY, mX - mPivotX * mScaleX, mY - mPivotY * mScaleY);
        } else {
            double cs = std::cos(mRotation), sn = std::sin(mRotation);
            double a = mScaleX * cs, b = mScaleX * sn, c = mScaleY * -sn, d = mScaleY * cs;
            double tx = mX - mPivotX * a - mPivotY * c;
            double ty = mY - mPivotX * b - mPivotY * d;
            m.setTo(a, b, c, d, tx, ty);
        }
    } else {
        m.identity();
        // The order is fixed: scale, skew, rotate, then move. The rotated case above is the same
        // product written out for zero skew.
        m.scale(mScaleX, mScaleY);
        MatrixUtil::skew(m, mSkewX, mSkewY);
        m.rotate(mRotation);
        m.translate(mX, mY);
        if (mPivotX != 0.0 || mPivotY != 0.0) {
            // Replaces the offset so that the pivot lands on (x, y), using the finished matrix
            // with skew and rotation in it.
            m.tx = mX - m.a * mPivotX - m.c * mPivotY;
            m.ty = mY - m.b * mPivotX - m.d * mPivotY;
        }
    }
    return m;
}

void DisplayObject::setTransformationMatrix(const Matrix& matrix) {
    // The given matrix is kept as it is and the cache counts as current, so reading it back
    // returns these values and not a rebuilt approximation.
    mOrientationChanged = false;
    mTransformationMatrix.copyFrom(matrix);
    // With the pivot at zero, the offset alone is the position.
    mPivotX = mPivotY = 0;
    mX = matrix.tx;
    mY = matrix.ty;

    mScaleX = std::sqrt(matrix.a * matrix.a + matrix.b * matrix.b);
    mSkewY = std::acos(matrix.a / mScaleX);
    // The square root and acos lose the sign, so the angle is tested against b and the scale
    // turned negative if it does not fit. A rotation by -PI/2 comes out as rotation PI/2 with both
    // scales -1, which is the same matrix.
    if (!isEquivalent(matrix.b, mScaleX * std::sin(mSkewY))) {
        mScaleX *= -1;
        mSkewY = std::acos(matrix.a / mScaleX);
    }
    mScaleY = std::sqrt(matrix.c * matrix.c + matrix.d * matrix.d);
    mSkewX = std::acos(matrix.d / mScaleY);
    if (!isEquivalent(matrix.c, -mScaleY * std::sin(mSkewX))) {
        mScaleY *= -1;
        mSkewX = std::acos(matrix.d / mScaleY);
    }
    // Equal skews on both axes are a plain rotation and are stored as one; otherwise the skews
    // carry the whole turn and rotation is 0.
    if (isEquivalent(mSkewX, mSkewY)) {
        mRotation = mSkewX;
        mSkewX = mSkewY = 0;
    } else {
        mRotation = 0;
    }
}

void DisplayObject::setUseHandCursor(bool value) {
    // An unchanged value must not get through, or the touch listener would be added a second time.
    if (value == mUseHandCursor) return;
    mUseHandCursor = value;
    if (value) addEventListener(TouchEvent::TOUCH, EventListener(this, &DisplayObject::onTouch));
    else removeEventListener(TouchEvent::TOUCH, EventListener(this, &DisplayObject::onTouch));
}

void DisplayObject::onTouch(Event* event) {
    auto* touchEvent = dynamic_cast<TouchEvent*>(event);
    if (!touchEvent || !platform::Platform::exists()) return;
    platform::Platform::current().mouseCursor = touchEvent->interactsWith(this) ? "button" : "auto";
}

// Brings an angle into the range -PI to PI, both ends included: 7 becomes about 0.717. NaN fails
// the negated comparison, passes through fmod and both loops, and comes back as NaN.
double DisplayObject::normalizeAngle(double angle) {
    // A remainder first for angles many turns away (and the infinities, which give NaN), so the
    // steps below run at most once; angles of a turn or two take the steps alone, as always.
    if (!(std::abs(angle) <= 4 * TWO_PI)) angle = std::fmod(angle, TWO_PI);
    while (angle < -PI) angle += TWO_PI;
    while (angle > PI) angle -= TWO_PI;
    return angle;
}

// ---- properties -----------------------------------------------------------------------------

double DisplayObject::width() const {
    Rectangle r;
    return getBounds(parentObject(), r).width;
}

double DisplayObject::height() const {
    Rectangle r;
    return getBounds(parentObject(), r).height;
}

void DisplayObject::setWidth(double value) {
    // The size is measured at scale 1, so the old scale does not matter: an object 50 wide set to
    // 100 gets scale 2. One with no width stays at scale 1, as nothing can be divided.
    setScaleX(1.0);
    double actual = width();
    if (actual != 0.0) setScaleX(value / actual);
}

void DisplayObject::setHeight(double value) {
    setScaleY(1.0);
    double actual = height();
    if (actual != 0.0) setScaleY(value / actual);
}

// Generates the setters that store the value as given. Writing an equal value leaves the cached
// matrix in place; skews and rotation are written out below because they are normalized first.
#define VANTREL_PLACEMENT_SETTER(Setter, field)   \
    void DisplayObject::Setter(double value) {    \
        if (field != value) {                     \
            field = value;                        \
            mOrientationChanged = true;           \
        }                                         \
    }
VANTREL_PLACEMENT_SETTER(setX, mX)
VANTREL_PLACEMENT_SETTER(setY, mY)
VANTREL_PLACEMENT_SETTER(setPivotX, mPivotX)
VANTREL_PLACEMENT_SETTER(setPivotY, mPivotY)
VANTREL_PLACEMENT_SETTER(setScaleX, mScaleX)
VANTREL_PLACEMENT_SETTER(setScaleY, mScaleY)
#undef VANTREL_PLACEMENT_SETTER

void DisplayObject::setSkewX(double value) {
    value = normalizeAngle(value);
    if (mSkewX != value) { mSkewX = value; mOrientationChanged = true; }
}

void DisplayObject::setSkewY(double value) {
    value = normalizeAngle(value);
    if (mSkewY != value) { mSkewY = value; mOrientationChanged = true; }
}

void DisplayObject::setRotation(double value) {
    // Normalized before the comparison, so a full turn set on an unrotated object counts as no
    // change.
    value = normalizeAngle(value);
    if (mRotation != value) { mRotation = value; mOrientationChanged = true; }
}

// Limited to 0 to 1, so 1.5 is stored as 1. The matrix does not depend on it and stays valid.
void DisplayObject::setAlpha(double value) { mAlpha = value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value); }

DisplayObject* DisplayObject::base() const {
    const DisplayObject* current = this;
    while (current->parentObject()) current = current->parentObject();
    return const_cast<DisplayObject*>(current);
}

DisplayObject* DisplayObject::root() const {
    const DisplayObject* current = this;
    // Finds the ancestor, or the object itself, that sits directly in the stage. Outside a stage,
    // and for the stage itself, the loop runs out and the result is null.
    while (DisplayObjectContainer* p = current->mParent) {
        if (p->asStage()) return const_cast<DisplayObject*>(current);
        current = p;
    }
    return nullptr;
}

// Null unless the topmost object is a stage. Nothing is cached, so each call walks up the tree.
Stage* DisplayObject::stage() const { return base()->asStage(); }

// ---- numeric properties ---------------------------------------------------------------------

namespace {
struct Accessor {
    double (DisplayObject::*get)() const;
    void (DisplayObject::*set)(double);
};
const std::unordered_map<std::string, Accessor>& accessors() {
    // The values go through the ordinary setters, so limits, normalization and the matrix flag
    // apply here too. A property must be listed to be reachable by name.
    static const std::unordered_map<std::string, Accessor> table = {
        {"x", {&DisplayObject::x, &DisplayObject::setX}},
        {"y", {&DisplayObject::y, &DisplayObject::setY}},
        {"scaleX", {&DisplayObject::scaleX, &DisplayObject::setScaleX}},
        {"scaleY", {&DisplayObject::scaleY, &DisplayObject::setScaleY}},
        {"rotation", {&DisplayObject::rotation, &DisplayObject::setRotation}},
        {"alpha", {&DisplayObject::alpha, &DisplayObject::setAlpha}},
        {"pivotX", {&DisplayObject::pivotX, &DisplayObject::setPivotX}},
        {"pivotY", {&DisplayObject::pivotY, &DisplayObject::setPivotY}},
        {"skewX", {&DisplayObject::skewX, &DisplayObject::setSkewX}},
        {"skewY", {&DisplayObject::skewY, &DisplayObject::setSkewY}},
        {"width", {&DisplayObject::width, &DisplayObject::setWidth}},
        {"height", {&DisplayObject::height, &DisplayObject::setHeight}},
    };
    return table;
}
} // namespace

bool DisplayObject::getNumericProperty(const std::string& name, double& out) const {
    auto it = accessors().find(name);
    // For an unknown name, out keeps its previous value.
    if (it == accessors().end()) return false;
    out = (this->*(it->second.get))();
    return true;
}

bool DisplayObject::setNumericProperty(const std::string& name, double value) {
    auto it = accessors().find(name);
    if (it == accessors().end()) return false;
    (this->*(it->second.set))(value);
    return true;
}

} // namespace vantrel
