/*
 * Stands in for a GPU context by checking arguments, storing state and writing text lines, without
 * drawing. A typical call runs checkUsable, then the argument checks, then changes the state, and
 * hands its line to note last, so a refused call throws before it is recorded. Created resources
 * get a numbered name and a link back to this context, and own turns an interface pointer back
 * into such a resource before it is bound. Bindings are weak references, so a resource released by
 * its owner drops out of its slot. drawTriangles depends on earlier calls: it needs an uploaded
 * program and somewhere to draw.
 */
#include "platform/fake/FakeContext3D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "platform/BitmapData.h"
#include "platform/Context3DChecks.h"
#include "platform/Context3DNames.h"
#include "platform/fake/FakeIndexBuffer3D.h"
#include "platform/fake/FakeProgram3D.h"
#include "platform/fake/FakeRectangleTexture3D.h"
#include "platform/fake/FakeTexture3D.h"
#include "platform/fake/FakeVertexBuffer3D.h"

namespace vantrel::platform {

namespace {
// Default stream formatting keeps six significant digits and drops trailing zeros, so 1.0 gives
// "1" and 0.1f gives "0.1". Expected lines in tests have to be written in this form.
std::string num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
const char* boolText(bool b) { return b ? "true" : "false"; }
// A resource that has been destroyed reads "null", just like an empty slot.
std::string nameOf(const std::weak_ptr<FakeResource>& r) {
    auto p = r.lock();
    return p ? p->name() : "null";
}
// Values are joined by commas without spaces, as in "[1,0,0.5]"; a count of 0 gives "[]".
std::string floats(const float* data, int count) {
    std::string out = "[";
    for (int i = 0; i < count; ++i) {
        if (i) out += ',';
        out += num(data[i]);
    }
    return out + "]";
}
// Clamping comes before scaling so that a value above 1 can't spill into the neighbouring byte
// once shifted. Halves round up: 0.5 * 255 = 127.5 becomes 128.
uint32_t channel(double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }
} // namespace

void FakeContext3D::checkUsable() const {
    if (mDisposed) throw std::runtime_error(kContextDisposedMessage);
}

// Callers pass the result of a dynamic_cast from an interface pointer, which is null when the
// object isn't a FakeResource. A wrong kind or wrong context is an invalid_argument, while a
// disposed resource is a runtime_error.
FakeResource& FakeContext3D::own(FakeResource* resource) const {
    if (!resource) throw std::invalid_argument("Not a resource of the fake GPU context");
    if (resource->owner() != this) throw std::invalid_argument(resource->name() + " belongs to another GPU context");
    if (resource->disposed()) throw std::runtime_error(resource->name() + " is disposed");
    return *resource;
}

// One counter serves all kinds, so a number is not repeated within a context: program1,
// vertexBuffer2, indexBuffer3, texture4. The create methods call this after their size checks, so
// a refused size uses up no number.
std::string FakeContext3D::nextName(const char* kind) { return kind + std::to_string(mNextId++); }

void FakeContext3D::setEnableErrorChecking(bool on) {
    mErrorChecking = on;
    note([&] { return std::string("setEnableErrorChecking(") + boolText(on) + ")"; });
}

void FakeContext3D::configureBackBuffer(int width, int height, int aa, bool depthStencil, bool bestResolution) {
    checkUsable();
    // Checked before anything is stored, so a refused size leaves the previous configuration in
    // place. A width still at 0 is how clear, present, drawToBitmapData and drawTriangles
    // recognise an unconfigured back buffer.
    checkBackBufferSize(width, height);
    mBackBufferWidth = width;
    mBackBufferHeight = height;
    antiAlias = aa;
    depthAndStencil = depthStencil;
    // bestResolution is only recorded; no field keeps it.
    note([&] { return "configureBackBuffer(" + std::to_string(width) + "," + std::to_string(height) + "," +
                    std::to_string(aa) + "," + boolText(depthStencil) + "," + boolText(bestResolution) + ")"; });
}

void FakeContext3D::clear(double r, double g, double b, double a, double depth, uint32_t stencil, uint32_t mask) {
    checkUsable();
    // A live render target is enough to clear without a back buffer. present has no such
    // exception.
    if (mBackBufferWidth == 0 && mRenderTarget.expired())
        throw std::runtime_error("The back buffer is not configured");
    // Bit 0 of the mask selects colour; a clear of depth or stencil alone keeps the earlier
    // colour.
    if (mask & 1u) lastClearColor = std::array<double, 4>{r, g, b, a};
    // The longest text, "0xffffffff", takes 11 bytes with its terminator.
    char maskText[16];
    std::snprintf(maskText, sizeof maskText, "0x%x", mask);
    note([&] { return "clear(" + num(r) + "," + num(g) + "," + num(b) + "," + num(a) + "," + num(depth) + "," +
                    std::to_string(stencil) + "," + maskText + ")"; });
}

void FakeContext3D::present() {
    checkUsable();
    if (mBackBufferWidth == 0) throw std::runtime_error("The back buffer is not configured");
    ++presentCount;
    note([&] { return "present()"; });
}

void FakeContext3D::drawToBitmapData(BitmapData& destination) {
    checkUsable();
    if (mBackBufferWidth == 0) throw std::runtime_error("The back buffer is not configured");
    note([&] { return "drawToBitmapData(" + std::to_string(destination.width()) + "x" +
                    std::to_string(destination.height()) + ")"; });
    // Before the first colour clear the destination stays untouched, though the call is already
    // recorded.
    if (!lastClearColor) return;
    const auto& c = *lastClearColor;
    const uint32_t a = channel(c[3]);
    // Colour is multiplied by alpha before packing. A clear to (1, 0.5, 0, 0.5) gives alpha 128,
    // red 128, green 64 (from 63.75) and blue 0, so 0x80804000.
    const uint32_t argb = (a << 24) | (channel(c[0] * c[3]) << 16) | (channel(c[1] * c[3]) << 8) | channel(c[2] * c[3]);
    // Only the overlap is filled: a 1024x768 back buffer and a 1100x700 destination give 1024x700,
    // and the remaining pixels keep their values.
    const int w = std::min(destination.width(), mBackBufferWidth);
    const int h = std::min(destination.height(), mBackBufferHeight);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) destination.setPixel32(x, y, argb);
}

