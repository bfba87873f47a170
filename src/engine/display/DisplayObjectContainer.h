#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace vantrel {

// A display object that holds an ordered list of children (Part 1.108). Index 0 is drawn first.
//
// Adding sends "added" (bubbling) and, on the stage, "addedToStage"; removing sends "removed"
// (bubbling) and, on the stage, "removedFromStage" while the child is still attached. Re-adding a
// child of this container only moves it. Abstract: use Sprite.
class DisplayObjectContainer : public DisplayObject {
public:
    using DisplayObject::getBounds;
    using ChildList = std::vector<std::shared_ptr<DisplayObject>>;

    // Adds (or only moves) the child; returns it, typed as given.
    template <class T, std::enable_if_t<std::is_base_of_v<DisplayObject, T>, int> = 0>
    std::shared_ptr<T> addChild(std::shared_ptr<T> child) {
        addChildAt(child, numChildren());
        return child;
    }
    // Inserts the child at index, or only moves it when it is a child already (no events then).
    // RangeError "Invalid child index" unless 0 <= index <= numChildren.
    virtual std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);

    // Removes the child when it is one (otherwise nothing); returns it.
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* child, bool dispose = false);
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child, bool dispose = false) {
        return removeChild(child.get(), dispose);
    }
    // RangeError "Invalid child index" unless 0 <= index < numChildren.
    virtual std::shared_ptr<DisplayObject> removeChildAt(int index, bool dispose = false);
    // From beginIndex to endIndex inclusive; a negative or too large endIndex means the last child.
    void removeChildren(int beginIndex = 0, int endIndex = -1, bool dispose = false);

    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    // The first child whose name equals name ("" finds the first unnamed child).
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    int getChildIndex(const DisplayObject* child) const;
    int getChildIndex(const std::shared_ptr<DisplayObject>& child) const { return getChildIndex(child.get()); }
    // Moves a child without events; ArgumentError "Not a child of this container".
    void setChildIndex(const DisplayObject* child, int index);
    void setChildIndex(const std::shared_ptr<DisplayObject>& child, int index) { setChildIndex(child.get(), index); }
    void swapChildren(const DisplayObject* child1, const DisplayObject* child2);
    void swapChildren(const std::shared_ptr<DisplayObject>& child1, const std::shared_ptr<DisplayObject>& child2) {
        swapChildren(child1.get(), child2.get());
    }
    void swapChildrenAt(int index1, int index2);
    // Stable sort; compare returns a number (<= 0 keeps a before b).
    void sortChildren(const std::function<double(DisplayObject*, DisplayObject*)>& compare);
    // True when child is this container or a descendant.
    bool contains(const DisplayObject* child) const;
    bool contains(const std::shared_ptr<DisplayObject>& child) const { return contains(child.get()); }

    // Dispatches a non-bubbling event to this container and every listening descendant (collected
    // first). ArgumentError "Broadcast of bubbling events is prohibited".
    void broadcastEvent(Event* event);
    void broadcastEventWith(const std::string& type, std::any data = {});

    int numChildren() const { return static_cast<int>(mChildren.size()); }
    // Read-only view of the children (engine-internal use; do not keep across tree changes).
    const ChildList& children() const { return mChildren; }

    Rectangle& getBounds(const DisplayObject* targetSpace, Rectangle& result) const override;
    std::shared_ptr<DisplayObject> hitTest(const Point& localPoint, bool forTouch = false) override;
    void render(RenderSupport& support, double parentAlpha) override;

    // Engine-internal: appends every object of object's subtree that listens for eventType.
    virtual void getChildEventListeners(DisplayObject* object, const std::string& eventType,
                                        std::vector<std::shared_ptr<DisplayObject>>& listeners);

    DisplayObjectContainer* asContainer() override { return this; }

    ~DisplayObjectContainer() override;

protected:
    DisplayObjectContainer();
    // Disposes the children (last first) and lets them go, then the display object's part.
    void onDispose() override;

private:
    ChildList mChildren;
};

} // namespace vantrel
