#include "engine/display/QuadBatch.h"

#include <cxxabi.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/errors/Errors.h"
#include "engine/filters/FragmentFilter.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureFormat.h"
#include "engine/textures/TextureSmoothing.h"
#include "engine/utils/MatrixUtil.h"
#include "platform/Context3D.h"
#include "platform/Stage3D.h"

namespace vantrel {

namespace {

constexpr int ELEMENTS = VertexData::ELEMENTS_PER_VERTEX;

std::array<float, 4> sRenderAlpha = {1, 1, 1, 1};
Matrix3D sRenderMatrix;
// The rows of the transformation, as the context takes a transposed matrix: register i holds row i,
// so "m44" gives the transformed position. (Matrix3D keeps the transformation column by column.)
std::array<float, 16> sRenderRows;

// Program texts: every line ends with a line feed, after the trailing blanks that belong to it.
const char* const QUAD_VERTEX = "m44 op, va0, vc1 \nmul v0, va1, vc0 \n";
const char* const QUAD_FRAGMENT = "mov oc, v0       \n";
const char* const IMAGE_VERTEX_TINTED = "m44 op, va0, vc1 \nmul v0, va1, vc0 \nmov v1, va2      \n";
const char* const IMAGE_VERTEX = "m44 op, va0, vc1 \nmov v1, va2      \n";
const char* const IMAGE_FRAGMENT_TINTED = "tex ft1,  v1, fs0 <\?\?\?> \nmul  oc, ft1,  v0       \n";
const char* const IMAGE_FRAGMENT = "tex  oc,  v1, fs0 <\?\?\?> \n";

// Stands for the texture lookup flags in the fragment texts.
const char* const PLACEHOLDER = "<\?\?\?>";

std::string withLookupFlags(const std::string& text, const std::string& flags) {
    std::string result = text;
    const auto at = result.find(PLACEHOLDER);
    if (at != std::string::npos) result.replace(at, 5, flags);
    return result;
}

std::string className(const DisplayObject& object) {
    const char* mangled = typeid(object).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

Engine& requireEngine() {
    Engine* engine = Engine::current();
    if (!engine || !RenderSupport::context()) throw MissingContextError();
    return *engine;
}

} // namespace

QuadBatch::QuadBatch() {
    // A new context of the engine's surface rebuilds the buffers and programs, after the engine object
    // has set the context up (the engine listens at a higher priority).
    if (Engine* engine = Engine::current()) {
        auto surface = engine->stage3DPtr();
        if (surface) {
            mStage3D = surface;
            mContextListener = surface->addEventListener(
                "context3DCreate", [this](platform::NativeEvent&) { onContextCreated(); }, 0,
                std::static_pointer_cast<const void>(mLifetime));
        }
    }
}

QuadBatch::~QuadBatch() { unregisterContextListener(); }

void QuadBatch::unregisterContextListener() {
    if (!mContextListener) return;
    if (auto surface = mStage3D.lock()) surface->removeEventListener("context3DCreate", mContextListener);
    mContextListener = 0;
}

void QuadBatch::onDispose() {
    unregisterContextListener();
    mVertexData.setNumVertices(0);
    mIndexData.clear();
    if (mVertexBuffer) mVertexBuffer->dispose();
    if (mIndexBuffer) mIndexBuffer->dispose();
    mVertexBuffer.reset();
    mIndexBuffer.reset();
    mTexture.reset();
    DisplayObject::onDispose();
}

void QuadBatch::onContextCreated() {
    createBuffers();
    registerPrograms();
}

// ---- copies and drawing -----------------------------------------------------------------------

std::shared_ptr<QuadBatch> QuadBatch::clone() const {
    auto clone = std::make_shared<QuadBatch>();
    clone->mVertexData = *mVertexData.clone(0, mNumQuads * 4);
    clone->mIndexData.assign(mIndexData.begin(), mIndexData.begin() + mNumQuads * 6);
    clone->mNumQuads = mNumQuads;
    clone->mTinted = mTinted;
    clone->mTexture = mTexture;
    clone->mSmoothing = mSmoothing;
    clone->mSyncRequired = true;
    clone->setBlendMode(blendMode());
    clone->setAlpha(alpha());
    return clone;
}

void QuadBatch::expand() {
    const int oldCapacity = capacity();
    setCapacity(oldCapacity < 8 ? 16 : oldCapacity * 2);
}

void QuadBatch::createBuffers() {
    const int numVertices = mVertexData.numVertices();
    const int numIndices = static_cast<int>(mIndexData.size());
    platform::Context3D* context = RenderSupport::context();

    if (mVertexBuffer) mVertexBuffer->dispose();
    if (mIndexBuffer) mIndexBuffer->dispose();
    if (numVertices == 0) return;
    if (!context) throw MissingContextError();

    mVertexBuffer = context->createVertexBuffer(numVertices, ELEMENTS);
    mVertexBuffer->uploadFromVector(mVertexData.rawData().data(), 0, numVertices);
    mIndexBuffer = context->createIndexBuffer(numIndices);
    mIndexBuffer->uploadFromVector(mIndexData.data(), 0, numIndices);
    mSyncRequired = false;
}

void QuadBatch::syncBuffers() {
    if (!mVertexBuffer) {
        registerPrograms();
        createBuffers();
    } else {
        // Only the vertices in use: the others are never drawn.
        mVertexBuffer->uploadFromVector(mVertexData.rawData().data(), 0, mNumQuads * 4);
        mSyncRequired = false;
    }
}

void QuadBatch::renderCustom(const Matrix& mvpMatrix, double parentAlpha, const std::string& blendMode) {
    if (mNumQuads == 0) return;
    if (mSyncRequired) syncBuffers();

    Engine& engine = requireEngine();
    platform::Context3D* context = RenderSupport::context();
    const bool pma = mVertexData.premultipliedAlpha();
    const bool tinted = mTinted || parentAlpha != 1.0;
    const std::string& programName =
        mTexture ? getImageProgramName(tinted, mTexture->mipMapping(), mTexture->repeat(), mTexture->format(), *mSmoothing)
                 : QUAD_PROGRAM_NAME;
    auto program = engine.getProgram(programName);
    if (!program) {
        // The registry was emptied by a new context before this batch heard of it.
        registerPrograms();
        program = engine.getProgram(programName);
    }

    const float alpha = static_cast<float>(parentAlpha);
    const float colorFactor = pma ? alpha : 1.0f;
    sRenderAlpha = {colorFactor, colorFactor, colorFactor, alpha};
    MatrixUtil::convertTo3D(mvpMatrix, sRenderMatrix);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) sRenderRows[row * 4 + column] = sRenderMatrix.rawData[column * 4 + row];
    RenderSupport::setBlendFactors(pma, blendMode.empty() ? this->blendMode() : blendMode);