void FakeContext3D::setDepthTest(bool mask, CompareMode mode) {
    checkUsable();
    depthMask = mask;
    depthCompare = mode;
    note([&] { return std::string("setDepthTest(") + boolText(mask) + "," + toString(mode) + ")"; });
}

void FakeContext3D::setCulling(TriangleFace face) {
    checkUsable();
    culling = face;
    note([&] { return std::string("setCulling(") + toString(face) + ")"; });
}

void FakeContext3D::setBlendFactors(BlendFactor source, BlendFactor destination) {
    checkUsable();
    blendSource = source;
    blendDestination = destination;
    note([&] { return std::string("setBlendFactors(") + toString(source) + "," + toString(destination) + ")"; });
}

void FakeContext3D::setScissorRectangle(std::optional<PixelRect> rect) {
    checkUsable();
    scissorRectangle = rect;
    // The null case returns early because the line below dereferences rect.
    if (!rect) {
        note([&] { return "setScissorRectangle(null)"; });
        return;
    }
    note([&] { return "setScissorRectangle(" + std::to_string(rect->x) + "," + std::to_string(rect->y) + "," +
                    std::to_string(rect->width) + "," + std::to_string(rect->height) + ")"; });
}

std::shared_ptr<Program3D> FakeContext3D::createProgram() {
    checkUsable();
    // shared_from_this needs a shared_ptr that already owns this context; on a plain stack object
    // it throws std::bad_weak_ptr.
    auto p = std::make_shared<FakeProgram3D>(shared_from_this(), nextName("program"));
    note([&] { return "createProgram() -> " + p->name(); });
    return p;
}

std::shared_ptr<VertexBuffer3D> FakeContext3D::createVertexBuffer(int numVertices, int data32PerVertex) {
    checkUsable();
    checkVertexBufferSize(numVertices, data32PerVertex);
    auto b = std::make_shared<FakeVertexBuffer3D>(shared_from_this(), nextName("vertexBuffer"), numVertices,
                                                  data32PerVertex);
    note([&] { return "createVertexBuffer(" + std::to_string(numVertices) + "," + std::to_string(data32PerVertex) +
                    ") -> " + b->name(); });
    return b;
}

