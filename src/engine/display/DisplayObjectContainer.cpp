/*
 * Keeps an ordered list of owned child objects and runs the display tree's recursion over it:
 * adding and removing with events, sorting, broadcasting, bounds, hit tests, drawing and disposal.
 * List order is drawing order, so hit tests walk it backwards to meet the topmost child first. A
 * child's place in the list and its parent link are changed together, and attach or detach events
 * are sent around that change. Listeners run in the middle of these operations and may alter the
 * tree, which is why sizes, positions and parents are looked up again after events.
 */
#include "engine/display/DisplayObjectContainer.h"

#include <algorithm>
#include <limits>

#include "engine/core/RenderSupport.h"
#include "engine/errors/Errors.h"
#include "engine/filters/FragmentFilter.h"
#include "engine/utils/MatrixUtil.h"

namespace vantrel {

namespace {

// The listeners of the broadcasts under way, stacked (a broadcast inside a listener works above).
std::vector<std::shared_ptr<DisplayObject>>& broadcastListeners() {
    // One unsynchronised list serves all containers, so broadcasts must stay on one thread.
    static std::vector<std::shared_ptr<DisplayObject>> list;
    return list;
}

const char* const INVALID_INDEX = "Invalid child index";
const char* const NOT_A_CHILD = "Not a child of this container";

// Clears a flag when the scope ends, exceptions included.
struct FlagGuard {
    // A reference, so the flag's owner must outlive the guard; removeChildAt holds the child by
    // shared_ptr for that reason.
    bool& flag;
    explicit FlagGuard(bool& f) : flag(f) { flag = true; }
    ~FlagGuard() { flag = false; }
};

// Stable merge sort of the range that begins at start; on a tie the left element goes first, so
// equal children keep their drawing order. An odd length gives the right half the extra element: 5
// splits into 2 and 3. buffer must already hold at least length entries.
void mergeSort(std::vector<std::shared_ptr<DisplayObject>>& input,
               const std::function<double(DisplayObject*, DisplayObject*)>& compare, size_t start, size_t length,
               std::vector<std::shared_ptr<DisplayObject>>& buffer) {
    if (length < 2) return;
    size_t half = length / 2;
    mergeSort(input, compare, start, half, buffer);
    mergeSort(input, compare, start + half, length - half, buffer);
    size_t left = start, leftEnd = start + half;
    size_t right = start + half, rightEnd = start + length;
    for (size_t i = 0; i < length; ++i) {
        // Exhausted halves are tested before compare is called, so it never sees an element from
        // outside the range. Entries are copied, not moved, so input still holds every child if
        // compare throws.
        if (left == leftEnd) buffer[i] = input[right++];
        else if (right == rightEnd) buffer[i] = input[left++];
        else if (compare(input[left].get(), input[right].get()) <= 0) buffer[i] = input[left++];
        else buffer[i] = input[right++]; // greater, or not a number
    }
    // The merged run sits at the front of buffer whatever start is, hence the offset on one side
    // only.
    for (size_t i = 0; i < length; ++i) input[start + i] = std::move(buffer[i]);
}

} // namespace

DisplayObjectContainer::DisplayObjectContainer() = default;

// Children that others still hold must not point at a container that is gone.
DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& child : mChildren)
        if (child && child->mParent == this) child->mParent = nullptr;
}

