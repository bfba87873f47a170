/*
 * Renders display objects into a GPU texture in passes: a pass picks the target, clears it, copies
 * earlier content in if there is any to keep, runs the drawing and hands the target back. A draw
 * call opens a pass for one object, or joins the one that drawBundled holds open, which mDrawing
 * signals. In persistent mode two equal layers change roles as each pass starts, so one can be
 * read while the other is written.
 */
#include "engine/textures/RenderTexture.h"

#include "engine/core/RenderSupport.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Image.h"
#include "engine/errors/Errors.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/TextureSmoothing.h"

namespace vantrel {

namespace {

std::shared_ptr<Texture> makeLayer(int width, int height, double scale) {
    auto texture = Texture::empty(width, height, RenderTexture::PMA, false, true, scale, "bgra");
    // After a lost context the content is gone: the texture comes back transparent.
    ConcreteTexture* root = texture->root();
    root->setOnRestore([root] { root->clear(); });
    return texture;
}

Rectangle sClipRect;

} // namespace

RenderTexture::RenderTexture(int width, int height, bool persistent, double scale)
    : SubTexture(makeLayer(width, height, scale), Rectangle(0, 0, width, height), true),
      mSupport(std::make_unique<RenderSupport>()) {
    mActiveTexture = parent();
    // Drawing covers the whole root texture, of which this texture's region is the top-left part.
    const ConcreteTexture* activeRoot = mActiveTexture->root();
    // Both layers have the same size, so one projection serves whichever is active. If a 100x60
    // texture at scale 1 was padded to 128x64, the projection spans 128x64 and point (100, 60)
    // falls on the corner of the visible region.
    mSupport->setOrthographicProjection(0, 0, activeRoot->width(), activeRoot->height());
    if (persistent) {
        mBufferTexture = makeLayer(width, height, scale);
        mHelperImage = std::make_shared<Image>(mBufferTexture);
        mHelperImage->setSmoothing(TextureSmoothing::NONE);
    }
}

RenderTexture::~RenderTexture() = default;

platform::TextureBase3D* RenderTexture::base() const { return mActiveTexture->base(); }

ConcreteTexture* RenderTexture::root() const { return mActiveTexture->root(); }

void RenderTexture::draw(DisplayObject* object, const Matrix* matrix, double alpha, int antiAliasing) {
    if (!object) return;
    if (mDrawing) {
        renderObject(*object, matrix, alpha);
        return;
    }
    // Stays outside the try: beginPass closes the pass itself when it fails, and a second endPass
    // would pop one clip rectangle too many.
    beginPass();
    try {
        mDrawing = true;
        renderObject(*object, matrix, alpha);
    } catch (...) {
        endPass();
        throw;
    }
    endPass();
}

void RenderTexture::drawBundled(const std::function<void()>& drawingBlock, int antiAliasing) {
    beginPass();
    try {
        mDrawing = true;
        if (drawingBlock) drawingBlock();
    } catch (...) {
        endPass();
        throw;
    }
    endPass();
}

void RenderTexture::renderObject(DisplayObject& object, const Matrix* matrix, double alpha) {
    // Starts from identity, so that in a bundled pass no object inherits the placement of the one
    // before.
    mSupport->loadIdentity();
    mSupport->setBlendMode(object.blendMode());
    if (matrix) mSupport->prependMatrix(*matrix);
    else mSupport->transformMatrix(object);
    object.render(*mSupport, alpha);
}

void RenderTexture::beginPass() {
    if (!RenderSupport::context()) throw MissingContextError();
    if (isPersistent()) {
        // With A active and B as buffer, B becomes the target and the helper image shows A, the
        // latest content. The context check comes first, so a call without a context leaves the
        // roles alone.
        std::swap(mActiveTexture, mBufferTexture);
        mHelperImage->setTexture(mBufferTexture);
    }
    sClipRect.setTo(0, 0, mActiveTexture->width(), mActiveTexture->height());
    mSupport->pushClipRect(sClipRect);
    try {
        mSupport->setRenderTarget(mActiveTexture);
        RenderSupport::clear();
        // The previous content goes in first; the first pass has none.
        if (isPersistent() && mBufferReady) mHelperImage->render(*mSupport, 1.0);
        else mBufferReady = true;
    } catch (...) {
        endPass();
        throw;
    }
}

void RenderTexture::endPass() {
    mDrawing = false;
    // The batch is finished while the texture is still the target, so that its last quads land
    // there.
    mSupport->finishQuadBatch();
    mSupport->nextFrame();
    mSupport->setRenderTarget(nullptr);
    mSupport->popClipRect();
}

void RenderTexture::clear() {
    if (!RenderSupport::context()) throw MissingContextError();
    mSupport->setRenderTarget(mActiveTexture);
    RenderSupport::clear();
    mSupport->setRenderTarget(nullptr);
}

void RenderTexture::dispose() {
    mSupport->dispose();
    mActiveTexture->dispose();
    if (isPersistent()) {
        mBufferTexture->dispose();
        mHelperImage->dispose();
    }
    SubTexture::dispose();
}

} // namespace vantrel
