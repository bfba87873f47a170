#pragma once

#include <memory>
#include <vector>

namespace vantrel {

class Graphic;

// The children list that a Graphics draws into: the geometry nodes, drawn from index 0 up.
// It offers the container operations Graphics needs under the display container's names, so
// that Graphics can be pointed at a Shape once geometry nodes are display objects.
class GraphicsContainer {
public:
    GraphicsContainer() = default;
    GraphicsContainer(const GraphicsContainer&) = delete;
    GraphicsContainer& operator=(const GraphicsContainer&) = delete;
    ~GraphicsContainer();

    // Puts the child on top (moving it there when it is already a child).
    void addChild(std::shared_ptr<Graphic> child);
    // Nothing happens when `child` is not a child.
    void removeChild(const std::shared_ptr<Graphic>& child, bool dispose = false);
    // Throws std::out_of_range "Invalid child index".
    std::shared_ptr<Graphic> removeChildAt(int index, bool dispose = false);
    std::shared_ptr<Graphic> getChildAt(int index) const;
    int numChildren() const { return static_cast<int>(mChildren.size()); }

private:
    std::vector<std::shared_ptr<Graphic>> mChildren;
};

} // namespace vantrel
