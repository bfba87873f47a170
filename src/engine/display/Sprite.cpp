/*
 * Draws a container's subtree either live, child by child, or from quad batches compiled once,
 * optionally cut to a clip rectangle. Flattening is lazy: flatten() only raises a flag, and the
 * next render that gets past the clip test compiles the batches, which later renders replay. The
 * clip rectangle stays in the sprite's own coordinates and is converted to the space that bounds
 * or rendering need.
 */
#include "engine/display/Sprite.h"

#include <algorithm>
#include <limits>

#include "engine/core/RenderSupport.h"
#include "engine/display/BlendMode.h"
#include "engine/display/QuadBatch.h"
#include "engine/display/Stage.h"
#include "engine/utils/MatrixUtil.h"
#include "engine/utils/RectangleUtil.h"

namespace vantrel {

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

void Sprite::flatten() {
    mFlattenRequested = true;
    broadcastEventWith(Event::FLATTEN);
}

void Sprite::unflatten() {
    mFlattenRequested = false;
    disposeFlattenedContents();
}

// A pending request counts too, so the first render after flatten() already takes the compiled
// path.
bool Sprite::isFlattened() const { return mFlattenedContents != nullptr || mFlattenRequested; }

void Sprite::disposeFlattenedContents() {
    if (mFlattenedContents) {
        for (auto& batch : *mFlattenedContents) batch->dispose();
        mFlattenedContents.reset();
    }
}

void Sprite::setClipRect(const Rectangle* value) {
    // Copying into the existing rectangle keeps pointers handed out by clipRect() valid.
    if (mClipRect && value) mClipRect->copyFrom(*value);
    else if (value) mClipRect = *value;
    else mClipRect.reset();
}

std::optional<Rectangle> Sprite::getClipRect(const DisplayObject* targetSpace) const {
    if (!mClipRect) return std::nullopt;
    Matrix m;
    getTransformationMatrix(targetSpace, m);
    constexpr double MAX = std::numeric_limits<double>::max();
    // The inverted limits let the first corner set all four values. All corners are needed because
    // rotation can make any of them extreme: a 100 by 50 clip at the origin, turned 90 degrees,
    // spans x -50 to 0 and y 0 to 100.
    double minX = MAX, maxX = -MAX, minY = MAX, maxY = -MAX;
    const Rectangle& r = *mClipRect;
    const double xs[4] = {r.left(), r.left(), r.right(), r.right()};
    const double ys[4] = {r.top(), r.bottom(), r.top(), r.bottom()};
    for (int i = 0; i < 4; ++i) {
        Point p = MatrixUtil::transformCoords(m, xs[i], ys[i]);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rectangle(minX, minY, maxX - minX, maxY - minY);
}

Rectangle& Sprite::getBounds(const DisplayObject* targetSpace, Rectangle& result) const {
    DisplayObjectContainer::getBounds(targetSpace, result);
    if (mClipRect) {
        Rectangle clip = *getClipRect(targetSpace);
        RectangleUtil::intersect(result, clip, result);
    }
    return result;
}

std::shared_ptr<DisplayObject> Sprite::hitTest(const Point& localPoint, bool forTouch) {
    // Both the point and the clip are in local coordinates, so no transform is needed.
    if (mClipRect && !mClipRect->containsPoint(localPoint)) return nullptr;
    return DisplayObjectContainer::hitTest(localPoint, forTouch);
}

void Sprite::render(RenderSupport& support, double parentAlpha) {
    if (mClipRect) {
        // The clip in stage coordinates (the stage is the top of the tree; off the stage, the top).
        Rectangle clip = *getClipRect(base());
        const Rectangle& inForce = support.pushClipRect(clip);
        if (inForce.isEmpty()) {
            // The early exit must pop as well, to keep pushes and pops paired. A requested compile
            // stays pending.
            support.popClipRect();
            return;
        }
    }

    if (isFlattened()) {
        if (!mFlattenedContents) mFlattenedContents = std::make_unique<std::vector<std::shared_ptr<QuadBatch>>>();
        if (mFlattenRequested) {
            QuadBatch::compile(*this, *mFlattenedContents);
            support.applyClipRect();
            mFlattenRequested = false;
        }
        // The sprite's own alpha is applied here because this branch bypasses the container's
        // render: 0.5 from the parent and 0.8 here give 0.4.
        const double alpha = parentAlpha * this->alpha();
        const int numBatches = static_cast<int>(mFlattenedContents->size());
        const Matrix& mvpMatrix = support.mvpMatrix();
        support.finishQuadBatch(); // what was batched before draws first
        support.raiseDrawCount(numBatches);
        for (int i = 0; i < numBatches; ++i) {
            QuadBatch& batch = *(*mFlattenedContents)[i];
            const std::string& blendMode =
                batch.blendMode() == BlendMode::AUTO ? support.blendMode() : batch.blendMode();
            batch.renderCustom(mvpMatrix, alpha, blendMode);
        }
    } else {
        DisplayObjectContainer::render(support, parentAlpha);
    }

    if (mClipRect) support.popClipRect();
}

void Sprite::onDispose() {
    // The batches are not children, so the sprite disposes them itself.
    disposeFlattenedContents();
    DisplayObjectContainer::onDispose();
}

} // namespace vantrel