// Accepts 0 up to and including the child count, which appends. A child already here is only
// reordered, without events: with A, B, C, adding A at 3 gives B, C, A.
std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child) throw ArgumentError("Child must not be null");
    const int n = numChildren();
    if (index < 0 || index > n) throw RangeError(INVALID_INDEX);
    if (child->parent() == this) {
        setChildIndex(child.get(), index);
        return child;
    }
    // Before anything changes: the child must not be this container or one of its ancestors.
    for (const DisplayObject* a = this; a; a = a->parent())
        if (a == child.get())
            throw ArgumentError("An object cannot be added as a child to itself or one of its children "
                                "(or children's children, etc.)");
    // Keeps this container alive while listeners run; null, without an exception, when no
    // shared_ptr owns it.
    std::shared_ptr<DisplayObject> self = weak_from_this().lock();

    child->removeFromParent();
    // The old parent's removal listeners may have changed this list.
    if (index > numChildren()) index = numChildren();
    // List and parent link are both set before ADDED goes out, so listeners see the finished state
    // and the event can bubble through the new parent.
    if (index == numChildren()) mChildren.push_back(child);
    else mChildren.insert(mChildren.begin() + index, child);
    child->setParent(this);

    child->dispatchEventWith(Event::ADDED, true);
    // Asked after the ADDED listeners have run, so it reflects the tree as they left it. A
    // container child broadcasts, so its whole subtree learns of the stage; a leaf is told
    // directly.
    if (stage()) {
        if (auto* container = child->asContainer()) container->broadcastEventWith(Event::ADDED_TO_STAGE);
        else child->dispatchEventWith(Event::ADDED_TO_STAGE, false);
    }
    return child;
}

// An object that is not in this list is handed back untouched, and is not disposed even when
// dispose is true.
std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child, bool dispose) {
    std::shared_ptr<DisplayObject> held = child ? child->weak_from_this().lock() : nullptr;
    int index = getChildIndex(child);
    if (index != -1) return removeChildAt(index, dispose);
    return held;
}

// Events go out while the child is still attached, so REMOVED can bubble through this container
// and listeners can still reach the stage. The local reference keeps the child alive after the
// list lets go of it.
std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) throw RangeError(INVALID_INDEX);
    std::shared_ptr<DisplayObject> self = weak_from_this().lock();
    std::shared_ptr<DisplayObject> child = mChildren[index];
    {
        FlagGuard removing(child->mRemoving);
        child->dispatchEventWith(Event::REMOVED, true);
        if (stage()) {
            if (auto* container = child->asContainer()) container->broadcastEventWith(Event::REMOVED_FROM_STAGE);
            else child->dispatchEventWith(Event::REMOVED_FROM_STAGE, false);
        }
        // Listeners may have moved it elsewhere already; only a child of this container is let go.
        if (child->parent() == this) child->setParent(nullptr);
        // The index may be stale after the listeners, so the child is searched for again. If one
        // of them removed the child before it at index 2, it now sits at 1, and erasing 2 would
        // drop a sibling.
        auto it = std::find(mChildren.begin(), mChildren.end(), child);
        if (it != mChildren.end()) mChildren.erase(it);
    }
    // Runs after the guard's block has closed, so mRemoving is already false and the child is out
    // of the list.
    if (dispose) child->dispose();
    return child;
}

// Both ends are inclusive, and an endIndex that is negative or too large means the last child.
// Later children slide down after a removal, so the same position is removed repeatedly: with five
// children, 1 to 3 removes at 1 three times and leaves the first and the last.
void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex, bool dispose) {
    if (endIndex < 0 || endIndex >= numChildren()) endIndex = numChildren() - 1;
    for (int i = beginIndex; i <= endIndex; ++i) removeChildAt(beginIndex, dispose);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) throw RangeError(INVALID_INDEX);
    return mChildren[index];
}

// Looks at direct children only; with duplicate names the lowest index wins.
std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (const auto& child : mChildren)
        if (child->name() == name) return child;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < mChildren.size(); ++i)
        if (mChildren[i].get() == child) return static_cast<int>(i);
    return -1;
}

// The index counts positions after the child has been taken out: moving A to 2 in A, B, C, D gives
// B, C, A, D. Negative values go to the front and values past the end to the back. No events are
// sent.
void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    int oldIndex = getChildIndex(child);
    if (oldIndex == index) return;
    if (oldIndex == -1) throw ArgumentError(NOT_A_CHILD);
    // The list may hold the last reference, so one is taken before the erase.
    std::shared_ptr<DisplayObject> held = mChildren[oldIndex];
    mChildren.erase(mChildren.begin() + oldIndex);
    if (index < 0) index = 0;
    if (index >= numChildren()) mChildren.push_back(std::move(held));
    else mChildren.insert(mChildren.begin() + index, std::move(held));
}

