/*
 * Simulates a pool of particles on the CPU and draws the live ones as textured quads. Construction
 * ends in setUp, which picks the program and fills the first pool; after that advanceTime ages,
 * removes and emits particles and writes their vertices, and render uploads and draws what it
 * wrote. Particles, vertex data and indices run in parallel: entry i owns vertices 4i to 4i+3 and
 * six indices, and raiseCapacity grows all three together. The live count divides the pool, with
 * live particles in front and reusable ones behind.
 */
#include "engine/extensions/ParticleSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/BlendMode.h"
#include "engine/errors/Errors.h"
#include "engine/events/Event.h"
#include "engine/textures/Texture.h"
#include "engine/utils/MatrixUtil.h"
#include "platform/Context3D.h"
#include "platform/Platform.h"
#include "platform/Stage3D.h"
#include "engine/shaders/ShaderAssembler.h"

namespace vantrel {

namespace {

constexpr int PARTICLE_ELEMENTS = VertexData::ELEMENTS_PER_VERTEX;
// How far an empty pool grows when emission needs room (doubling nothing would give nothing).
constexpr int EMPTY_POOL_GROWTH = 128;

// Scratch shared by every system (main thread only).
Matrix sHelperMatrix;
Point sHelperPoint;
std::array<float, 4> sRenderAlpha = {1, 1, 1, 1};
// The rows of the model-view-projection matrix: the context takes them as a transposed matrix, so
// register i holds row i for "m44" (Matrix3D keeps its values column by column).
std::array<float, 16> sRenderRows;

// Registers vc0 to vc3 hold the matrix rows and vc4 the tint that render sets. The tinted vertex
// colour goes to the fragment program in v0, the texture coordinates in v1.
const char* const VERTEX_PROGRAM = "m44 op, va0, vc0 \nmul v0, va1, vc4 \nmov v1, va2      \n";

// The integer part of a number, held within the range of int; not a number gives 0.
int toInt(double value) {
    // Must come first: comparisons with a NaN are false, so it would slip past both limits to the
    // cast, whose result would be undefined.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

int clampCapacity(int value) { return std::clamp(value, 0, ParticleSystem::MAX_NUM_PARTICLES); }

} // namespace

ParticleSystem::ParticleSystem(std::shared_ptr<Texture> texture, double emissionRate, int initialCapacity,
                               int maxCapacity, const std::string& blendFactorSource, const std::string& blendFactorDest)
    : ParticleSystem(Deferred{}, std::move(texture)) {
    // During this constructor the object is still a plain ParticleSystem, so the pool made here
    // comes from the base createParticle even when a subclass overrides it.
    setUp(emissionRate, initialCapacity, maxCapacity, blendFactorSource, blendFactorDest);
}

ParticleSystem::ParticleSystem(Deferred, std::shared_ptr<Texture> texture) {
    if (!texture) throw ArgumentError("texture must not be null");
    mTexture = std::move(texture);
    // Has to be known before setUp, which derives the default source blend factor from it.
    mPremultipliedAlpha = mTexture->premultipliedAlpha();
}

void ParticleSystem::setUp(double emissionRate, int initialCapacity, int maxCapacity,
                           const std::string& blendFactorSource, const std::string& blendFactorDest) {
    mEmissionRate = emissionRate;
    mFrameTime = mEmissionTime = mEmitterX = mEmitterY = 0;
    // Set before raiseCapacity, which holds the first pool to this limit: an initial capacity of
    // 500 with a limit of 200 gives 200 particles.
    mMaxCapacity = clampCapacity(maxCapacity);
    mSmoothing = "bilinear";
    mBlendFactorDestination = blendFactorDest.empty() ? "oneMinusSourceAlpha" : blendFactorDest;
    mBlendFactorSource = !blendFactorSource.empty() ? blendFactorSource : mPremultipliedAlpha ? "one" : "sourceAlpha";

    createProgram();
    raiseCapacity(initialCapacity);

    // Rebuild the program and buffers for a new context, after the engine object has emptied the
    // registry (it listens at a higher priority).
    if (Engine* engine = Engine::current()) {
        if (auto surface = engine->stage3DPtr()) {
            mStage3D = surface;
            mContextListener = surface->addEventListener(
                "context3DCreate", [this](platform::NativeEvent&) { onContextCreated(); }, 0,
                std::static_pointer_cast<const void>(mLifetime));
        }
    }
}

ParticleSystem::~ParticleSystem() { unregisterContextListener(); }

void ParticleSystem::unregisterContextListener() {
    // Zero means that nothing is registered, so the destructor can call this again after onDispose
    // without effect.
    if (!mContextListener) return;
    if (auto surface = mStage3D.lock()) surface->removeEventListener("context3DCreate", mContextListener);
    mContextListener = 0;
}

void ParticleSystem::onDispose() {
    // Out of every juggler that holds the system, before the listeners go.
    dispatchEventWith(Event::REMOVE_FROM_JUGGLER);
    unregisterContextListener();
    if (mVertexBuffer) mVertexBuffer->dispose();
    if (mIndexBuffer) mIndexBuffer->dispose();
    mVertexBuffer.reset();
    mIndexBuffer.reset();
    mNumParticles = 0;
    mEmissionTime = 0;
    DisplayObject::onDispose();
}

void ParticleSystem::onContextCreated() {
    // The old buffers died with the old context.
    mVertexBuffer.reset();
    mIndexBuffer.reset();
    createProgram();
    // Growing by nothing still creates and fills both buffers from the arrays in main memory, so
    // the live particles carry on in the new context.
    raiseCapacity(0);
}

double ParticleSystem::random() {
    if (platform::Platform::exists()) return platform::Platform::current().random().next();
    static platform::Random sFallback;
    return sFallback.next();
}

// ---- hooks ----------------------------------------------------------------------------------------

std::unique_ptr<Particle> ParticleSystem::createParticle() { return std::make_unique<Particle>(); }

// Alpha and scale of a reused particle keep their old values here; emit and populate call
// advanceParticle straight afterwards, which sets both.
void ParticleSystem::initParticle(Particle& particle) {
    particle.x = mEmitterX;
    particle.y = mEmitterY;
    particle.currentTime = 0;
    particle.totalTime = 1;
    particle.color = static_cast<uint32_t>(random() * 0xFFFFFF);
}

void ParticleSystem::advanceParticle(Particle& particle, double passedTime) {
    particle.y += passedTime * 250;
    // Uses the age before this step, so a new particle starts with alpha 1 and scale 0. At age
    // 0.25 of a lifetime of 1, alpha is 0.75 and scale 0.25: the particle grows while it fades.
    particle.alpha = 1.0 - particle.currentTime / particle.totalTime;
    particle.scale = 1.0 - particle.alpha;
    particle.currentTime += passedTime;
}

// ---- pool and GPU resources ---------------------------------------------------------------------

void ParticleSystem::raiseCapacity(int byAmount) {
    // Capacity is read from the number of vertices, so it changes with every append below and the
    // old value is kept for the loop.
    const int oldCapacity = capacity();
    // The pool never shrinks, even when the limit was lowered below it.
    const int newCapacity = std::max(oldCapacity, std::min(mMaxCapacity, oldCapacity + std::max(byAmount, 0)));
    platform::Context3D* context = Engine::context();
    // Checked before the pool is touched, so a failure leaves the particles, vertices and indices
    // in step.
    if (!context) throw MissingContextError();

    VertexData quad(4, false);
    quad.setTexCoords(0, 0.0, 0.0);
    quad.setTexCoords(1, 1.0, 0.0);
    quad.setTexCoords(2, 0.0, 1.0);
    quad.setTexCoords(3, 1.0, 1.0);
    // Adjusted once on the template; the loop below copies the result into each new entry.
    mTexture->adjustVertexData(quad, 0, 4);

    mParticles.reserve(static_cast<size_t>(newCapacity));
    mIndices.reserve(static_cast<size_t>(newCapacity) * 6);
    for (int i = oldCapacity; i < newCapacity; ++i) {
        mParticles.push_back(createParticle());
        mVertexData.append(quad);
        // Fits 16 bits because the limit is MAX_NUM_PARTICLES: the last possible entry, 16382,
        // starts at vertex 65528 and ends at 65531.
        const auto base = static_cast<uint16_t>(i * 4);
        // Two triangles share the edge between corners 1 and 2. Entry 2 gets 8, 9, 10 and 9, 11,
        // 10.
        const uint16_t indices[6] = {base, uint16_t(base + 1), uint16_t(base + 2),
                                     uint16_t(base + 1), uint16_t(base + 3), uint16_t(base + 2)};
        mIndices.insert(mIndices.end(), indices, indices + 6);
    }

    // The buffers are created for a fixed number of vertices and indices, so a larger pool needs
    // new ones.
    if (mVertexBuffer) mVertexBuffer->dispose();
    if (mIndexBuffer) mIndexBuffer->dispose();
    mVertexBuffer.reset();
    mIndexBuffer.reset();
    // An empty pool has no buffers: the GPU refuses empty ones, and nothing is drawn anyway.
    if (newCapacity == 0) return;

    const int numVertices = newCapacity * 4;
    // Sized for the whole pool, so render can convert any number of live particles without
    // resizing.
    mUploadData.resize(static_cast<size_t>(numVertices) * PARTICLE_ELEMENTS);
    const std::vector<double>& raw = mVertexData.rawData();
    std::transform(raw.begin(), raw.begin() + numVertices * PARTICLE_ELEMENTS, mUploadData.begin(),
                   [](double v) { return static_cast<float>(v); });
    mVertexBuffer = context->createVertexBuffer(numVertices, PARTICLE_ELEMENTS);
    mVertexBuffer->uploadFromVector(mUploadData.data(), 0, numVertices);
    mIndexBuffer = context->createIndexBuffer(newCapacity * 6);
    mIndexBuffer->uploadFromVector(mIndices.data(), 0, newCapacity * 6);
}

void ParticleSystem::createProgram() {
    Engine* engine = Engine::current();
    if (!engine || !Engine::context()) throw MissingContextError();

    const bool mipMapping = mTexture->mipMapping();
    const std::string& format = mTexture->format();
    // The name carries every setting that shapes the fragment program, so systems with equal
    // settings share one program. Bilinear smoothing with mipmaps ends in "/b+mm".
    std::string name = "ext.ParticleSystem." + format + "/" + mSmoothing.substr(0, 1);
    if (mipMapping) name += "+mm";

    mProgram = engine->getProgram(name);
    if (mProgram) return;

    const std::string options = RenderSupport::getTextureLookupFlags(format, mipMapping, false, mSmoothing);
    // Samples the texture at the interpolated coordinates and multiplies the result by the tinted
    // vertex colour.
    const std::string fragmentProgram = "tex ft1, v1, fs0 " + options + "\n" + "mul oc, ft1, v0";
    ShaderAssembler assembler;
    const std::vector<uint8_t> vertexBytes = assembler.assemble(ShaderAssembler::VERTEX, VERTEX_PROGRAM);
    const std::vector<uint8_t> fragmentBytes = assembler.assemble(ShaderAssembler::FRAGMENT, fragmentProgram);
    mProgram = engine->registerProgram(name, vertexBytes, fragmentBytes);
}

// ---- emission -------------------------------------------------------------------------------------

bool ParticleSystem::hasEmissionRate() const { return mEmissionRate > 0 && std::isfinite(mEmissionRate); }

// The time alone is not enough, since the rate may be set to zero while emission time is still
// left.
bool ParticleSystem::isEmitting() const { return mEmissionTime > 0 && hasEmissionRate(); }

// The duration replaces the time that was left and is not added to it.
void ParticleSystem::start(double duration) {
    // A rate that is zero, negative or not a number emits nothing, so emission does not begin.
    if (hasEmissionRate()) mEmissionTime = duration;
}

void ParticleSystem::stop(bool clearParticles) {
    mEmissionTime = 0;
    if (clearParticles) clear();
}

// The particles stay allocated behind the live range for reuse. No "complete" event follows,
// because that is sent when advanceTime removes the last particle.
void ParticleSystem::clear() { mNumParticles = 0; }

void ParticleSystem::populate(int count) {
    // Negative when the limit was lowered below the live count; the next line then returns.
    count = std::min(count, mMaxCapacity - mNumParticles);
    if (count <= 0) return;
    // Grows by exactly what is missing: with 100 live particles, a capacity of 128 and 50 to add,
    // by 22.
    if (mNumParticles + count > capacity()) raiseCapacity(mNumParticles + count - capacity());
    for (int i = 0; i < count; ++i) {
        Particle& particle = *mParticles[mNumParticles + i];
        initParticle(particle);
        // One step of random length puts each particle at its own age, so the group does not move
        // and die in unison.
        advanceParticle(particle, random() * particle.totalTime);
    }
    mNumParticles += count;
}

void ParticleSystem::advanceTime(double passedTime) {
    if (isDisposed()) return;

    // Ageing: dead particles are swapped behind the live ones; the one moved into their place is
    // examined next, so no particle advances twice.
    int i = 0;
    while (i < mNumParticles) {
        Particle& particle = *mParticles[i];
        // Tested before the step, so a particle that outlives its time in this step is still drawn
        // once: with a lifetime of 1, age 0.95 and a step of 0.1, it reaches 1.05 and is removed
        // in the next call.
        if (particle.alive()) {
            advanceParticle(particle, passedTime);
            ++i;
        } else {
            // Swapping keeps the dead particle in the pool for reuse and avoids shifting the rest,
            // but it changes the order in which particles are drawn.
            if (i != mNumParticles - 1) std::swap(mParticles[i], mParticles[mNumParticles - 1]);
            --mNumParticles;
            // The exact comparison works because stop and the countdown below both end at
            // precisely 0.
            if (mNumParticles == 0 && mEmissionTime == 0) dispatchEventWith(Event::COMPLETE);
        }
    }

    if (mEmissionTime > 0) {
        // Runs before the countdown, so the frame in which the time runs out still emits. Without
        // a usable rate the time goes on counting down.
        if (hasEmissionRate()) emit(passedTime);
        if (mEmissionTime != FOREVER) mEmissionTime = std::max(0.0, mEmissionTime - passedTime);
    }

    // Comes last, because ageing, swapping and emission all change which particle belongs to which
    // quad.
    updateVertices();
}

// mFrameTime carries the remainder between frames. At a rate of 10, a first frame of 0.25 emits
// particles aged 0.25, 0.15 and 0.05 and leaves -0.05, which delays the next one accordingly.
void ParticleSystem::emit(double passedTime) {
    const double timeBetweenParticles = 1.0 / mEmissionRate;
    mFrameTime += passedTime;
    while (mFrameTime > 0) {
        if (mNumParticles < mMaxCapacity) {
            // Doubles the pool up to the limit. The live count is below that limit here, so at
            // least one entry is gained and the access below stays in range.
            if (mNumParticles == capacity()) raiseCapacity(capacity() > 0 ? capacity() : EMPTY_POOL_GROWTH);
            Particle& particle = *mParticles[mNumParticles];
            initParticle(particle);
            // A particle without a lifetime is not emitted; its pool entry is used again.
            if (particle.totalTime > 0) {
                // The time still due is the particle's age, which spreads the particles of one
                // frame along their path.
                advanceParticle(particle, mFrameTime);
                ++mNumParticles;
            }
            // Subtracted even when the particle was not emitted; otherwise a subclass that keeps
            // giving no lifetime would hold the loop forever.
            mFrameTime -= timeBetweenParticles;
        } else {
            // At the limit: every particle still due in this frame is dropped at once.
            mFrameTime -= std::ceil(mFrameTime / timeBetweenParticles) * timeBetweenParticles;
        }
    }
}

void ParticleSystem::updateVertices() {
    const double textureWidth = mTexture->width();
    const double textureHeight = mTexture->height();

    for (int i = 0; i < mNumParticles; ++i) {
        const Particle& particle = *mParticles[i];
        const int vertexID = i * 4;
        for (int j = 0; j < 4; ++j) mVertexData.setColorAndAlpha(vertexID + j, particle.color, particle.alpha);

        // Whole even sizes: the integer part of the size, halved by a shift.
        const double hw = toInt(textureWidth * particle.scale) >> 1;
        // A height of 32 at scale 0.8 is 25.6, cut to 25 and halved to 12, so the quad is 24 high.
        const double hh = toInt(textureHeight * particle.scale) >> 1;
        const double x = particle.x, y = particle.y;
        const double rotation = particle.rotation;

        // A NaN rotation is treated as none, since its sine and cosine would turn every corner
        // into NaN.
        if (rotation != 0 && !std::isnan(rotation)) {
            const double c = std::cos(rotation), s = std::sin(rotation);
            const double cw = c * hw, sw = s * hw, ch = c * hh, sh = s * hh;
            // Each corner offset is rotated about the particle's centre. For a quarter turn with
            // hw 10 and hh 5, corner 0 moves from (-10, -5) to about (5, -10).
            mVertexData.setPosition(vertexID, x - cw + sh, y - sw - ch);
            mVertexData.setPosition(vertexID + 1, x + cw + sh, y + sw - ch);
            mVertexData.setPosition(vertexID + 2, x - cw - sh, y - sw + ch);
            mVertexData.setPosition(vertexID + 3, x + cw - sh, y + sw + ch);
        } else {
            // Corners go top left, top right, bottom left, bottom right, the order that the
            // texture coordinates and indices from raiseCapacity rely on.
            mVertexData.setPosition(vertexID, x - hw, y - hh);
            mVertexData.setPosition(vertexID + 1, x + hw, y - hh);
            mVertexData.setPosition(vertexID + 2, x - hw, y + hh);
            mVertexData.setPosition(vertexID + 3, x + hw, y + hh);
        }
    }
}

// ---- display object -------------------------------------------------------------------------------

Rectangle& ParticleSystem::getBounds(const DisplayObject* targetSpace, Rectangle& result) const {
    // The bounds are an empty rectangle at the system's own origin in the target space; the
    // particles do not count towards them.
    getTransformationMatrix(targetSpace, sHelperMatrix);
    MatrixUtil::transformCoords(sHelperMatrix, 0, 0, sHelperPoint);
    result.setTo(sHelperPoint.x, sHelperPoint.y, 0, 0);
    return result;
}

void ParticleSystem::render(RenderSupport& support, double alpha) {
    if (mNumParticles == 0 || isDisposed()) return;

    // Quads collected so far lie below the particles.
    support.finishQuadBatch();
    support.raiseDrawCount(1);

    alpha *= this->alpha();
    // With premultiplied alpha the colour channels must fade along with alpha. At alpha 0.5 the
    // tint is 0.5 in all four channels, otherwise 1, 1, 1, 0.5.
    const float colorFactor = mTexture->premultipliedAlpha() ? static_cast<float>(alpha) : 1.0f;
    sRenderAlpha = {colorFactor, colorFactor, colorFactor, static_cast<float>(alpha)};

    platform::Context3D* context = Engine::context();
    if (!context) throw MissingContextError();

    const int numVertices = mNumParticles * 4;
    const std::vector<double>& raw = mVertexData.rawData();
    // Live particles fill the front of the pool, so converting and uploading their vertices is
    // enough.
    std::transform(raw.begin(), raw.begin() + numVertices * PARTICLE_ELEMENTS, mUploadData.begin(),
                   [](double v) { return static_cast<float>(v); });
    mVertexBuffer->uploadFromVector(mUploadData.data(), 0, numVertices);
    mIndexBuffer->uploadFromVector(mIndices.data(), 0, mNumParticles * 6);

    context->setBlendFactors(BlendMode::toPlatformFactor(mBlendFactorSource),
                             BlendMode::toPlatformFactor(mBlendFactorDestination));
    context->setTextureAt(0, mTexture->base());
    context->setProgram(mProgram.get());
    const Matrix3D& mvp = support.mvpMatrix3D();
    // Entry 6, row 1 and column 2, comes from rawData[9].
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) sRenderRows[row * 4 + column] = mvp.rawData[column * 4 + row];
    context->setProgramConstantsFromMatrix(platform::ProgramType::Vertex, 0, sRenderRows.data(), true);
    context->setProgramConstantsFromVector(platform::ProgramType::Vertex, 4, sRenderAlpha.data(), 1);
    // The stream numbers match va0, va1 and va2 in the vertex program: position, colour, texture
    // coordinates.
    context->setVertexBufferAt(0, mVertexBuffer.get(), VertexData::POSITION_OFFSET, platform::VertexFormat::Float2);
    context->setVertexBufferAt(1, mVertexBuffer.get(), VertexData::COLOR_OFFSET, platform::VertexFormat::Float4);
    context->setVertexBufferAt(2, mVertexBuffer.get(), VertexData::TEXCOORD_OFFSET, platform::VertexFormat::Float2);

    context->drawTriangles(mIndexBuffer.get(), 0, mNumParticles * 2);

    // Bindings outlast the draw call, so they are cleared to keep this texture and these streams
    // out of later draws.
    context->setTextureAt(0, nullptr);
    context->setVertexBufferAt(0, nullptr);
    context->setVertexBufferAt(1, nullptr);
    context->setVertexBufferAt(2, nullptr);
}

// ---- properties -----------------------------------------------------------------------------------

void ParticleSystem::setMaxCapacity(int value) { mMaxCapacity = clampCapacity(value); }

void ParticleSystem::setTexture(std::shared_ptr<Texture> value) {
    if (!value) throw ArgumentError("texture must not be null");
    mTexture = std::move(value);
    // The new texture may differ in format or mipmapping, and both select the program.
    createProgram();
}

} // namespace vantrel
