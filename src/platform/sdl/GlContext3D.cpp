/*
 * Carries out Context3D calls on OpenGL ES. The setters for target, scissor, blending, depth and
 * culling record values and mark the state dirty, and applyState turns them into GL calls before
 * the next clear or draw. Programs, buffers and textures are bound by weak reference, so a binding
 * keeps nothing alive, and drawTriangles locks and checks them again. Program constants gather in
 * mConstants and go out with each draw. The window needs configureBackBuffer before it can be
 * drawn to; once the context is disposed, calls guarded by checkUsable throw.
 */
#include "platform/sdl/GlContext3D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/BitmapData.h"
#include "platform/Context3DChecks.h"
#include "platform/sdl/GlIndexBuffer3D.h"
#include "platform/sdl/GlProgram3D.h"
#include "platform/sdl/GlRectangleTexture3D.h"
#include "platform/sdl/GlTexture3D.h"
#include "platform/sdl/GlUtil.h"
#include "platform/sdl/GlVertexBuffer3D.h"

namespace vantrel::platform {

namespace {

// A value outside the enumeration falls out of the switch and becomes GL_ONE.
GLenum glBlendFactor(BlendFactor f) {
    switch (f) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::SourceAlpha: return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSourceAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DestinationAlpha: return GL_DST_ALPHA;
    case BlendFactor::OneMinusDestinationAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::SourceColor: return GL_SRC_COLOR;
    case BlendFactor::OneMinusSourceColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DestinationColor: return GL_DST_COLOR;
    case BlendFactor::OneMinusDestinationColor: return GL_ONE_MINUS_DST_COLOR;
    }
    return GL_ONE;
}

// A value outside the enumeration becomes GL_ALWAYS, which lets fragments pass at any depth.
GLenum glCompare(CompareMode m) {
    switch (m) {
    case CompareMode::Always: return GL_ALWAYS;
    case CompareMode::Never: return GL_NEVER;
    case CompareMode::Less: return GL_LESS;
    case CompareMode::LessEqual: return GL_LEQUAL;
    case CompareMode::Equal: return GL_EQUAL;
    case CompareMode::GreaterEqual: return GL_GEQUAL;
    case CompareMode::Greater: return GL_GREATER;
    case CompareMode::NotEqual: return GL_NOTEQUAL;
    }
    return GL_ALWAYS;
}

// Cuts before narrowing to float: 1.5 becomes 1 and -0.2 becomes 0.
GLfloat clamp01(double v) { return GLfloat(std::clamp(v, 0.0, 1.0)); }

} // namespace

// glGetString can return null, for instance when no GL context is current; a null or empty name is
// replaced. The text is copied, so driverInfo does not ask GL again.
GlContext3D::GlContext3D() {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    mRenderer = renderer && *renderer ? renderer : "OpenGL ES";
}

// Frees the GL objects of a context that was not disposed before. The loss handler does not run on
// this path.
GlContext3D::~GlContext3D() {
    if (!mDisposed) releaseAll();
}

std::string GlContext3D::driverInfo() const { return mDisposed ? "Disposed" : mRenderer; }

void GlContext3D::checkUsable() const {
    if (mDisposed) throw std::runtime_error(kContextDisposedMessage);
}

// A width of 0 is the value from before configureBackBuffer; a live texture target is enough to
// draw without it.
void GlContext3D::checkTarget() const {
    if (mBackBufferWidth == 0 && !renderTarget()) throw std::runtime_error("The back buffer is not configured");
}

void GlContext3D::checkGl(const char* what) const {
    if (mErrorChecking) throwOnGlError(what);
}

// The order of the checks matters: a null pointer or a resource of another type fails the cast
// first, so owner() and kind() are called on a real object. A resource of another context is
// refused next, because GL names belong to the context that made them, and a disposed one last.
template <class T> T& GlContext3D::own(GlResource* resource) const {
    T* typed = dynamic_cast<T*>(resource);
    if (!typed) throw std::invalid_argument("Not a resource of the OpenGL ES context");
    if (resource->owner() != this) throw std::invalid_argument(std::string(resource->kind()) + " belongs to another GPU context");
    checkNotDisposed(resource->disposed(), resource->kind());
    return *typed;
}