    context->setProgram(program.get());
    context->setProgramConstantsFromVector(platform::ProgramType::Vertex, 0, sRenderAlpha.data(), 1);
    context->setProgramConstantsFromMatrix(platform::ProgramType::Vertex, 1, sRenderRows.data(), true);
    context->setVertexBufferAt(0, mVertexBuffer.get(), VertexData::POSITION_OFFSET, platform::VertexFormat::Float2);
    if (!mTexture || tinted)
        context->setVertexBufferAt(1, mVertexBuffer.get(), VertexData::COLOR_OFFSET, platform::VertexFormat::Float4);
    if (mTexture) {
        context->setTextureAt(0, mTexture->base());
        context->setVertexBufferAt(2, mVertexBuffer.get(), VertexData::TEXCOORD_OFFSET, platform::VertexFormat::Float2);
    }

    context->drawTriangles(mIndexBuffer.get(), 0, mNumQuads * 2);

    if (mTexture) {
        context->setTextureAt(0, nullptr);
        context->setVertexBufferAt(2, nullptr);
    }
    context->setVertexBufferAt(1, nullptr);
    context->setVertexBufferAt(0, nullptr);
}

void QuadBatch::reset() {
    mNumQuads = 0;
    mTexture.reset();
    mSmoothing = &TextureSmoothing::canonical({});
    mSyncRequired = true;
}

void QuadBatch::render(RenderSupport& support, double parentAlpha) {
    if (mNumQuads == 0) return;
    if (mBatchable) {
        support.batchQuadBatch(*this, parentAlpha);
    } else {
        support.finishQuadBatch();
        support.raiseDrawCount(1);
        renderCustom(support.mvpMatrix(), alpha() * parentAlpha, support.blendMode());
    }
}

// ---- filling ----------------------------------------------------------------------------------

void QuadBatch::addImage(const Image& image, double parentAlpha, const Matrix* modelViewMatrix,
                         const std::string& blendMode) {
    addQuad(image, parentAlpha, image.texture(), image.smoothing(), modelViewMatrix, blendMode);
}

void QuadBatch::addQuad(const Quad& quad, double parentAlpha, const std::shared_ptr<Texture>& texture,
                        const std::string& smoothing, const Matrix* modelViewMatrix, const std::string& blendMode) {
    if (!modelViewMatrix) modelViewMatrix = &quad.transformationMatrix();
    const double alpha = parentAlpha * quad.alpha();
    const int vertexID = mNumQuads * 4;

    if (mNumQuads + 1 > capacity()) expand();
    if (mNumQuads + 1 > capacity()) throw RangeError("Quad batch is full");
    if (mNumQuads == 0) {
        setBlendMode(blendMode.empty() ? quad.blendMode() : blendMode);
        mTexture = texture;
        mTinted = texture ? (quad.tinted() || parentAlpha != 1.0) : false;
        mSmoothing = &TextureSmoothing::canonical(smoothing);
        mVertexData.setPremultipliedAlpha(quad.premultipliedAlpha(), true);
    }

    quad.copyVertexDataTransformedTo(mVertexData, vertexID, modelViewMatrix);
    if (alpha != 1.0) mVertexData.scaleAlpha(vertexID, alpha, 4);

    mSyncRequired = true;
    ++mNumQuads;
}

void QuadBatch::addQuadBatch(const QuadBatch& quadBatch, double parentAlpha, const Matrix* modelViewMatrix,
                             const std::string& blendMode) {
    if (!modelViewMatrix) modelViewMatrix = &quadBatch.transformationMatrix();
    const bool tinted = quadBatch.mTinted || parentAlpha != 1.0;
    const double alpha = parentAlpha * quadBatch.alpha();
    const int vertexID = mNumQuads * 4;
    const int numQuads = quadBatch.numQuads();

    if (mNumQuads + numQuads > MAX_NUM_QUADS) throw RangeError("Quad batch is full");
    if (mNumQuads + numQuads > capacity()) setCapacity(mNumQuads + numQuads);
    if (mNumQuads == 0) {
        setBlendMode(blendMode.empty() ? quadBatch.blendMode() : blendMode);
        mTexture = quadBatch.mTexture;
        mTinted = tinted;
        mSmoothing = quadBatch.mSmoothing;
        mVertexData.setPremultipliedAlpha(quadBatch.mVertexData.premultipliedAlpha(), false);
    }

    quadBatch.mVertexData.copyTransformedTo(mVertexData, vertexID, modelViewMatrix, 0, numQuads * 4);
    if (alpha != 1.0) mVertexData.scaleAlpha(vertexID, alpha, numQuads * 4);

    mSyncRequired = true;
    mNumQuads += numQuads;
}

bool QuadBatch::isStateChange(bool tinted, double parentAlpha, const Texture* texture, const std::string& smoothing,
                              const std::string& blendMode, int numQuads) const {
    if (mNumQuads == 0) return false;
    if (mNumQuads + numQuads > MAX_NUM_QUADS) return true;
    // Names stored once (interned modes, smoothing constants) are equal when their addresses are.
    auto differ = [](const std::string& a, const std::string& b) { return &a != &b && a != b; };
    if (!mTexture && !texture) return differ(this->blendMode(), blendMode);
    if (!mTexture || !texture) return true;
    return mTexture->base() != texture->base() || mTexture->repeat() != texture->repeat() ||
           differ(*mSmoothing, smoothing) || mTinted != (tinted || parentAlpha != 1.0) ||
           differ(this->blendMode(), blendMode);
}

// ---- per-quad access --------------------------------------------------------------------------

void QuadBatch::transformQuad(int quadID, const Matrix& matrix) {
    mVertexData.transformVertex(quadID * 4, matrix, 4);
    mSyncRequired = true;
}

uint32_t QuadBatch::getVertexColor(int quadID, int vertexID) const { return mVertexData.getColor(quadID * 4 + vertexID); }

void QuadBatch::setVertexColor(int quadID, int vertexID, uint32_t color) {
    mVertexData.setColor(quadID * 4 + vertexID, color);
    mSyncRequired = true;
}

double QuadBatch::getVertexAlpha(int quadID, int vertexID) const { return mVertexData.getAlpha(quadID * 4 + vertexID); }

void QuadBatch::setVertexAlpha(int quadID, int vertexID, double alpha) {
    mVertexData.setAlpha(quadID * 4 + vertexID, alpha);
    mSyncRequired = true;
}

uint32_t QuadBatch::getQuadColor(int quadID) const { return mVertexData.getColor(quadID * 4); }

void QuadBatch::setQuadColor(int quadID, uint32_t color) {
    for (int i = 0; i < 4; ++i) mVertexData.setColor(quadID * 4 + i, color);
    mSyncRequired = true;
}

double QuadBatch::getQuadAlpha(int quadID) const { return mVertexData.getAlpha(quadID * 4); }

void QuadBatch::setQuadAlpha(int quadID, double alpha) {
    for (int i = 0; i < 4; ++i) mVertexData.setAlpha(quadID * 4 + i, alpha);
    mSyncRequired = true;
}

Rectangle& QuadBatch::getQuadBounds(int quadID, const Matrix* transformationMatrix, Rectangle& result) const {
    return mVertexData.getBounds(transformationMatrix, quadID * 4, 4, result);
}

Rectangle& QuadBatch::getBounds(const DisplayObject* targetSpace, Rectangle& result) const {
    Matrix matrix;
    const Matrix* transformation = nullptr;
    if (targetSpace != this) transformation = &getTransformationMatrix(targetSpace, matrix);
    return mVertexData.getBounds(transformation, 0, mNumQuads * 4, result);
}

void QuadBatch::setCapacity(int value) {
    const int oldCapacity = capacity();
    if (value == oldCapacity) return;
    if (value <= 0) throw Error("Capacity must be > 0");
    if (value > MAX_NUM_QUADS) value = MAX_NUM_QUADS;
    if (mNumQuads > value) mNumQuads = value;

    mVertexData.setNumVertices(value * 4);
    mIndexData.resize(static_cast<size_t>(value) * 6);
    for (int i = oldCapacity; i < value; ++i) {
        const auto base = static_cast<uint16_t>(i * 4);
        uint16_t* indices = mIndexData.data() + i * 6;
        indices[0] = base;
        indices[1] = base + 1;
        indices[2] = base + 2;
        indices[3] = base + 1;
        indices[4] = base + 3;
        indices[5] = base + 2;
    }
    createBuffers();
    registerPrograms();
}

// ---- flattening ---------------------------------------------------------------------------------

int QuadBatch::compile(DisplayObject& object, std::vector<std::shared_ptr<QuadBatch>>& quadBatches) {
    return compileObject(object, quadBatches, -1, Matrix(), 1.0, {}, false);
}

int QuadBatch::compileObject(DisplayObject& object, std::vector<std::shared_ptr<QuadBatch>>& quadBatches,
                             int quadBatchID, const Matrix& transformationMatrix, double alpha,
                             const std::string& blendMode, bool ignoreCurrentFilter) {
    const bool isRootObject = quadBatchID == -1;
    double objectAlpha = object.alpha();
    std::string mode = blendMode;

    if (isRootObject) {
        quadBatchID = 0;
        objectAlpha = 1.0;
        mode = object.blendMode();
        ignoreCurrentFilter = true;
        if (quadBatches.empty()) quadBatches.push_back(std::make_shared<QuadBatch>());
        else quadBatches[0]->reset();
    }

    const std::shared_ptr<FragmentFilter>& filter = object.filter();
    if (filter && !ignoreCurrentFilter) {
        // The filter's output in the object's place, with the object itself under or over it as the
        // mode says.
        if (filter->mode() == FragmentFilterMode::ABOVE)
            quadBatchID = compileObject(object, quadBatches, quadBatchID, transformationMatrix, alpha, blendMode, true);
        const std::shared_ptr<QuadBatch> output = filter->compile(object);
        quadBatchID = compileObject(*output, quadBatches, quadBatchID, transformationMatrix, alpha, blendMode, false);
        if (filter->mode() == FragmentFilterMode::BELOW)
            quadBatchID = compileObject(object, quadBatches, quadBatchID, transformationMatrix, alpha, blendMode, true);
    } else if (DisplayObjectContainer* container = object.asContainer()) {
        Matrix childMatrix;
        const int numChildren = container->numChildren();
        for (int i = 0; i < numChildren && i < container->numChildren(); ++i) {
            DisplayObject& child = *container->getChildAt(i);
            if (!child.hasVisibleArea()) continue;
            const std::string& childMode = child.blendMode() == "auto" ? mode : child.blendMode();
            childMatrix.copyFrom(transformationMatrix);
            RenderSupport::transformMatrixForObject(childMatrix, child);
            quadBatchID = compileObject(child, quadBatches, quadBatchID, childMatrix, alpha * objectAlpha, childMode,
                                        false);
        }
    } else if (auto* quad = dynamic_cast<Quad*>(&object)) {
        auto* image = dynamic_cast<Image*>(quad);
        static const std::shared_ptr<Texture> noTexture;
        const std::shared_ptr<Texture>& texture = image ? image->texture() : noTexture;
        static const std::string noSmoothing;
        const std::string& smoothing = image ? image->smoothing() : noSmoothing;
        if (quadBatches[quadBatchID]->isStateChange(quad->tinted(), alpha * objectAlpha, texture.get(), smoothing, mode,
                                                    1)) {
            ++quadBatchID;
            if (static_cast<int>(quadBatches.size()) <= quadBatchID)
                quadBatches.push_back(std::make_shared<QuadBatch>());
            quadBatches[quadBatchID]->reset();
        }
        quadBatches[quadBatchID]->addQuad(*quad, alpha, texture, smoothing, &transformationMatrix, mode);
    } else if (auto* batch = dynamic_cast<QuadBatch*>(&object)) {
        if (quadBatches[quadBatchID]->isStateChange(batch->mTinted, alpha * objectAlpha, batch->mTexture.get(),
                                                    *batch->mSmoothing, mode, batch->mNumQuads)) {
            ++quadBatchID;
            if (static_cast<int>(quadBatches.size()) <= quadBatchID)
                quadBatches.push_back(std::make_shared<QuadBatch>());
            quadBatches[quadBatchID]->reset();
        }
        quadBatches[quadBatchID]->addQuadBatch(*batch, alpha, &transformationMatrix, mode);
    } else {
        throw Error("Unsupported display object: " + className(object));
    }

    if (isRootObject) {
        // Batches left over from an earlier compile go.
        for (int i = static_cast<int>(quadBatches.size()) - 1; i > quadBatchID; --i) {
            quadBatches.back()->dispose();
            quadBatches.pop_back();
        }
    }
    return quadBatchID;
}

// ---- programs -----------------------------------------------------------------------------------

const std::string& QuadBatch::getImageProgramName(bool tinted, bool mipMap, bool repeat, const std::string& format,
                                                  const std::string& smoothing) {
    static std::map<int, std::string> sProgramNameCache;
    int bits = tinted ? 1 : 0;
    if (mipMap) bits |= 2;
    if (repeat) bits |= 4;
    if (smoothing == TextureSmoothing::NONE) bits |= 8;
    else if (smoothing == TextureSmoothing::TRILINEAR) bits |= 16;
    if (format == TextureFormat::COMPRESSED) bits |= 32;
    else if (format == TextureFormat::COMPRESSED_ALPHA) bits |= 64;

    auto it = sProgramNameCache.find(bits);
    if (it != sProgramNameCache.end()) return it->second;
    char name[16];
    std::snprintf(name, sizeof name, "QB_i.%x", bits);
    return sProgramNameCache.emplace(bits, name).first->second;
}

void QuadBatch::registerPrograms() {
    Engine& engine = requireEngine();
    if (engine.hasProgram(QUAD_PROGRAM_NAME)) return;

    // The image programs first: the quad program's name stands for the whole set, so it goes in last,
    // once every other program is there.
    for (bool tinted : {true, false})
        for (bool repeat : {true, false})
            for (bool mipmap : {true, false})
                for (const std::string* smoothing :
                     {&TextureSmoothing::NONE, &TextureSmoothing::BILINEAR, &TextureSmoothing::TRILINEAR})
                    for (const std::string* format :
                         {&TextureFormat::BGRA, &TextureFormat::COMPRESSED, &TextureFormat::COMPRESSED_ALPHA}) {
                        const std::string flags = RenderSupport::getTextureLookupFlags(*format, mipmap, repeat, *smoothing);
                        engine.registerProgramFromSource(
                            getImageProgramName(tinted, mipmap, repeat, *format, *smoothing),
                            tinted ? IMAGE_VERTEX_TINTED : IMAGE_VERTEX,
                            withLookupFlags(tinted ? IMAGE_FRAGMENT_TINTED : IMAGE_FRAGMENT, flags));
                    }
    engine.registerProgramFromSource(QUAD_PROGRAM_NAME, QUAD_VERTEX, QUAD_FRAGMENT);
}

} // namespace vantrel