void DisplayObjectContainer::swapChildren(const DisplayObject* child1, const DisplayObject* child2) {
    int index1 = getChildIndex(child1);
    int index2 = getChildIndex(child2);
    if (index1 == -1 || index2 == -1) throw ArgumentError(NOT_A_CHILD);
    swapChildrenAt(index1, index2);
}

void DisplayObjectContainer::swapChildrenAt(int index1, int index2) {
    // Both lookups check their range before anything is written, so a RangeError leaves the order
    // unchanged.
    auto child1 = getChildAt(index1);
    auto child2 = getChildAt(index2);
    mChildren[index1] = std::move(child2);
    mChildren[index2] = std::move(child1);
}

void DisplayObjectContainer::sortChildren(const std::function<double(DisplayObject*, DisplayObject*)>& compare) {
    static std::vector<std::shared_ptr<DisplayObject>> sSortBuffer;
    // mergeSort writes by index and never grows the buffer, so it is sized first. The comparison
    // must not add or remove children, since the sort's ranges rest on the size taken here.
    sSortBuffer.resize(mChildren.size());
    mergeSort(mChildren, compare, 0, mChildren.size(), sSortBuffer);
    sSortBuffer.clear();
}

// Climbs from the child through its parents, so the cost is the depth, not the size of the
// subtree. A container contains itself; null gives false.
bool DisplayObjectContainer::contains(const DisplayObject* child) const {
    for (const DisplayObject* current = child; current; current = current->parent())
        if (current == this) return true;
    return false;
}

// ---- broadcasting ---------------------------------------------------------------------------

void DisplayObjectContainer::broadcastEvent(Event* event) {
    // A bubbling event would climb from each receiver and reach shared ancestors again and again.
    if (event->bubbles()) throw ArgumentError("Broadcast of bubbling events is prohibited");
    auto& listeners = broadcastListeners();
    // Marks where this broadcast's entries begin. If an outer broadcast has stacked 3 entries, a
    // nested one uses 3 onwards and cuts the list back to 3, leaving the outer entries intact.
    const size_t fromIndex = listeners.size();
    // Kept alive until the broadcast is over: a listener may release this container.
    std::shared_ptr<DisplayObject> self = weak_from_this().lock();
    // Receivers are fixed before the first listener runs: objects added meanwhile are not told,
    // and objects removed meanwhile still are.
    getChildEventListeners(this, event->type(), listeners);
    // Nested broadcasts stack their entries above ours and take them away again; index access, since
    // they may move the list's storage while a listener runs.
    const size_t toIndex = listeners.size();
    for (size_t i = fromIndex; i < toIndex; ++i) {
        std::shared_ptr<DisplayObject> target = listeners[i];
        target->dispatchEvent(event);
    }
    listeners.resize(fromIndex);
}

void DisplayObjectContainer::broadcastEventWith(const std::string& type, std::any data) {
    std::unique_ptr<Event> event = Event::fromPool(type, false, std::move(data));
    broadcastEvent(event.get());
    // Ownership of the event goes to the pool here, so listeners must not keep its pointer beyond
    // their call.
    Event::toPool(std::move(event));
}

// Collects an object before its descendants, and siblings in list order, which is also the order
// of delivery. An object without a listener is skipped, but its children are still searched.
void DisplayObjectContainer::getChildEventListeners(DisplayObject* object, const std::string& eventType,
                                                    std::vector<std::shared_ptr<DisplayObject>>& listeners) {
    if (object->hasEventListener(eventType)) {
        if (auto held = object->weak_from_this().lock()) listeners.push_back(std::move(held));
    }
    if (auto* container = object->asContainer()) {
        const int count = container->numChildren();
        for (int i = 0; i < count && i < container->numChildren(); ++i)
            getChildEventListeners(container->mChildren[i].get(), eventType, listeners);
    }
}