template <class T> std::shared_ptr<T> GlContext3D::track(std::shared_ptr<T> resource) {
    // Expired entries are swept only when the vector is full and would have to grow. At capacity
    // 64 with 20 entries expired, the next resource first cuts the list to 44 and then fits
    // without a reallocation. The list holds weak references, so the caller's shared_ptr is the
    // owner.
    if (mResources.size() >= 64 && mResources.size() == mResources.capacity())
        std::erase_if(mResources, [](const std::weak_ptr<GlResource>& r) { return r.expired(); });
    mResources.push_back(resource);
    return resource;
}

// Null stands for the window: either no target is set, or its texture has been destroyed or
// disposed. The lock ends on return, so the pointer lasts only while someone else holds the
// texture.
GlTextureBase* GlContext3D::renderTarget() const {
    auto t = mRenderTarget.lock();
    return t && !t->disposed() ? static_cast<GlTextureBase*>(t.get()) : nullptr;
}

void GlContext3D::configureBackBuffer(int width, int height, int, bool depthAndStencil, bool) {
    checkUsable();
    checkBackBufferSize(width, height);
    mBackBufferWidth = width;
    mBackBufferHeight = height;
    mBackBufferDepth = depthAndStencil;
    // A picture presented before the new size is withdrawn: takePresented() answers false until
    // the next present().
    mPresented = false;
    // The back buffer starts transparent black.
    auto target = std::exchange(mRenderTarget, {});
    // Target and scissor are set aside so that applyState binds the window and the clear covers
    // the whole back buffer. Both come back below, and the state is marked dirty again because GL
    // still holds the window's settings.
    auto scissor = std::exchange(mScissor, std::nullopt);
    mStateDirty = true;
    applyState();
    glClearColor(0, 0, 0, 0);
    glClearDepthf(1);
    glClearStencil(0);
    // The depth clear obeys the depth mask, which applyState may just have turned off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | (depthAndStencil ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
    mRenderTarget = target;
    mScissor = scissor;
    mStateDirty = true;
    checkGl("configureBackBuffer");
}

GlContext3D::WindowPlacement GlContext3D::placement() const {
    if (mPlacement) return mPlacement(mBackBufferWidth, mBackBufferHeight);
    return {PixelRect{0, 0, mBackBufferWidth, mBackBufferHeight}, mBackBufferWidth, mBackBufferHeight};
}