std::shared_ptr<IndexBuffer3D> FakeContext3D::createIndexBuffer(int numIndices) {
    checkUsable();
    checkIndexBufferSize(numIndices);
    auto b = std::make_shared<FakeIndexBuffer3D>(shared_from_this(), nextName("indexBuffer"), numIndices);
    note([&] { return "createIndexBuffer(" + std::to_string(numIndices) + ") -> " + b->name(); });
    return b;
}

std::shared_ptr<Texture3D> FakeContext3D::createTexture(int width, int height, TextureFormat format, bool rtt,
                                                        int streamingLevels) {
    checkUsable();
    // The last argument is the one difference from the check in createRectangleTexture, which
    // passes false.
    checkTextureSize(width, height, true);
    auto t = std::make_shared<FakeTexture3D>(shared_from_this(), nextName("texture"), width, height, format, rtt,
                                             streamingLevels);
    note([&] { return "createTexture(" + std::to_string(width) + "," + std::to_string(height) + "," + toString(format) +
                    "," + boolText(rtt) + "," + std::to_string(streamingLevels) + ") -> " + t->name(); });
    return t;
}

std::shared_ptr<RectangleTexture3D> FakeContext3D::createRectangleTexture(int width, int height, TextureFormat format,
                                                                          bool rtt) {
    checkUsable();
    checkTextureSize(width, height, false);
    auto t = std::make_shared<FakeRectangleTexture3D>(shared_from_this(), nextName("rectangleTexture"), width,
                                                      height, format, rtt);
    note([&] { return "createRectangleTexture(" + std::to_string(width) + "," + std::to_string(height) + "," +
                    toString(format) + "," + boolText(rtt) + ") -> " + t->name(); });
    return t;
}

void FakeContext3D::setProgram(Program3D* program) {
    checkUsable();
    // The cast goes sideways, from the Program3D base to the FakeResource base of the same object,
    // so it has to be a dynamic_cast. A null program unbinds the current one.
    mProgram = program ? own(dynamic_cast<FakeResource*>(program)).weak_from_this()
                       : std::weak_ptr<FakeResource>();
    note([&] { return "setProgram(" + nameOf(mProgram) + ")"; });
}

void FakeContext3D::setProgramConstantsFromVector(ProgramType type, int first, const float* data, int numRegisters) {
    checkUsable();
    // The registers are stored first, so if setFromVector throws, no line is written. Each
    // register holds four floats: numRegisters 2 records 8 values.
    mConstants.setFromVector(type, first, data, numRegisters);
    note([&] { return std::string("setProgramConstantsFromVector(") + toString(type) + "," + std::to_string(first) +
                    "," + floats(data, numRegisters * 4) + ")"; });
}

void FakeContext3D::setProgramConstantsFromMatrix(ProgramType type, int first, const float* m, bool transposed) {
    checkUsable();
    mConstants.setFromMatrix(type, first, m, transposed);
    note([&] { return std::string("setProgramConstantsFromMatrix(") + toString(type) + "," + std::to_string(first) +
                    "," + floats(m, 16) + "," + boolText(transposed) + ")"; });
}

void FakeContext3D::setVertexBufferAt(int index, VertexBuffer3D* buffer, int offset, VertexFormat format) {
    checkUsable();
    // Comes before any use of the slot, as operator[] on the 8-element array checks no bounds.
    checkAttributeIndex(index);
    if (!buffer) {
        // Unbinding resets offset and format to their defaults too; the ones passed in are
        // ignored.
        mVertexBuffers[size_t(index)] = VertexBinding{};
        note([&] { return "setVertexBufferAt(" + std::to_string(index) + ",null)"; });
        return;
    }
    auto& r = own(dynamic_cast<FakeResource*>(buffer));
    checkVertexBinding(index, buffer->data32PerVertex(), offset, format);
    mVertexBuffers[size_t(index)] = VertexBinding{r.weak_from_this(), offset, format};
    note([&] { return "setVertexBufferAt(" + std::to_string(index) + "," + r.name() + "," + std::to_string(offset) +
                    "," + toString(format) + ")"; });
}

