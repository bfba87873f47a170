#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "engine/display/DisplayObjectContainer.h"

namespace vantrel {

class Sprite;

// The compiled contents of a flattened sprite: the quad batches that draw its whole subtree. The GPU
// issue provides them (QuadBatch::compile fills the list, each batch draws with renderCustom) and
// installs the factory with Sprite::setFlattenedContentsFactory. Without a factory a flattened sprite
// keeps drawing its children live.
class FlattenedContents {
public:
    virtual ~FlattenedContents() = default;
    // (Re)builds the batches from the sprite's subtree (QuadBatch.compile(sprite, list)).
    virtual void compile(Sprite& sprite) = 0;
    virtual int numBatches() const = 0;
    // Draws every batch in list order: renderCustom(support.mvpMatrix, alpha, blend), blend being the
    // batch's own mode or, for "auto", the support's present mode.
    virtual void render(RenderSupport& support, double alpha) = 0;
    // Disposes the batches.
    virtual void dispose() = 0;
};

// The general-purpose container (Part 1.109), with an optional clip rectangle and flattening.
class Sprite : public DisplayObjectContainer {
public:
    using DisplayObject::getBounds;
    using FlattenedContentsFactory = std::function<std::unique_ptr<FlattenedContents>()>;

    Sprite();
    ~Sprite() override;

    // Requests a compile at the next render and broadcasts "flatten" through the subtree.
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

    static void setFlattenedContentsFactory(FlattenedContentsFactory factory);

protected:
    void onDispose() override;

private:
    void disposeFlattenedContents();

    std::unique_ptr<FlattenedContents> mFlattenedContents;
    bool mFlattenRequested = false;
    std::optional<Rectangle> mClipRect;
};

} // namespace vantrel
