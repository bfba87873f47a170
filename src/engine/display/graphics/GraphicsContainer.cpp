/*
 * Keeps an ordered list of shared geometry nodes in which position is drawing order. Adding and
 * removing touch only the list; a node is disposed only when the caller asks for it at removal.
 */
#include "engine/display/graphics/GraphicsContainer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/display/graphics/Graphic.h"

namespace vantrel {

GraphicsContainer::~GraphicsContainer() = default;

void GraphicsContainer::addChild(std::shared_ptr<Graphic> child) {
    if (!child) throw std::invalid_argument("GraphicsContainer: child is null");
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    // Taking out the old entry first keeps a node in the list only once: with A, B, C, adding A
    // again gives B, C, A.
    if (it != mChildren.end()) mChildren.erase(it);
    mChildren.push_back(std::move(child));
}

void GraphicsContainer::removeChild(const std::shared_ptr<Graphic>& child, bool dispose) {
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it == mChildren.end()) return;
    // This copy keeps the node alive once the list has let go of it, so dispose() still has an
    // object to work on.
    std::shared_ptr<Graphic> removed = *it;
    mChildren.erase(it);
    if (dispose) removed->dispose();
}

std::shared_ptr<Graphic> GraphicsContainer::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) throw std::out_of_range("Invalid child index");
    std::shared_ptr<Graphic> removed = mChildren[static_cast<size_t>(index)];
    mChildren.erase(mChildren.begin() + index);
    if (dispose) removed->dispose();
    return removed;
}

std::shared_ptr<Graphic> GraphicsContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) throw std::out_of_range("Invalid child index");
    return mChildren[static_cast<size_t>(index)];
}

} // namespace vantrel
