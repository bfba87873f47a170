#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/RenderTarget.h"
#include "engine/display/BlendMode.h"
#include "engine/geom/Matrix.h"
#include "engine/geom/Matrix3D.h"
#include "engine/geom/Point.h"
#include "engine/geom/Rectangle.h"

namespace vantrel::platform {
class Context3D;
class Program3D;
}

namespace vantrel {

class DisplayObject;
class Quad;
class QuadBatch;
class Texture;

// The render state that the display tree draws through: the model-view matrix stack,
// the projection, the current blend mode, the clip-rectangle stack turned into the GPU scissor
// rectangle, the render target and the draw count.
//
// Quads and images hand themselves to batchQuad, batchable quad batches to batchQuadBatch: the support
// collects them in a pool of quad batches and draws the current batch with one draw call whenever the
// next object cannot join it (another texture, smoothing, tint or blend mode, or the batch is full).
// The pool keeps its batches from frame to frame, so a steady frame allocates nothing.
class RenderSupport {
public:
    RenderSupport();
    virtual ~RenderSupport();
    RenderSupport(const RenderSupport&) = delete;
    RenderSupport& operator=(const RenderSupport&) = delete;

    virtual void dispose();

    // ---- matrices ----
    // Maps (x, y) to (-1, 1) and (x + width, y + height) to (1, -1); then applyClipRect.
    void setOrthographicProjection(double x, double y, double width, double height);
    void loadIdentity() { mModelViewMatrix.identity(); }
    // These prepend their step to the model-view matrix (it applies to local coordinates first).
    void translateMatrix(double dx, double dy);
    void rotateMatrix(double angle);
    void scaleMatrix(double sx, double sy);
    void prependMatrix(const Matrix& matrix);
    void transformMatrix(const DisplayObject& object);
    void pushMatrix();
    // Follows a matching pushMatrix; on an empty stack it does nothing.
    void popMatrix();
    void resetMatrix();
    // Model-view then projection; the same object every time.
    const Matrix& mvpMatrix();
    const Matrix3D& mvpMatrix3D();
    Matrix& modelViewMatrix() { return mModelViewMatrix; }
    Matrix& projectionMatrix() { return mProjectionMatrix; }
    // Copied in, then applyClipRect.
    void setProjectionMatrix(const Matrix& value);
    int matrixStackSize() const { return mMatrixStackSize; }

    // Prepends the object's transformationMatrix to matrix.
    static void transformMatrixForObject(Matrix& matrix, const DisplayObject& object);

    // ---- blend mode ----
    // "auto" is ignored: the present mode stays.
    void setBlendMode(const std::string& value) { setBlendMode(BlendMode::intern(value)); }
    // The same with a stored name (BlendMode::intern); the display tree's drawing uses this form.
    void setBlendMode(const std::string* interned) {
        if (interned != sAutoBlendMode) mBlendMode = interned;
    }
    const std::string& blendMode() const { return *mBlendMode; }
    const std::string* internedBlendMode() const { return mBlendMode; }
    void applyBlendMode(bool premultipliedAlpha);
    // The context's blend factors for a mode (needs a context; ArgumentError "Invalid blend mode").
    static void setBlendFactors(bool premultipliedAlpha, const std::string& blendMode = "normal");
    static void setDefaultBlendFactors(bool premultipliedAlpha) { setBlendFactors(premultipliedAlpha, "normal"); }

    // ---- render target ----
    const std::shared_ptr<RenderTarget>& renderTarget() const { return mRenderTarget; }
    // Stored; applyClipRect; then the context draws into the target (null: the back buffer).
    void setRenderTarget(std::shared_ptr<RenderTarget> target);

    // ---- clipping (stage coordinates) ----
    // Pushes the intersection with the rectangle below; returns the stored entry (the area in force).
    const Rectangle& pushClipRect(const Rectangle& rect);
    void popClipRect();
    // Pops every clip rectangle (and applies the unclipped state).
    void clearClipRects();
    // Flushes, then sets the context's scissor rectangle from the top of the clip stack.
    void applyClipRect();
    int clipRectStackSize() const { return mClipRectStackSize; }

    // ---- batching ----
    // Adds the quad (in the model-view matrix's space, with the current blend mode) to the current batch,
    // flushing it first when the quad's state cannot join. smoothing "" means none (an untextured quad).
    void batchQuad(const Quad& quad, double parentAlpha, const std::shared_ptr<Texture>& texture = nullptr,
                   const std::string& smoothing = {});
    void batchQuadBatch(const QuadBatch& quadBatch, double parentAlpha);
    // Draws the current batch (when it holds quads) with the projection and moves on to the next one.
    virtual void finishQuadBatch();
    // Between frames: when the pool holds at least 16 batches and more than twice as many as the last
    // frame used, the unused ones are disposed.
    void trimQuadBatches();
    // resetMatrix, trimQuadBatches, current batch 0, mode "normal", draw count 0.
    virtual void nextFrame();
    int numQuadBatches() const { return static_cast<int>(mQuadBatches.size()); }
    int currentQuadBatchID() const { return mCurrentQuadBatchID; }
    void raiseDrawCount(int value = 1) { mDrawCount += value; }
    int drawCount() const { return mDrawCount; }

    // ---- class-level GPU operations ----
    // The context's clear with the colour's components / 255, alpha, depth 1, stencil 0, full mask.
    // Does nothing without a context.
    static void clear(uint32_t rgb = 0, double alpha = 0.0);
    // Assembles two shader-assembly texts (vertex, fragment) and uploads them into resultProgram, or
    // into a new program on the engine's context; throws MissingContextError without one.
    static std::shared_ptr<platform::Program3D> assembleShader(const std::string& vertexShader,
                                                               const std::string& fragmentShader,
                                                               std::shared_ptr<platform::Program3D> resultProgram = nullptr);
    // The GPU context these operations use (the engine object sets it to its context).
    static void setContext(platform::Context3D* context);
    static platform::Context3D* context();
    // Texture lookup flags of the quad-batch programs, "<2d,clamp,linear,mipnone>" and so on.
    static std::string getTextureLookupFlags(const std::string& format, bool mipMapping, bool repeat = false,
                                             const std::string& smoothing = "bilinear");

private:
    Matrix mProjectionMatrix;
    Matrix mModelViewMatrix;
    Matrix mMvpMatrix;
    Matrix3D mMvpMatrix3D;
    std::vector<Matrix> mMatrixStack;
    int mMatrixStackSize = 0;
    int mDrawCount = 0;
    static inline const std::string* const sAutoBlendMode = BlendMode::intern(BlendMode::AUTO);
    static inline const std::string* const sNormalBlendMode = BlendMode::intern(BlendMode::NORMAL);
    const std::string* mBlendMode = sNormalBlendMode;
    std::shared_ptr<RenderTarget> mRenderTarget;
    std::vector<Rectangle> mClipRectStack;
    int mClipRectStackSize = 0;
    std::vector<std::shared_ptr<QuadBatch>> mQuadBatches;
    int mCurrentQuadBatchID = 0;
};

} // namespace vantrel