void FakeContext3D::setTextureAt(int sampler, TextureBase3D* texture) {
    checkUsable();
    checkSampler(sampler);
    // The slot doesn't keep the texture alive, so whoever created it must hold on to it while it
    // is in use.
    mTextures[size_t(sampler)] = texture ? own(dynamic_cast<FakeResource*>(texture)).weak_from_this()
                                         : std::weak_ptr<FakeResource>();
    note([&] { return "setTextureAt(" + std::to_string(sampler) + "," + nameOf(mTextures[size_t(sampler)]) + ")"; });
}

void FakeContext3D::setRenderToTexture(TextureBase3D* texture, bool depthStencil, int aa, int surface) {
    checkUsable();
    // Null is refused here; going back to the back buffer is the job of setRenderToBackBuffer.
    if (!texture) throw std::invalid_argument("No texture to render to");
    mRenderTarget = own(dynamic_cast<FakeResource*>(texture)).weak_from_this();
    // The depth, antialias and surface arguments are recorded only. The antiAlias and
    // depthAndStencil fields go on describing the back buffer.
    note([&] { return "setRenderToTexture(" + nameOf(mRenderTarget) + "," + boolText(depthStencil) + "," +
                    std::to_string(aa) + "," + std::to_string(surface) + ")"; });
}

void FakeContext3D::setRenderToBackBuffer() {
    checkUsable();
    mRenderTarget.reset();
    note([&] { return "setRenderToBackBuffer()"; });
}

void FakeContext3D::drawTriangles(IndexBuffer3D* indexBuffer, int firstIndex, int numTriangles) {
    checkUsable();
    if (!indexBuffer) throw std::invalid_argument("No index buffer to draw");
    auto& ib = own(dynamic_cast<FakeResource*>(indexBuffer));
    auto program = mProgram.lock();
    if (!program) throw std::runtime_error("No program is set");
    // The program may have been disposed since setProgram accepted it, so this is tested again at
    // draw time.
    if (program->disposed()) throw std::runtime_error(program->name() + " is disposed");
    // mProgram is filled only by setProgram, from an object that is both a Program3D and a
    // FakeResource, which is what the static_cast relies on.
    if (!static_cast<FakeProgram3D&>(*program).uploaded())
        throw std::runtime_error(program->name() + " has not been uploaded");
    if (mBackBufferWidth == 0 && mRenderTarget.expired())
        throw std::runtime_error("The back buffer is not configured");
    auto target = mRenderTarget.lock();
    for (auto& t : mTextures)
        if (target && t.lock() == target)
            throw std::runtime_error(target->name() + " is sampled while it is the render target");
    // The returned count is not used; the call is made for its range check, before drawCount goes
    // up.
    drawIndexCount(indexBuffer->numIndices(), firstIndex, numTriangles);
    ++drawCount;
    note([&] { return "drawTriangles(" + ib.name() + "," + std::to_string(firstIndex) + "," +
                    std::to_string(numTriangles) + ")"; });
}

// Sets the same flag as loseContext, so whichever comes first is recorded and the later one does
// nothing. Resources see the flag through isDisposed and then count as disposed themselves.
void FakeContext3D::dispose(bool recreate) {
    if (mDisposed) return;
    mDisposed = true;
    note([&] { return std::string("dispose(") + boolText(recreate) + ")"; });
}

void FakeContext3D::loseContext() {
    if (mDisposed) return;
    mDisposed = true;
    note([&] { return "loseContext()"; });
}

int FakeContext3D::countCalls(const std::string& prefix) const {
    // rfind with position 0 matches only at the start of a line. Keep the bracket in the prefix:
    // "setProgram" would also count setProgramConstantsFromVector. Resource lines start with the
    // resource's name, so they need a prefix such as "texture4.".
    return int(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

// The temporary shared_ptr ends here, so the raw pointer is valid only while someone else owns the
// program.
FakeResource* FakeContext3D::program() const { return mProgram.lock().get(); }

FakeResource* FakeContext3D::textureAt(int sampler) const {
    checkSampler(sampler);
    return mTextures[size_t(sampler)].lock().get();
}

FakeResource* FakeContext3D::renderTarget() const { return mRenderTarget.lock().get(); }

// Returns the live slot, so a later setVertexBufferAt for this index changes what the reference
// shows.
const FakeContext3D::VertexBinding& FakeContext3D::vertexBufferAt(int index) const {
    checkAttributeIndex(index);
    return mVertexBuffers[size_t(index)];
}

} // namespace vantrel::platform
