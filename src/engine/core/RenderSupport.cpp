/*
 * Carries the matrices, clip rectangles, blend mode and target of a drawing pass and turns them
 * into calls on the GPU context. Drawing objects change the model-view matrix between a push and a
 * pop and add quads to the current batch, which takes them with that matrix applied. A quad that
 * cannot join, or a new clip, projection or target, leads to finishQuadBatch, which draws the
 * batch and moves on in the pool. Calling nextFrame between frames starts the pool from its first
 * batch again. The installed context is one pointer shared by all instances.
 */
#include "engine/core/RenderSupport.h"

#include "engine/core/Engine.h"
#include "engine/errors/MissingContextError.h"
#include "engine/shaders/ShaderAssembler.h"

#include <algorithm>
#include <cmath>

#include "engine/display/BlendMode.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Quad.h"
#include "engine/display/QuadBatch.h"
#include "engine/textures/Texture.h"
#include "engine/utils/Color.h"
#include "engine/utils/MatrixUtil.h"
#include "engine/utils/RectangleUtil.h"
#include "platform/Context3D.h"

namespace vantrel {

namespace {
// Not owned: whoever installs a context has to keep it alive until another one, or null, is set.
// Null makes context() ask the engine.
platform::Context3D* sContext = nullptr;
} // namespace

// The pool needs its first batch before the body runs: setting the projection reaches
// finishQuadBatch through applyClipRect, and that indexes the pool at once.
RenderSupport::RenderSupport() : mQuadBatches{std::make_shared<QuadBatch>()} {
    setOrthographicProjection(0, 0, 400, 300);
}

RenderSupport::~RenderSupport() = default;

void RenderSupport::dispose() {
    // The disposed batches stay in the pool, so the current index still points at an entry.
    for (auto& batch : mQuadBatches) batch->dispose();
}

// ---- matrices -------------------------------------------------------------------------------

void RenderSupport::setOrthographicProjection(double x, double y, double width, double height) {
    // With the constructor's 0, 0, 400, 300, x becomes x * 2/400 - 1, so 0 gives -1 and 400 gives
    // 1; y becomes 1 - y * 2/300, so 0 gives 1 and 300 gives -1. Width and height are divisors and
    // must not be zero.
    mProjectionMatrix.setTo(2.0 / width, 0, 0, -2.0 / height, -(2 * x + width) / width, (2 * y + height) / height);
    applyClipRect();
}

void RenderSupport::translateMatrix(double dx, double dy) { MatrixUtil::prependTranslation(mModelViewMatrix, dx, dy); }
void RenderSupport::rotateMatrix(double angle) { MatrixUtil::prependRotation(mModelViewMatrix, angle); }
void RenderSupport::scaleMatrix(double sx, double sy) { MatrixUtil::prependScale(mModelViewMatrix, sx, sy); }
void RenderSupport::prependMatrix(const Matrix& matrix) { MatrixUtil::prependMatrix(mModelViewMatrix, matrix); }

void RenderSupport::transformMatrix(const DisplayObject& object) {
    MatrixUtil::prependMatrix(mModelViewMatrix, object.transformationMatrix());
}

void RenderSupport::transformMatrixForObject(Matrix& matrix, const DisplayObject& object) {
    MatrixUtil::prependMatrix(matrix, object.transformationMatrix());
}

void RenderSupport::pushMatrix() {
    // Popping lowers only the counter, so the vector keeps its deepest size and later pushes reuse
    // the entries. At depth 2 with two entries a third is added; after a pop, the next push finds
    // it there.
    if (static_cast<int>(mMatrixStack.size()) < mMatrixStackSize + 1) mMatrixStack.emplace_back();
    mMatrixStack[mMatrixStackSize++].copyFrom(mModelViewMatrix);
}

void RenderSupport::popMatrix() {
    if (mMatrixStackSize == 0) return;
    mModelViewMatrix.copyFrom(mMatrixStack[--mMatrixStackSize]);
}

void RenderSupport::resetMatrix() {
    mMatrixStackSize = 0;
    loadIdentity();
}

const Matrix& RenderSupport::mvpMatrix() {
    // Recomputed at each call, since modelViewMatrix() and projectionMatrix() hand out references
    // that callers can change unnoticed. The next call overwrites the returned matrix, so copy it
    // to keep it.
    mMvpMatrix.copyFrom(mModelViewMatrix);
    mMvpMatrix.concat(mProjectionMatrix);
    return mMvpMatrix;
}

const Matrix3D& RenderSupport::mvpMatrix3D() { return MatrixUtil::convertTo3D(mvpMatrix(), mMvpMatrix3D); }

void RenderSupport::setProjectionMatrix(const Matrix& value) {
    mProjectionMatrix.copyFrom(value);
    applyClipRect();
}

// ---- blend mode -----------------------------------------------------------------------------

void RenderSupport::applyBlendMode(bool premultipliedAlpha) { setBlendFactors(premultipliedAlpha, *mBlendMode); }

void RenderSupport::setBlendFactors(bool premultipliedAlpha, const std::string& blendMode) {
    // The lookup comes before the context check, so an unknown mode throws even when there is no
    // context.
    const BlendMode::Factors& factors = BlendMode::getBlendFactors(blendMode, premultipliedAlpha);
    if (auto* ctx = context())
        ctx->setBlendFactors(BlendMode::toPlatformFactor(factors.first), BlendMode::toPlatformFactor(factors.second));
}

// ---- render target --------------------------------------------------------------------------

void RenderSupport::setRenderTarget(std::shared_ptr<RenderTarget> target) {
    // The order matters: applyClipRect draws the pending quads while the context still points at
    // the old target, but computes the new scissor rectangle from the new target's size, which it
    // reads from this member.
    mRenderTarget = std::move(target);
    applyClipRect();
    platform::Context3D* ctx = context();
    if (!ctx) return;
    if (mRenderTarget) ctx->setRenderToTexture(mRenderTarget->renderTargetBase(), false, 0, 0);
    else ctx->setRenderToBackBuffer();
}

// ---- clipping -------------------------------------------------------------------------------

const Rectangle& RenderSupport::pushClipRect(const Rectangle& rect) {
    if (static_cast<int>(mClipRectStack.size()) < mClipRectStackSize + 1) mClipRectStack.emplace_back();
    // Taken only after the vector has grown, because growth moves the entries. For the same reason
    // the returned reference holds only until a later push.
    Rectangle& entry = mClipRectStack[mClipRectStackSize];
    entry.copyFrom(rect);
    // The entry below is already cut to all those beneath it, so one intersection is enough: 50 to
    // 150 pushed onto 0 to 100 leaves 50 to 100.
    if (mClipRectStackSize > 0) RectangleUtil::intersect(entry, mClipRectStack[mClipRectStackSize - 1], entry);
    ++mClipRectStackSize;
    applyClipRect();
    return mClipRectStack[mClipRectStackSize - 1];
}

void RenderSupport::popClipRect() {
    if (mClipRectStackSize > 0) {
        --mClipRectStackSize;
        applyClipRect();
    }
}

void RenderSupport::clearClipRects() {
    // Leaving early avoids a flush, and so an extra draw call, when nothing is clipped.
    if (mClipRectStackSize == 0) return;
    mClipRectStackSize = 0;
    applyClipRect();
}

void RenderSupport::applyClipRect() {
    // Quads collected so far belong to the old clip area and must be drawn before the scissor
    // rectangle changes.
    finishQuadBatch();
    platform::Context3D* ctx = context();
    if (!ctx) return;
    if (mClipRectStackSize == 0) {
        ctx->setScissorRectangle(std::nullopt);
        return;
    }
    const Rectangle& rect = mClipRectStack[mClipRectStackSize - 1];
    int width, height;
    if (mRenderTarget) {
        width = static_cast<int>(mRenderTarget->renderTargetNativeWidth());
        height = static_cast<int>(mRenderTarget->renderTargetNativeHeight());
    } else {
        width = ctx->backBufferWidth();
        height = ctx->backBufferHeight();
    }
    // The corners go through the projection to the range -1 to 1 and from there to pixels, with y
    // flipped because pixel rows count downwards. With a 400 by 300 projection and an 800 by 600
    // buffer, x = 100 gives -0.5 and then pixel 200; y = 75 gives 0.5 and then pixel 150.
    Point topLeft = MatrixUtil::transformCoords(mProjectionMatrix, rect.x, rect.y);
    Point bottomRight = MatrixUtil::transformCoords(mProjectionMatrix, rect.right(), rect.bottom());
    Rectangle clip;
    clip.x = (topLeft.x * 0.5 + 0.5) * width;
    clip.y = (0.5 - topLeft.y * 0.5) * height;
    clip.setRight((bottomRight.x * 0.5 + 0.5) * width);
    clip.setBottom((0.5 - bottomRight.y * 0.5) * height);
    Rectangle buffer(0, 0, width, height);
    Rectangle scissor;
    RectangleUtil::intersect(clip, buffer, scissor);
    // An area that is empty or thinner than a pixel becomes the single pixel at the origin, so the
    // context never gets an empty rectangle.
    if (scissor.width < 1 || scissor.height < 1) scissor.setTo(0, 0, 1, 1);
    // Whole pixels: the edges are rounded to the nearest pixel, so rounding errors of the projection
    // do not cost a row or column.
    const int left = static_cast<int>(std::lround(scissor.x));
    const int top = static_cast<int>(std::lround(scissor.y));
    // The far edge stays at least one pixel beyond the near one. Edges at 10.4 and 20.6 become 10
    // and 21, a width of 11.
    const int right = std::max(left + 1, static_cast<int>(std::lround(scissor.right())));
    const int bottom = std::max(top + 1, static_cast<int>(std::lround(scissor.bottom())));
    ctx->setScissorRectangle(platform::PixelRect{left, top, right - left, bottom - top});
}

// ---- drawing --------------------------------------------------------------------------------

void RenderSupport::batchQuad(const Quad& quad, double parentAlpha, const std::shared_ptr<Texture>& texture,
                              const std::string& smoothing) {
    // The last argument is the number of quads about to join, which lets the batch report that it
    // is full.
    if (mQuadBatches[mCurrentQuadBatchID]->isStateChange(quad.tinted(), parentAlpha, texture.get(), smoothing,
                                                         *mBlendMode, 1))
        finishQuadBatch();
    // The pool is indexed again because a flush may have moved the current index. Passing the
    // matrix along lets quads with different transformations share one draw call.
    mQuadBatches[mCurrentQuadBatchID]->addQuad(quad, parentAlpha, texture, smoothing, &mModelViewMatrix, *mBlendMode);
}

void RenderSupport::batchQuadBatch(const QuadBatch& quadBatch, double parentAlpha) {
    if (mQuadBatches[mCurrentQuadBatchID]->isStateChange(quadBatch.tinted(), parentAlpha, quadBatch.texture().get(),
                                                         quadBatch.smoothing(), *mBlendMode, quadBatch.numQuads()))
        finishQuadBatch();
    mQuadBatches[mCurrentQuadBatchID]->addQuadBatch(quadBatch, parentAlpha, &mModelViewMatrix, *mBlendMode);
}

void RenderSupport::finishQuadBatch() {
    QuadBatch& current = *mQuadBatches[mCurrentQuadBatchID];
    // An empty batch costs no draw call and does not advance the index, so state changes may flush
    // as often as they like.
    if (current.numQuads() == 0) return;
    // The vertices are in the space the model-view matrices produced: only the projection remains.
    current.renderCustom(mProjectionMatrix, 1.0, {});
    current.reset();
    ++mCurrentQuadBatchID;
    ++mDrawCount;
    // Keeps the rule that the current index always names an existing batch, which the batching
    // methods rely on without a check.
    if (static_cast<int>(mQuadBatches.size()) <= mCurrentQuadBatchID) mQuadBatches.push_back(std::make_shared<QuadBatch>());
}

void RenderSupport::trimQuadBatches() {
    const int numUsedBatches = mCurrentQuadBatchID + 1;
    const int numTotalBatches = static_cast<int>(mQuadBatches.size());
    // With 20 batches and index 4, five count as used: 20 is more than 10, so 15 go and 5 stay.
    // With ten used, 20 is not more than 20 and the pool is left alone.
    if (numTotalBatches >= 16 && numTotalBatches > 2 * numUsedBatches) {
        for (int i = numTotalBatches - numUsedBatches; i > 0; --i) {
            mQuadBatches.back()->dispose();
            mQuadBatches.pop_back();
        }
    }
}

void RenderSupport::nextFrame() {
    resetMatrix();
    // Has to run before the index returns to 0, since the index tells how many batches the last
    // frame used.
    trimQuadBatches();
    mCurrentQuadBatchID = 0;
    mBlendMode = sNormalBlendMode;
    mDrawCount = 0;
}

// ---- class-level ----------------------------------------------------------------------------

void RenderSupport::clear(uint32_t rgb, double alpha) {
    platform::Context3D* ctx = context();
    if (!ctx) return;
    ctx->clear(Color::getRed(rgb) / 255.0, Color::getGreen(rgb) / 255.0, Color::getBlue(rgb) / 255.0, alpha,
                    1.0, 0, 0xFFFFFFFF);
}

void RenderSupport::setContext(platform::Context3D* context) { sContext = context; }
// The engine's current context, unless a caller installed one of its own (a context that no engine
// object owns, as in tests of the render state).
platform::Context3D* RenderSupport::context() { return sContext ? sContext : Engine::context(); }

std::string RenderSupport::getTextureLookupFlags(const std::string& format, bool mipMapping, bool repeat,
                                                 const std::string& smoothing) {
    // A "compressed" texture with mipmaps, no repeat and smoothing "trilinear" gives
    // "<2d,clamp,dxt1,linear,miplinear>". Other formats add no format flag.
    std::string flags = "<2d";
    flags += repeat ? ",repeat" : ",clamp";
    if (format == "compressed") flags += ",dxt1";
    else if (format == "compressedAlpha") flags += ",dxt5";
    flags += smoothing == "none" ? ",nearest" : ",linear";
    if (!mipMapping) flags += ",mipnone";
    else if (smoothing == "none" || smoothing == "bilinear") flags += ",mipnearest";
    else flags += ",miplinear";
    return flags + ">";
}

std::shared_ptr<platform::Program3D> RenderSupport::assembleShader(const std::string& vertexShader,
                                                                  const std::string& fragmentShader,
                                                                  std::shared_ptr<platform::Program3D> resultProgram) {
    static ShaderAssembler sAssembler;
    if (!resultProgram) {
        // A new program comes from the engine's context, even when setContext installed another
        // one. A program passed in needs no context here.
        platform::Context3D* ctx = Engine::context();
        if (!ctx) throw MissingContextError();
        resultProgram = ctx->createProgram();
    }
    // Both texts are assembled before the upload, so an exception from either leaves the program
    // as it was.
    auto vertexBytes = sAssembler.assemble(ShaderAssembler::VERTEX, vertexShader);
    auto fragmentBytes = sAssembler.assemble(ShaderAssembler::FRAGMENT, fragmentShader);
    resultProgram->upload(vertexBytes, fragmentBytes);
    return resultProgram;
}

} // namespace vantrel
