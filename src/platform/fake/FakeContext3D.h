#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Context3D.h"
#include "platform/ProgramConstants.h"

namespace vantrel::platform {

class FakeResource;

// A GPU context that draws nothing and records every call as a readable line in `calls`, e.g.
// "configureBackBuffer(1024,768,1,false,false)", "clear(0,0,0,1,1,0,0xffffffff)",
// "setTextureAt(0,texture4)", "drawTriangles(indexBuffer3,0,2)"; resources record theirs as
// "<name>.<call>" ("texture4.uploadFromBitmapData(256x256,0)"). It refuses what the real context
// refuses (same checks and messages). Make it with std::make_shared: its resources refer back to it.
class FakeContext3D final : public Context3D, public std::enable_shared_from_this<FakeContext3D> {
public:
    FakeContext3D() = default;

    std::string driverInfo() const override { return mDisposed ? "Disposed" : "Fake"; }
    bool enableErrorChecking() const override { return mErrorChecking; }
    void setEnableErrorChecking(bool on) override;

    void configureBackBuffer(int width, int height, int antiAlias, bool enableDepthAndStencil,
                             bool wantsBestResolution = false) override;
    int backBufferWidth() const override { return mBackBufferWidth; }
    int backBufferHeight() const override { return mBackBufferHeight; }
    void clear(double red = 0, double green = 0, double blue = 0, double alpha = 1, double depth = 1,
               uint32_t stencil = 0, uint32_t mask = 0xFFFFFFFF) override;
    void present() override;
    // Fills the part of the destination that the back buffer covers with the last clear colour.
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
    void setRenderToTexture(TextureBase3D* texture, bool enableDepthAndStencil = false, int antiAlias = 0,
                            int surfaceSelector = 0) override;
    void setRenderToBackBuffer() override;
    void drawTriangles(IndexBuffer3D* indexBuffer, int firstIndex = 0, int numTriangles = -1) override;

    void dispose(bool recreate = true) override;

    // Test side.
    // The context is lost: driverInfo() becomes "Disposed" and every use but dispose() throws.
    void loseContext();
    bool isDisposed() const override { return mDisposed; }
    // Every accepted call, in order, while `recording` (the state below is kept either way: a test
    // that reads only the state may switch recording off, and a long run then costs far less).
    std::vector<std::string> calls;
    bool recording = true;
    // Number of calls that start with prefix ("drawTriangles(").
    int countCalls(const std::string& prefix) const;

    // State as the calls left it.
    int antiAlias = 0;
    bool depthAndStencil = false;
    std::optional<std::array<double, 4>> lastClearColor; // red, green, blue, alpha
    int presentCount = 0;
    int drawCount = 0;
    std::optional<PixelRect> scissorRectangle;
    BlendFactor blendSource = BlendFactor::One, blendDestination = BlendFactor::Zero;
    TriangleFace culling = TriangleFace::None;
    bool depthMask = true;
    CompareMode depthCompare = CompareMode::Less;
    const ProgramConstants& constants() const { return mConstants; }
    // The program, textures and render target in use (null when none).
    FakeResource* program() const;
    FakeResource* textureAt(int sampler) const;
    FakeResource* renderTarget() const;
    struct VertexBinding {
        std::weak_ptr<FakeResource> buffer;
        int offset = 0;
        VertexFormat format = VertexFormat::Float4;
    };
    const VertexBinding& vertexBufferAt(int index) const;

private:
    // Appends the call's line, made only when recording.
    template <class Line>
    void note(Line&& line) {
        if (recording) calls.push_back(line());
    }
    void checkUsable() const;
    // The fake resource behind an interface pointer of this context; throws for another context's.
    FakeResource& own(FakeResource* resource) const;
    std::string nextName(const char* kind);

    bool mDisposed = false;
    bool mErrorChecking = false;
    int mBackBufferWidth = 0, mBackBufferHeight = 0;
    int mNextId = 1;
    ProgramConstants mConstants;
    std::weak_ptr<FakeResource> mProgram;
    std::array<std::weak_ptr<FakeResource>, 8> mTextures;
    std::array<VertexBinding, 8> mVertexBuffers;
    std::weak_ptr<FakeResource> mRenderTarget;
};

} // namespace vantrel::platform
