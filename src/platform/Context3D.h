#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantrel::platform {

class BitmapData;

enum class ProgramType { Vertex, Fragment };
enum class BlendFactor {
    Zero, One, SourceAlpha, OneMinusSourceAlpha, DestinationAlpha, OneMinusDestinationAlpha,
    SourceColor, OneMinusSourceColor, DestinationColor, OneMinusDestinationColor
};
enum class CompareMode { Always, Never, Less, LessEqual, Equal, GreaterEqual, Greater, NotEqual };
enum class TriangleFace { None, Front, Back, FrontAndBack };
enum class VertexFormat { Float1, Float2, Float3, Float4, Bytes4 };
enum class TextureFormat { Bgra, Compressed, CompressedAlpha };

// Scissor and viewport rectangles in pixels, origin top left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

class Program3D {
public:
    virtual ~Program3D() = default;
    // Both programs as assembled shader-assembly bytes (the engine's ShaderAssembler output).
    // Throws std::runtime_error with the reason when either is empty or invalid.
    virtual void upload(const std::vector<uint8_t>& vertexProgram, const std::vector<uint8_t>& fragmentProgram) = 0;
    virtual void dispose() = 0;
};

class VertexBuffer3D {
public:
    virtual ~VertexBuffer3D() = default;
    virtual void uploadFromVector(const float* data, int startVertex, int numVertices) = 0;
    virtual int numVertices() const = 0;
    virtual int data32PerVertex() const = 0;
    virtual void dispose() = 0;
};

class IndexBuffer3D {
public:
    virtual ~IndexBuffer3D() = default;
    virtual void uploadFromVector(const uint16_t* data, int startOffset, int count) = 0;
    virtual int numIndices() const = 0;
    virtual void dispose() = 0;
};

class TextureBase3D {
public:
    virtual ~TextureBase3D() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void dispose() = 0;
};

// Power-of-two texture, optionally with mip levels.
class Texture3D : public TextureBase3D {
public:
    virtual void uploadFromBitmapData(const BitmapData& source, int mipLevel = 0) = 0;
    // Compressed (ATF) data is not supported by this platform: throws with a clear message.
    virtual void uploadCompressedTextureFromByteArray(const std::vector<uint8_t>& data, size_t offset, bool async) = 0;
};

// Texture of any size, without mip levels.
class RectangleTexture3D : public TextureBase3D {
public:
    virtual void uploadFromBitmapData(const BitmapData& source) = 0;
};

// The GPU context of a surface. The real one runs on OpenGL ES 2.0; tests use a recording fake.
// Geometry is in pixels with the origin at the top left; the picture is drawn into an off-screen
// back buffer that present() shows, so windowed and headless runs draw the same pixels.
class Context3D {
public:
    virtual ~Context3D() = default;

    // "Disposed" once the context is gone (lost or disposed).
    virtual std::string driverInfo() const = 0;
    // Whether the context is gone (lost or disposed), as driverInfo() tells. Asked every frame:
    // contexts override it with a look-up that makes no string (a real driver's name is too long
    // for the short-string buffer, so driverInfo() allocates).
    virtual bool isDisposed() const { return driverInfo() == "Disposed"; }
    virtual bool enableErrorChecking() const = 0;
    virtual void setEnableErrorChecking(bool on) = 0;

    virtual void configureBackBuffer(int width, int height, int antiAlias, bool enableDepthAndStencil,
                                     bool wantsBestResolution = false) = 0;
    virtual int backBufferWidth() const = 0;
    virtual int backBufferHeight() const = 0;
    virtual void clear(double red = 0, double green = 0, double blue = 0, double alpha = 1, double depth = 1,
                       uint32_t stencil = 0, uint32_t mask = 0xFFFFFFFF) = 0;
    virtual void present() = 0;
    // Reads the back buffer (what the last frame drew) into the bitmap, top row first.
    virtual void drawToBitmapData(BitmapData& destination) = 0;

    virtual void setDepthTest(bool depthMask, CompareMode passCompareMode) = 0;
    virtual void setCulling(TriangleFace face) = 0;
    virtual void setBlendFactors(BlendFactor source, BlendFactor destination) = 0;
    virtual void setScissorRectangle(std::optional<PixelRect> rect) = 0;

    virtual std::shared_ptr<Program3D> createProgram() = 0;
    virtual std::shared_ptr<VertexBuffer3D> createVertexBuffer(int numVertices, int data32PerVertex) = 0;
    virtual std::shared_ptr<IndexBuffer3D> createIndexBuffer(int numIndices) = 0;
    virtual std::shared_ptr<Texture3D> createTexture(int width, int height, TextureFormat format,
                                                     bool optimizeForRenderToTexture, int streamingLevels = 0) = 0;
    virtual std::shared_ptr<RectangleTexture3D> createRectangleTexture(int width, int height, TextureFormat format,
                                                                       bool optimizeForRenderToTexture) = 0;

    virtual void setProgram(Program3D* program) = 0;
    // numRegisters four-float registers from data; -1 means as many as data holds. A raw pointer
    // does not say how much it holds: -1 is taken only by the vector form below (the pointer form
    // throws std::invalid_argument for it).
    virtual void setProgramConstantsFromVector(ProgramType type, int firstRegister, const float* data,
                                               int numRegisters) = 0;
    // The vector form: -1 means data.size() / 4 registers; more registers than data holds throws
    // std::out_of_range.
    void setProgramConstantsFromVector(ProgramType type, int firstRegister, const std::vector<float>& data,
                                       int numRegisters = -1) {
        const int held = int(data.size() / 4);
        if (numRegisters < 0) numRegisters = held;
        if (numRegisters > held) throw std::out_of_range("More constant registers asked for than the data holds");
        setProgramConstantsFromVector(type, firstRegister, data.data(), numRegisters);
    }
    // A 4x4 matrix of 16 floats, row-major, into four registers (transposed as the flag says).
    virtual void setProgramConstantsFromMatrix(ProgramType type, int firstRegister, const float* matrix16,
                                               bool transposedMatrix = false) = 0;
    virtual void setVertexBufferAt(int index, VertexBuffer3D* buffer, int bufferOffset = 0,
                                   VertexFormat format = VertexFormat::Float4) = 0;
    virtual void setTextureAt(int sampler, TextureBase3D* texture) = 0;
    virtual void setRenderToTexture(TextureBase3D* texture, bool enableDepthAndStencil = false, int antiAlias = 0,
                                    int surfaceSelector = 0) = 0;
    virtual void setRenderToBackBuffer() = 0;
    virtual void drawTriangles(IndexBuffer3D* indexBuffer, int firstIndex = 0, int numTriangles = -1) = 0;

    // Frees every GPU resource; driverInfo() is "Disposed" afterwards.
    virtual void dispose(bool recreate = true) = 0;
};

} // namespace vantrel::platform
