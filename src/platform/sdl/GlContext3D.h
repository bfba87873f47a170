#pragma once
#include <GLES2/gl2.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Context3D.h"
#include "platform/ProgramConstants.h"

namespace vantrel::platform {

class GlResource;
class GlSharedProgram;
class GlTextureBase;
struct GlSamplerFlags;

// Context3D on OpenGL ES 2.0. The back buffer is the window's own framebuffer: the picture is drawn
// straight into the rectangle of the window that the host's placement gives (the GPU surface's place,
// letterboxed and scaled with the window), and present() only tells the host that a picture is there
// to show. Render-to-texture targets store their picture top row first: clip-space y = +1 is the
// top row, and textures are sampled with v = 0 at the top row (the vertex shader's y is scaled by a
// uniform after the translated main(): -1 into a texture, 1 into the window). Scissor rectangles and
// drawToBitmapData use a top-left origin on every target. A triangle whose corners run clockwise on
// the picture faces front.
//
// The GL context (SDL's) must be current whenever this object or its resources are used or
// destroyed; the host disposes the context before it lets the GL context go. Make it with
// std::make_shared: its resources refer back to it.
class GlContext3D final : public Context3D, public std::enable_shared_from_this<GlContext3D> {
public:
    // Called when the context is lost (simulateContextLoss) or disposed with recreate = true:
    // the host then delivers a new context on the surface.
    using LossHandler = std::function<void()>;
    // Where a back buffer of the given size lies in the window: its rectangle in framebuffer pixels
    // (top-left origin; larger or smaller than the back buffer when the window is scaled) and the
    // window framebuffer's size.
    struct WindowPlacement {
        PixelRect rect;
        int framebufferWidth = 0, framebufferHeight = 0;
    };
    using Placement = std::function<WindowPlacement(int backBufferWidth, int backBufferHeight)>;

    GlContext3D();
    ~GlContext3D() override;
    GlContext3D(const GlContext3D&) = delete;
    GlContext3D& operator=(const GlContext3D&) = delete;

    // The GL renderer, or "Disposed".
    std::string driverInfo() const override;
    bool enableErrorChecking() const override { return mErrorChecking; }
    // On: every call checks GL's error state and throws std::runtime_error on an error.
    void setEnableErrorChecking(bool on) override { mErrorChecking = on; }

    // antiAlias and wantsBestResolution are accepted and ignored.
    void configureBackBuffer(int width, int height, int antiAlias, bool enableDepthAndStencil,
                             bool wantsBestResolution = false) override;
    int backBufferWidth() const override { return mBackBufferWidth; }
    int backBufferHeight() const override { return mBackBufferHeight; }
    // Clears the render target within the scissor rectangle (the back buffer: only its rectangle of the
    // window). mask: 1 colour, 2 depth, 4 stencil; depth and stencil only where they were asked for.
    void clear(double red = 0, double green = 0, double blue = 0, double alpha = 1, double depth = 1,
               uint32_t stencil = 0, uint32_t mask = 0xFFFFFFFF) override;
    // Marks the back buffer's picture as one to show (see takePresented); the picture stays until the
    // window's next frame.
    void present() override;
    // Reads the back buffer's rectangle of the window; a window scaled to another size is read at the
    // nearest pixels; what lies outside the window reads as transparent black.
    void drawToBitmapData(BitmapData& destination) override;

    void setDepthTest(bool depthMask, CompareMode passCompareMode) override;
    void setCulling(TriangleFace face) override;
    void setBlendFactors(BlendFactor source, BlendFactor destination) override;
    void setScissorRectangle(std::optional<PixelRect> rect) override;

    std::shared_ptr<Program3D> createProgram() override;
    std::shared_ptr<VertexBuffer3D> createVertexBuffer(int numVertices, int data32PerVertex) override;
    std::shared_ptr<IndexBuffer3D> createIndexBuffer(int numIndices) override;
    std::shared_ptr<Texture3D> createTexture(int width, int height, TextureFormat format,
                                             bool optimizeForRenderToTexture, int streamingLevels = 0) override;
    std::shared_ptr<RectangleTexture3D> createRectangleTexture(int width, int height, TextureFormat format,
                                                               bool optimizeForRenderToTexture) override;