// ---- geometry and drawing -------------------------------------------------------------------

Rectangle& DisplayObjectContainer::getBounds(const DisplayObject* targetSpace, Rectangle& result) const {
    const int n = numChildren();
    // An empty container yields its origin as a rectangle of zero size. Inside a parent this point
    // still counts: with an empty container at 0,0 and a 10 by 10 child at 50,50 the union is 60
    // by 60.
    if (n == 0) {
        Matrix m;
        getTransformationMatrix(targetSpace, m);
        Point p = MatrixUtil::transformCoords(m, 0.0, 0.0);
        result.setTo(p.x, p.y, 0, 0);
        return result;
    }
    if (n == 1) return mChildren[0]->getBounds(targetSpace, result);
    constexpr double MAX = std::numeric_limits<double>::max();
    // Inverted limits let the first child replace all four. result doubles as scratch space for
    // each child: boxes of 10 by 10 at 0,0 and 20,5 give 0,0 with size 30 by 15.
    double minX = MAX, maxX = -MAX, minY = MAX, maxY = -MAX;
    for (const auto& child : mChildren) {
        child->getBounds(targetSpace, result);
        minX = std::min(minX, result.x);
        maxX = std::max(maxX, result.x + result.width);
        minY = std::min(minY, result.y);
        maxY = std::max(maxY, result.y + result.height);
    }
    result.setTo(minX, minY, maxX - minX, maxY - minY);
    return result;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::hitTest(const Point& localPoint, bool forTouch) {
    if (forTouch && (!visible() || !touchable())) return nullptr;
    Matrix m;
    for (int i = numChildren() - 1; i >= 0; --i) {
        // A child's hit test may shorten the list, so the index is checked again before use.
        if (i >= numChildren()) continue;
        DisplayObject* child = mChildren[i].get();
        // Maps from this container's space into the child's, since the child expects the point in
        // its own coordinates.
        getTransformationMatrix(child, m);
        Point p = MatrixUtil::transformCoords(m, localPoint.x, localPoint.y);
        if (auto target = child->hitTest(p, forTouch)) return target;
    }
    return nullptr;
}

void DisplayObjectContainer::render(RenderSupport& support, double parentAlpha) {
    // Opacity multiplies down the tree: 0.8 from above and 0.5 here pass on 0.4, and the child
    // applies its own alpha itself.
    const double alpha = parentAlpha * this->alpha();
    const int count = numChildren();
    // The mode in force on entry is put back after each child, so one child's blend mode does not
    // leak to its siblings.
    const std::string* blendMode = support.internedBlendMode();
    for (int i = 0; i < count && i < numChildren(); ++i) {
        DisplayObject* child = mChildren[i].get();
        if (!child->hasVisibleArea()) continue;
        // Must be paired with popMatrix, or the next sibling would be drawn relative to this
        // child.
        support.pushMatrix();
        support.transformMatrix(*child);
        support.setBlendMode(child->internedBlendMode());
        if (const auto& filter = child->filter()) filter->render(*child, support, alpha);
        else child->render(support, alpha);
        support.setBlendMode(blendMode);
        support.popMatrix();
    }
}

// ---- disposal -------------------------------------------------------------------------------

void DisplayObjectContainer::onDispose() {
    // Backwards, so a child that leaves the list does not shift those still to come; the inner
    // check covers larger changes.
    for (int i = numChildren() - 1; i >= 0; --i)
        if (i < numChildren()) mChildren[i]->dispose();
    // The whole subtree goes: the children are let go without events.
    ChildList children;
    // The list is emptied and the parent links are cleared before the references go, so child
    // destructors find no half-cleared list, and children held elsewhere do not point here.
    children.swap(mChildren);
    for (auto& child : children) child->mParent = nullptr;
    children.clear();
    // The base comes last: the container's own filter and listeners go only after the children.
    DisplayObject::onDispose();
}

} // namespace vantrel