// The target is handled first because that choice sets mYDirection, which the winding order below
// and the shader uniform in drawTriangles depend on.
void GlContext3D::applyState() {
    if (!mStateDirty) return;
    if (GlTextureBase* target = renderTarget()) {
        target->bindFramebuffer(mRenderTargetDepth);
        glViewport(0, 0, target->textureWidth(), target->textureHeight());
        if (mScissor) {
            glEnable(GL_SCISSOR_TEST);
            // No vertical flip is needed: the texture's picture starts with its top row, so a
            // top-left y is already GL's y. Negative sizes become 0, since glScissor answers them
            // with an error.
            glScissor(mScissor->x, mScissor->y, std::max(0, mScissor->width), std::max(0, mScissor->height));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        mYDirection = -1;
    } else {
        // The window: its framebuffer has its bottom row first, and the picture only ever touches the
        // back buffer's rectangle (clears included), so the scissor test is always on.
        const WindowPlacement p = placement();
        const PixelRect& r = p.rect;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // GL counts y from the bottom: in a framebuffer 600 high, a rectangle at y 20 with height
        // 500 starts at 600 - 520 = 80.
        glViewport(r.x, p.framebufferHeight - (r.y + r.height), r.width, r.height);
        int left = r.x, top = r.y, right = r.x + r.width, bottom = r.y + r.height;
        if (mScissor && mBackBufferWidth > 0 && mBackBufferHeight > 0) {
            const double sx = double(r.width) / mBackBufferWidth, sy = double(r.height) / mBackBufferHeight;
            const int width = std::max(0, mScissor->width), height = std::max(0, mScissor->height);
            // Both edges are scaled and rounded, not the width, so adjoining scissor rectangles
            // still meet after scaling. With a back buffer 800 wide shown 1600 wide at x 100, a
            // scissor at x 10 with width 50 runs from 120 to 220.
            left = std::max(left, r.x + int(std::lround(mScissor->x * sx)));
            right = std::min(right, r.x + int(std::lround((mScissor->x + width) * sx)));
            top = std::max(top, r.y + int(std::lround(mScissor->y * sy)));
            bottom = std::min(bottom, r.y + int(std::lround((mScissor->y + height) * sy)));
        }
        left = std::max(left, 0);
        top = std::max(top, 0);
        right = std::min(right, p.framebufferWidth);
        bottom = std::min(bottom, p.framebufferHeight);
        glEnable(GL_SCISSOR_TEST);
        // A scissor outside the picture can leave right below left or bottom below top; the size
        // then becomes 0 and nothing is drawn.
        glScissor(left, p.framebufferHeight - std::max(top, bottom), std::max(0, right - left), std::max(0, bottom - top));
        mYDirection = 1;
    }
    // One and Zero replace the old pixel with the new one, which is what GL does with blending
    // off.
    if (mBlendSource == BlendFactor::One && mBlendDestination == BlendFactor::Zero) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(glBlendFactor(mBlendSource), glBlendFactor(mBlendDestination));
    }
    // A target without depth and stencil has no depth test (the window has the buffers either way).
    const bool depthAndStencil = renderTarget() ? mRenderTargetDepth : mBackBufferDepth;
    // With the depth test off GL writes no depth either. Always can therefore drop the test only
    // when the depth mask is off too; with the mask on, the test stays enabled so that depth gets
    // written.
    if ((mDepthCompare == CompareMode::Always && !mDepthMask) || !depthAndStencil) {
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(glCompare(mDepthCompare));
    }
    glDepthMask(mDepthMask ? GL_TRUE : GL_FALSE);
    if (mCulling == TriangleFace::None) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        // A texture stores its picture top row first, so clockwise on the picture is counter-clockwise
        // in GL's coordinates; the window shows GL's coordinates as they are.
        glFrontFace(mYDirection < 0 ? GL_CCW : GL_CW);
        glCullFace(mCulling == TriangleFace::Front ? GL_FRONT : mCulling == TriangleFace::Back ? GL_BACK
                                                                                              : GL_FRONT_AND_BACK);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    mStateDirty = false;
}

