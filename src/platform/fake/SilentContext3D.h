/*
 * Answers the Context3D calls with empty bodies and stored sizes, so a caller can run its whole
 * drawing path without a GPU. The create calls hand out small objects that remember their
 * dimensions and drop whatever is uploaded to them. The context itself holds the driver name and
 * the back buffer size, and it neither tracks its resources nor checks arguments, so calls may
 * come in any order.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Context3D.h"

namespace vantrel::platform {

// A GPU context that does nothing and keeps nothing: benchmarks and allocation counts use it so
// that whatever is measured is the engine's own work.
class SilentContext3D final : public Context3D {
    struct Program : Program3D {
        void upload(const std::vector<uint8_t>&, const std::vector<uint8_t>&) override {}
        void dispose() override {}
    };
    // Remembers the vertex count alone; uploaded values are not read, so a null pointer does no
    // harm here.
    struct Vertices : VertexBuffer3D {
        int n;
        explicit Vertices(int n) : n(n) {}
        void uploadFromVector(const float*, int, int) override {}
        int numVertices() const override { return n; }
        // Fixed at 8 whatever createVertexBuffer was asked for, so code that derives offsets or
        // sizes from this answer sees 8 words per vertex.
        int data32PerVertex() const override { return 8; }
        void dispose() override {}
    };
    struct Indices : IndexBuffer3D {
        int n;
        explicit Indices(int n) : n(n) {}
        void uploadFromVector(const uint16_t*, int, int) override {}
        int numIndices() const override { return n; }
        void dispose() override {}
    };
    // Keeps the size it was created with; bitmap and compressed uploads leave it unchanged.
    struct Pot : Texture3D {
        int w, h;
        Pot(int w, int h) : w(w), h(h) {}
        int width() const override { return w; }
        int height() const override { return h; }
        void dispose() override {}
        void uploadFromBitmapData(const BitmapData&, int) override {}
        void uploadCompressedTextureFromByteArray(const std::vector<uint8_t>&, size_t, bool) override {}
    };
    struct Rect : RectangleTexture3D {
        int w, h;
        Rect(int w, int h) : w(w), h(h) {}
        int width() const override { return w; }
        int height() const override { return h; }
        void dispose() override {}
        void uploadFromBitmapData(const BitmapData&) override {}
    };

public:
    // driverName: what driverInfo() answers (a real driver's name is long: "llvmpipe (LLVM 15.0.6, 256 bits)").
    explicit SilentContext3D(std::string driverName = "Silent") : mDriverName(std::move(driverName)) {}

    std::string driverInfo() const override { return mDriverName; }
    // Stays false even after dispose(), so callers that test it go on drawing.
    bool isDisposed() const override { return false; }
    bool enableErrorChecking() const override { return false; }
    // The request is ignored: enableErrorChecking() goes on answering false.
    void setEnableErrorChecking(bool) override {}
    // Takes effect at once and without a range check; until the first call both sizes read 0.
    void configureBackBuffer(int w, int h, int, bool, bool) override { mW = w, mH = h; }
    int backBufferWidth() const override { return mW; }
    int backBufferHeight() const override { return mH; }
    void clear(double, double, double, double, double, uint32_t, uint32_t) override {}
    void present() override {}
    // The bitmap is left as it was, so a caller that reads it back finds its own earlier pixels.
    void drawToBitmapData(BitmapData&) override {}
    void setDepthTest(bool, CompareMode) override {}
    void setCulling(TriangleFace) override {}
    void setBlendFactors(BlendFactor, BlendFactor) override {}
    void setScissorRectangle(std::optional<PixelRect>) override {}
    std::shared_ptr<Program3D> createProgram() override { return std::make_shared<Program>(); }
    // The second argument, the words per vertex, is dropped here. The new buffer is owned by the
    // caller alone, since the context keeps no reference.
    std::shared_ptr<VertexBuffer3D> createVertexBuffer(int n, int) override { return std::make_shared<Vertices>(n); }
    std::shared_ptr<IndexBuffer3D> createIndexBuffer(int n) override { return std::make_shared<Indices>(n); }
    std::shared_ptr<Texture3D> createTexture(int w, int h, TextureFormat, bool, int) override {
        return std::make_shared<Pot>(w, h);
    }
    std::shared_ptr<RectangleTexture3D> createRectangleTexture(int w, int h, TextureFormat, bool) override {
        return std::make_shared<Rect>(w, h);
    }
    void setProgram(Program3D*) override {}
    void setProgramConstantsFromVector(ProgramType, int, const float*, int) override {}
    void setProgramConstantsFromMatrix(ProgramType, int, const float*, bool) override {}
    void setVertexBufferAt(int, VertexBuffer3D*, int, VertexFormat) override {}
    void setTextureAt(int, TextureBase3D*) override {}
    void setRenderToTexture(TextureBase3D*, bool, int, int) override {}
    void setRenderToBackBuffer() override {}
    void drawTriangles(IndexBuffer3D*, int, int) override {}
    // Runs no handler and frees nothing; the context and its resources can still be used
    // afterwards.
    void dispose(bool) override {}

private:
    std::string mDriverName;
    int mW = 0, mH = 0;
};

} // namespace vantrel::platform