    void setProgram(Program3D* program) override;
    using Context3D::setProgramConstantsFromVector;
    void setProgramConstantsFromVector(ProgramType type, int firstRegister, const float* data,
                                       int numRegisters) override;
    void setProgramConstantsFromMatrix(ProgramType type, int firstRegister, const float* matrix16,
                                       bool transposedMatrix = false) override;
    void setVertexBufferAt(int index, VertexBuffer3D* buffer, int bufferOffset = 0,
                           VertexFormat format = VertexFormat::Float4) override;
    void setTextureAt(int sampler, TextureBase3D* texture) override;
    // surfaceSelector must be 0; antiAlias is ignored.
    void setRenderToTexture(TextureBase3D* texture, bool enableDepthAndStencil = false, int antiAlias = 0,
                            int surfaceSelector = 0) override;
    void setRenderToBackBuffer() override;
    void drawTriangles(IndexBuffer3D* indexBuffer, int firstIndex = 0, int numTriangles = -1) override;

    // Frees every GL object of the context and its resources; with recreate the loss handler runs.
    void dispose(bool recreate = true) override;

    // Host side.
    void setLossHandler(LossHandler handler) { mLossHandler = std::move(handler); }
    // Where the back buffer lies in the window (without one: the bottom-left corner of a framebuffer
    // of the back buffer's size). Read whenever the state is set again.
    void setWindowPlacement(Placement placement) {
        mPlacement = std::move(placement);
        mStateDirty = true;
    }
    // Plays a device loss: every GL object is freed, driverInfo() becomes "Disposed" and the loss
    // handler runs (the host then delivers a new context, as after a real loss).
    void simulateContextLoss();
    bool isDisposed() const override { return mDisposed; }
    // Whether present() was called since the last call of this (the host asks once a frame).
    bool takePresented() { return std::exchange(mPresented, false); }
    // Someone else changed GL state (framebuffer, viewport, blending ...): set it all again before
    // the next clear or draw.
    void markGlStateDirty() { mStateDirty = true; }

    // The GL program for this GLSL: the one already made for the same text when it is still in
    // use, else a new one with both shaders compiled (throws std::runtime_error with the reason).
    std::shared_ptr<GlSharedProgram> sharedProgram(const std::string& vertexGlsl, const std::string& fragmentGlsl,
                                                   const std::array<GlSamplerFlags, 8>& samplerFlags);
    void noteProgramLinked() { ++mProgramsLinked; }
    // How many GL program objects this context has linked (each shared program is linked once).
    int glProgramsLinked() const { return mProgramsLinked; }
    // How many shared GL programs are in use now.
    int liveGlPrograms() const;
    // Bytes handed to GL by buffer and texture uploads since the context was made (for measuring).
    void noteBytesUploaded(size_t bytes) { mBytesUploaded += bytes; }
    uint64_t bytesUploaded() const { return mBytesUploaded; }

private:
    struct VertexBinding {
        std::weak_ptr<GlResource> buffer;
        int offset = 0;
        VertexFormat format = VertexFormat::Float4;
    };

    void checkUsable() const;
    void checkTarget() const;
    void checkGl(const char* what) const;
    template <class T> T& own(GlResource* resource) const;
    template <class T> std::shared_ptr<T> track(std::shared_ptr<T> resource);
    GlTextureBase* renderTarget() const;
    // Binds the render target and sets viewport, scissor, blending, depth and culling when dirty.
    void applyState();
    WindowPlacement placement() const;
    void releaseAll();

    std::string mRenderer;
    bool mDisposed = false;
    bool mErrorChecking = false;
    bool mStateDirty = true;
    LossHandler mLossHandler;
    std::vector<std::weak_ptr<GlResource>> mResources;
    std::unordered_map<std::string, std::weak_ptr<GlSharedProgram>> mSharedPrograms;
    int mProgramsLinked = 0;
    uint64_t mBytesUploaded = 0;

    int mBackBufferWidth = 0, mBackBufferHeight = 0;
    bool mBackBufferDepth = false;
    bool mPresented = false;
    Placement mPlacement;
    // 1 while drawing into the window, -1 into a texture (the vertex shader's y scale).
    float mYDirection = 1;

    BlendFactor mBlendSource = BlendFactor::One, mBlendDestination = BlendFactor::Zero;
    bool mDepthMask = true;
    CompareMode mDepthCompare = CompareMode::Less;
    TriangleFace mCulling = TriangleFace::None;
    std::optional<PixelRect> mScissor;
    std::weak_ptr<GlResource> mRenderTarget;
    bool mRenderTargetDepth = false;
    std::weak_ptr<GlResource> mProgram;
    std::array<std::weak_ptr<GlResource>, 8> mTextures;
    std::array<VertexBinding, 8> mVertexBuffers;
    ProgramConstants mConstants;
};

} // namespace vantrel::platform