void GlContext3D::clear(double r, double g, double b, double a, double depth, uint32_t stencil, uint32_t mask) {
    checkUsable();
    checkTarget();
    applyState();
    GLbitfield bits = 0;
    if (mask & 1u) {
        glClearColor(clamp01(r), clamp01(g), clamp01(b), clamp01(a));
        bits |= GL_COLOR_BUFFER_BIT;
    }
    // Depth and stencil bits are dropped without an error where the target has none: mask 7 then
    // clears colour alone.
    const bool depthAndStencil = renderTarget() ? mRenderTargetDepth : mBackBufferDepth;
    if ((mask & 2u) && depthAndStencil) {
        glClearDepthf(clamp01(depth));
        // glClear leaves depth untouched while the depth mask is off, so the mask is opened here
        // and set back to mDepthMask after the clear.
        glDepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if ((mask & 4u) && depthAndStencil) {
        // Only the low 8 bits count: 0x1FF clears to 255.
        glClearStencil(GLint(stencil & 0xFF));
        glStencilMask(0xFF);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    if (bits) glClear(bits);
    glDepthMask(mDepthMask ? GL_TRUE : GL_FALSE);
    checkGl("clear");
}

void GlContext3D::present() {
    checkUsable();
    // A texture target does not stand in for the back buffer here, as it does in checkTarget.
    if (mBackBufferWidth == 0) throw std::runtime_error("The back buffer is not configured");
    mPresented = true;
    checkGl("present");
}

void GlContext3D::drawToBitmapData(BitmapData& destination) {
    checkUsable();
    if (mBackBufferWidth == 0) throw std::runtime_error("The back buffer is not configured");
    const WindowPlacement p = placement();
    const PixelRect& r = p.rect;
    // The part of the back buffer's rectangle inside the window, read bottom row first.
    const int left = std::max(r.x, 0), top = std::max(r.y, 0);
    const int right = std::min(r.x + r.width, p.framebufferWidth), bottom = std::min(r.y + r.height, p.framebufferHeight);
    const int readWidth = std::max(0, right - left), readHeight = std::max(0, bottom - top);
    std::vector<uint8_t> rgba(size_t(readWidth) * size_t(readHeight) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // RGBA rows are a multiple of 4 bytes long, so this alignment adds no padding and the pixel
    // index below needs only readWidth.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    if (!rgba.empty())
        glReadPixels(left, p.framebufferHeight - bottom, readWidth, readHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // The window's framebuffer is bound now, perhaps in place of a texture target, so the next
    // clear or draw has to bind its own again.
    mStateDirty = true;
    checkGl("drawToBitmapData");
    // Only the area common to both pictures is written; bitmap pixels beyond the back buffer keep
    // their values.
    const int w = std::min(destination.width(), mBackBufferWidth);
    const int h = std::min(destination.height(), mBackBufferHeight);
    // An opaque bitmap gets alpha 255 in the pixels written, including those outside the window,
    // which become opaque black.
    const uint32_t forceAlpha = destination.transparent() ? 0u : 0xFF000000u;
    uint32_t* out = destination.data();
    for (int y = 0; y < h; ++y) {
        // The window pixel that back-buffer pixel (x, y) landed on.
        const int wy = r.y + int(int64_t(y) * r.height / mBackBufferHeight);
        uint32_t* row = out + size_t(y) * size_t(destination.width());
        for (int x = 0; x < w; ++x) {
            // Integer scaling that rounds down: a back buffer 400 wide shown 800 wide at x 10 puts
            // pixel 3 at 10 + 3 * 800 / 400 = 16. The product is taken in 64 bits so that it
            // cannot overflow int.
            const int wx = r.x + int(int64_t(x) * r.width / mBackBufferWidth);
            if (wx < left || wx >= right || wy < top || wy >= bottom) {
                row[x] = forceAlpha;
                continue;
            }
            // The rows were read bottom first: with top 0 and bottom 600, wy 0 is found in row
            // 599. The bytes R, G, B, A are then packed as 0xAARRGGBB.
            const uint8_t* px = rgba.data() + (size_t(bottom - 1 - wy) * size_t(readWidth) + size_t(wx - left)) * 4;
            row[x] = (uint32_t(px[3]) << 24 | uint32_t(px[0]) << 16 | uint32_t(px[1]) << 8 | uint32_t(px[2])) | forceAlpha;
        }
    }
}

void GlContext3D::setDepthTest(bool depthMask, CompareMode mode) {
    checkUsable();
    mDepthMask = depthMask;
    mDepthCompare = mode;
    mStateDirty = true;
}

void GlContext3D::setCulling(TriangleFace face) {
    checkUsable();
    mCulling = face;
    mStateDirty = true;
}

void GlContext3D::setBlendFactors(BlendFactor source, BlendFactor destination) {
    checkUsable();
    mBlendSource = source;
    mBlendDestination = destination;
    mStateDirty = true;
}

void GlContext3D::setScissorRectangle(std::optional<PixelRect> rect) {
    checkUsable();
    mScissor = rect;
    mStateDirty = true;
}

std::shared_ptr<Program3D> GlContext3D::createProgram() {
    checkUsable();
    // shared_from_this throws std::bad_weak_ptr unless a shared_ptr owns the context; this goes
    // for the other create calls too.
    return track(std::make_shared<GlProgram3D>(shared_from_this()));
}

std::shared_ptr<VertexBuffer3D> GlContext3D::createVertexBuffer(int numVertices, int data32PerVertex) {
    checkUsable();
    checkVertexBufferSize(numVertices, data32PerVertex);
    return track(std::make_shared<GlVertexBuffer3D>(shared_from_this(), numVertices, data32PerVertex));
}

std::shared_ptr<IndexBuffer3D> GlContext3D::createIndexBuffer(int numIndices) {
    checkUsable();
    checkIndexBufferSize(numIndices);
    return track(std::make_shared<GlIndexBuffer3D>(shared_from_this(), numIndices));
}

std::shared_ptr<Texture3D> GlContext3D::createTexture(int width, int height, TextureFormat format, bool, int) {
    checkUsable();
    checkTextureSize(width, height, true);
    return track(std::make_shared<GlTexture3D>(shared_from_this(), width, height, format));
}

// Unlike in createTexture, the requested format is not passed on.
std::shared_ptr<RectangleTexture3D> GlContext3D::createRectangleTexture(int width, int height, TextureFormat, bool) {
    checkUsable();
    checkTextureSize(width, height, false);
    return track(std::make_shared<GlRectangleTexture3D>(shared_from_this(), width, height));
}

std::shared_ptr<GlSharedProgram> GlContext3D::sharedProgram(const std::string& vertexGlsl,
                                                            const std::string& fragmentGlsl,
                                                            const std::array<GlSamplerFlags, 8>& samplerFlags) {
    checkUsable();
    std::string key;
    key.reserve(vertexGlsl.size() + fragmentGlsl.size() + 40);
    key += vertexGlsl;
    // The zero byte marks where the vertex text ends; without it "ab" with "c" and "a" with "bc"
    // would share a key.
    key += '\0';
    key += fragmentGlsl;
    key += '\0';
    for (const auto& f : samplerFlags) {
        // Used adds 1, linear 2 and repeat 4, so a used, linear sampler without repeat gives '3',
        // followed by its mip value. The same GLSL with other flags thus gets a program of its
        // own.
        key += char('0' + (f.used ? 1 : 0) + (f.linear ? 2 : 0) + (f.repeat ? 4 : 0));
        key += char('0' + int(f.mip));
    }
    // The sweep waits until a new key meets a map of 32 or more entries, so finding a known key
    // does not pay for it.
    if (mSharedPrograms.size() >= 32 && !mSharedPrograms.contains(key))
        std::erase_if(mSharedPrograms, [](const auto& entry) { return entry.second.expired(); });
    // A new key gets an empty slot here, and an expired one is filled again. The map holds weak
    // references, so a program lives only as long as its users keep it.
    auto& slot = mSharedPrograms[key];
    if (auto existing = slot.lock()) return existing;
    try {
        auto made = std::make_shared<GlSharedProgram>(vertexGlsl, fragmentGlsl, samplerFlags);
        slot = made;
        return made;
    } catch (...) {
        // Takes the empty slot out again, so that shaders that fail to compile leave no dead
        // entries behind.
        mSharedPrograms.erase(key);
        throw;
    }
}

int GlContext3D::liveGlPrograms() const {
    int live = 0;
    for (const auto& [key, program] : mSharedPrograms)
        if (auto p = program.lock(); p && p->linked()) ++live;
    return live;
}

void GlContext3D::setProgram(Program3D* program) {
    checkUsable();
    if (!program) {
        mProgram.reset();
        return;
    }
    auto& gl = own<GlProgram3D>(dynamic_cast<GlResource*>(program));
    // Linking comes before the binding changes, so if it throws, the previous program stays set.
    gl.ensureLinked();
    mProgram = gl.weak_from_this();
}

void GlContext3D::setProgramConstantsFromVector(ProgramType type, int first, const float* data, int numRegisters) {
    checkUsable();
    mConstants.setFromVector(type, first, data, numRegisters);
}

void GlContext3D::setProgramConstantsFromMatrix(ProgramType type, int first, const float* m, bool transposed) {
    checkUsable();
    mConstants.setFromMatrix(type, first, m, transposed);
}

void GlContext3D::setVertexBufferAt(int index, VertexBuffer3D* buffer, int offset, VertexFormat format) {
    checkUsable();
    checkAttributeIndex(index);
    if (!buffer) {
        mVertexBuffers[size_t(index)] = VertexBinding{};
        return;
    }
    auto& vb = own<GlVertexBuffer3D>(dynamic_cast<GlResource*>(buffer));
    // The checks run before the slot is written, so a refused binding leaves the earlier one in
    // place.
    checkVertexBinding(index, vb.data32PerVertex(), offset, format);
    mVertexBuffers[size_t(index)] = VertexBinding{vb.weak_from_this(), offset, format};
}

void GlContext3D::setTextureAt(int sampler, TextureBase3D* texture) {
    checkUsable();
    checkSampler(sampler);
    mTextures[size_t(sampler)] = texture ? own<GlTextureBase>(dynamic_cast<GlResource*>(texture)).weak_from_this()
                                         : std::weak_ptr<GlResource>();
}

void GlContext3D::setRenderToTexture(TextureBase3D* texture, bool depthAndStencil, int, int surfaceSelector) {
    checkUsable();
    if (!texture) throw std::invalid_argument("No texture to render to");
    if (surfaceSelector != 0) throw std::invalid_argument("A 2D texture has only surface 0");
    mRenderTarget = own<GlTextureBase>(dynamic_cast<GlResource*>(texture)).weak_from_this();
    // Read only while renderTarget() finds a texture; otherwise mBackBufferDepth decides.
    mRenderTargetDepth = depthAndStencil;
    mStateDirty = true;
}

void GlContext3D::setRenderToBackBuffer() {
    checkUsable();
    mRenderTarget.reset();
    mRenderTargetDepth = false;
    mStateDirty = true;
}

// The arguments and bindings are checked before applyState and the attribute and uniform calls, so
// a refused draw leaves that GL state as it was.
void GlContext3D::drawTriangles(IndexBuffer3D* indexBuffer, int firstIndex, int numTriangles) {
    checkUsable();
    if (!indexBuffer) throw std::invalid_argument("No index buffer to draw");
    auto& ib = own<GlIndexBuffer3D>(dynamic_cast<GlResource*>(indexBuffer));
    auto programRef = mProgram.lock();
    if (!programRef) throw std::runtime_error("No program is set");
    checkNotDisposed(programRef->disposed(), programRef->kind());
    // The cast holds because setProgram stores only what own<GlProgram3D> accepted; the buffer and
    // texture casts below rest on their setters in the same way.
    auto& program = static_cast<GlProgram3D&>(*programRef);
    if (!program.uploaded()) throw std::runtime_error("The program has not been uploaded");
    program.ensureLinked();
    checkTarget();
    const int count = drawIndexCount(ib.numIndices(), firstIndex, numTriangles);

    GlTextureBase* target = renderTarget();
    // These references keep the buffers and textures alive until the draw is done. A slot the
    // program does not use stays null, and the loops below go by that.
    std::array<std::shared_ptr<GlResource>, 8> vertexBuffers, textures;
    for (size_t i = 0; i < 8; ++i) {
        if (program.attributesUsed()[i]) {
            vertexBuffers[i] = mVertexBuffers[i].buffer.lock();
            if (!vertexBuffers[i] || vertexBuffers[i]->disposed())
                throw std::runtime_error("Vertex attribute va" + std::to_string(i) + " has no buffer");
        }
        if (program.samplersUsed()[i]) {
            textures[i] = mTextures[i].lock();
            if (!textures[i] || textures[i]->disposed())
                throw std::runtime_error("Sampler fs" + std::to_string(i) + " has no texture");
            // Sampling the texture being drawn into is a feedback loop, whose result GL leaves
            // undefined.
            if (textures[i].get() == static_cast<GlResource*>(target))
                throw std::runtime_error("A texture is sampled while it is the render target");
        }
    }

    applyState();
    glUseProgram(program.glName());
    GlSharedProgram& shared = program.shared();
    // A uniform's value stays in the GL program object, which may be shared, so the last value
    // sent is remembered with it. It is sent again only when drawing switches between window and
    // texture, and after glUseProgram, since glUniform acts on the current program.
    if (shared.yDirection != mYDirection) {
        glUniform1f(shared.yDirectionLocation, mYDirection);
        shared.yDirection = mYDirection;
    }
    // A register is four floats, so firstRegister 5 starts at float 20.
    for (const auto& u : program.constantUniforms())
        glUniform4fv(u.location, u.count, mConstants.data(u.type) + u.firstRegister * 4);
    for (size_t i = 0; i < 8; ++i) {
        // Switches off an array that an earlier draw may have left enabled for this attribute.
        if (!vertexBuffers[i]) {
            glDisableVertexAttribArray(GLuint(i));
            continue;
        }
        const auto& binding = mVertexBuffers[i];
        auto& vb = static_cast<GlVertexBuffer3D&>(*vertexBuffers[i]);
        // Bytes4 is read as four normalised bytes: 255 reaches the shader as 1.0.
        const bool bytes = binding.format == VertexFormat::Bytes4;
        // The bind has to come first, as glVertexAttribPointer records the buffer bound at that
        // moment. Offset and stride are kept in 32-bit words: offset 3 with 8 words per vertex
        // gives byte 12 and a stride of 32 bytes.
        glBindBuffer(GL_ARRAY_BUFFER, vb.glName());
        glVertexAttribPointer(GLuint(i), bytes ? 4 : vertexFormatWords(binding.format),
                              bytes ? GL_UNSIGNED_BYTE : GL_FLOAT, bytes ? GL_TRUE : GL_FALSE,
                              GLsizei(vb.data32PerVertex() * 4),
                              reinterpret_cast<const void*>(uintptr_t(binding.offset) * 4));
        glEnableVertexAttribArray(GLuint(i));
    }
    for (size_t i = 0; i < 8; ++i) {
        if (!textures[i]) continue;
        auto& tex = static_cast<GlTextureBase&>(*textures[i]);
        glActiveTexture(GLenum(GL_TEXTURE0 + i));
        glBindTexture(GL_TEXTURE_2D, tex.glName());
        // In OpenGL ES 2.0 filtering and wrapping belong to the texture object, not to the unit,
        // so they are applied on each draw to suit the program now in use.
        tex.applySampling(program.samplerFlags()[i]);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ib.glName());
    // Indices are 16 bits wide, so firstIndex 6 starts at byte 12.
    if (count > 0)
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(uintptr_t(firstIndex) * 2));
    checkGl("drawTriangles");
}

// Frees the GL objects only; the C++ objects live on while callers hold them.
void GlContext3D::releaseAll() {
    for (auto& r : mResources)
        if (auto resource = r.lock()) resource->releaseGl();
    mResources.clear();
    // Programs still held elsewhere lose their GL objects with the context.
    for (auto& [key, program] : mSharedPrograms)
        if (auto p = program.lock()) p->releaseGl();
    mSharedPrograms.clear();
    // A picture still waiting for takePresented() is dropped along with the context.
    mPresented = false;
    mStateDirty = true;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlContext3D::dispose(bool recreate) {
    if (mDisposed) return;
    releaseAll();
    // Set before the handler runs, so a handler that calls dispose() again returns at once.
    mDisposed = true;
    if (recreate && mLossHandler) mLossHandler();
}

// Follows the same steps as dispose(true). As both return early once mDisposed is set, the loss
// handler runs at most once per context.
void GlContext3D::simulateContextLoss() {
    if (mDisposed) return;
    releaseAll();
    mDisposed = true;
    if (mLossHandler) mLossHandler();
}

} // namespace vantrel::platform
