#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"

namespace vantrel {

class QuadBatch;

// The general-purpose container, with an optional clip rectangle and flattening.
class Sprite : public DisplayObjectContainer {
public:
    using DisplayObject::getBounds;

    Sprite();
    ~Sprite() override;

    // Requests a compile at the next render and broadcasts "flatten" through the subtree. A flattened
    // sprite draws its subtree as compiled into quad batches (QuadBatch::compile) and shows later changes
    // of its children only after another flatten() or unflatten().
    void flatten();
    // Clears the request and disposes the compiled contents.
    void unflatten();
    bool isFlattened() const;

    // The clip rectangle in the sprite's own coordinates, or null. The getter returns the sprite's own
    // rectangle (changes to it count); the setter copies.
    Rectangle* clipRect() { return mClipRect ? &*mClipRect : nullptr; }
    const Rectangle* clipRect() const { return mClipRect ? &*mClipRect : nullptr; }
    void setClipRect(const Rectangle* value);
    void setClipRect(const Rectangle& value) { setClipRect(&value); }
    void clearClipRect() { mClipRect.reset(); }
    // The clip rectangle's axis-aligned bounds in targetSpace; nullopt without a clip.
    std::optional<Rectangle> getClipRect(const DisplayObject* targetSpace) const;

    Rectangle& getBounds(const DisplayObject* targetSpace, Rectangle& result) const override;
    std::shared_ptr<DisplayObject> hitTest(const Point& localPoint, bool forTouch = false) override;
    void render(RenderSupport& support, double parentAlpha) override;

protected:
    void onDispose() override;

private:
    void disposeFlattenedContents();

    // The compiled batches while the sprite is flattened (null otherwise).
    std::unique_ptr<std::vector<std::shared_ptr<QuadBatch>>> mFlattenedContents;
    bool mFlattenRequested = false;
    std::optional<Rectangle> mClipRect;
};

} // namespace vantrel
