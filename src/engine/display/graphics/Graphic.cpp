/*
 * Base for drawable shapes: a subclass fills the vertex and index lists, and this code maps their
 * texture coordinates, uploads them and draws them through a material. Changes only set flags;
 * render calls validateNow to rebuild what is stale, uploads it, and clears the flags once the
 * upload has succeeded. Each node also listens to its engine for a new rendering context, which
 * invalidates everything so that the next render uploads again. The default shaders are shared per
 * engine, while each node has its own material.
 */
#include "engine/display/graphics/Graphic.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/BlendMode.h"
#include "engine/display/materials/IMaterial.h"
#include "engine/display/materials/Program3DCache.h"
#include "engine/display/materials/StandardMaterial.h"
#include "engine/shaders/fragment/VertexColorFragmentShader.h"
#include "engine/shaders/vertex/StandardVertexShader.h"
#include "engine/errors/Errors.h"
#include "engine/events/Event.h"
#include "engine/utils/MatrixUtil.h"
#include "platform/Context3D.h"

namespace vantrel {

namespace {

// A value kept per engine instance without keeping the engine: the entry holds the engine's
// lifetime token, and an entry whose engine is gone counts as absent (so a later engine at the
// same address starts afresh). The null key stands for "no engine running" and never expires.
template <class T>
struct EngineEntry {
    std::weak_ptr<const void> engineAlive;
    T value;
};

template <class T>
using EngineMap = std::map<const Engine*, EngineEntry<T>>;

// The engine pointer serves only as a key and is never followed here, so a pointer to a destroyed
// engine does no harm; the token decides whether the entry still counts.
template <class T>
T* findLive(EngineMap<T>& map, const Engine* engine) {
    auto it = map.find(engine);
    if (it == map.end()) return nullptr;
    if (engine != nullptr && it->second.engineAlive.expired()) {
        map.erase(it);
        return nullptr;
    }
    return &it->second.value;
}

template <class T>
T& findOrMake(EngineMap<T>& map, const Engine* engine, const std::function<T()>& make) {
    if (T* found = findLive(map, engine)) return *found;
    // References into a std::map stay valid when other entries are added, so entry can be held
    // across the call to make.
    EngineEntry<T>& entry = map[engine];
    if (engine != nullptr) entry.engineAlive = engine->lifetimeToken();
    entry.value = make();
    return entry.value;
}

// The default shader pair of each engine instance, shared by every node made under it.
EngineMap<std::shared_ptr<IShader>>& defaultVertexShaderDictionary() {
    // Allocated once and never destroyed, so the map remains usable while other static objects are
    // torn down at exit.
    static auto* map = new EngineMap<std::shared_ptr<IShader>>();
    return *map;
}

EngineMap<std::shared_ptr<IShader>>& defaultFragmentShaderDictionary() {
    static auto* map = new EngineMap<std::shared_ptr<IShader>>();
    return *map;
}

// Engines whose new contexts empty the program cache (programs of a lost context are useless).
EngineMap<bool>& enginesDroppingProgramCache() {
    static auto* map = new EngineMap<bool>();
    return *map;
}

// Scratch objects of getBounds (main thread only).
Matrix sHelperMatrix;

} // namespace

Graphic::Graphic() {
    // May be null when no engine is running; the node then uses the shaders under the null key,
    // and render attaches it later.
    Engine* engine = Engine::current();
    std::shared_ptr<IShader> vertexShader = findOrMake<std::shared_ptr<IShader>>(
        defaultVertexShaderDictionary(), engine, [] { return std::make_shared<StandardVertexShader>(); });
    std::shared_ptr<IShader> fragmentShader = findOrMake<std::shared_ptr<IShader>>(
        defaultFragmentShaderDictionary(), engine, [] { return std::make_shared<VertexColorFragmentShader>(); });
    _material = std::make_shared<StandardMaterial>(vertexShader, fragmentShader);
    attachToEngine(engine);
}

Graphic::~Graphic() {
    detachFromEngine();
}

// ---- engine and context -----------------------------------------------------------------------

void Graphic::attachToEngine(Engine* engine) {
    // One attachment at a time: a node that already has an engine keeps it until detachFromEngine.
    if (engine == nullptr || mEngine != nullptr) return;
    // The cache's own listener comes first, so that the programs of the lost context are gone
    // before the nodes' materials let go of theirs.
    findOrMake<bool>(enginesDroppingProgramCache(), engine, [engine] {
        engine->addEventListener(Event::CONTEXT3D_CREATE, [](Event*) { Program3DCache::onContextCreated(); });
        return true;
    });
    mEngine = engine;
    // The token lets detachFromEngine find out whether the engine still exists without touching
    // it.
    mEngineAlive = engine->lifetimeToken();
    engine->addEventListener(Event::CONTEXT3D_CREATE, EventListener(this, &Graphic::onContextCreated));
}

void Graphic::detachFromEngine() {
    // If the engine has been destroyed its listeners went with it, and mEngine must not be
    // followed. Both onDispose and the destructor come here; the second call finds null and does
    // nothing.
    if (mEngine != nullptr && !mEngineAlive.expired()) {
        mEngine->removeEventListener(Event::CONTEXT3D_CREATE, EventListener(this, &Graphic::onContextCreated));
    }
    mEngine = nullptr;
    mEngineAlive.reset();
}

void Graphic::onContextCreated(Event*) {
    // The old buffers belong to the lost context. With both flags set, the next validateNow
    // disposes them and rebuilds the geometry.
    isInvalid = true;
    uvsInvalid = true;
    if (_material) _material->restoreOnLostContext();
}

// ---- life cycle -----------------------------------------------------------------------------

void Graphic::onDispose() {
    // Detached first, so that a new context can no longer call back into a node being taken apart.
    detachFromEngine();
    DisplayObject::onDispose();
    disposeBuffers();
    if (_material) {
        _material->dispose();
        // A null material is what render and onContextCreated check for before using it.
        _material = nullptr;
    }
    vertices = {};
    indices = {};
    _uvMatrix.reset();
    minBounds = {};
    maxBounds = {};
}

void Graphic::setUVMatrix(std::optional<Matrix> value) {
    _uvMatrix = value;
    uvsInvalid = true;
    // Permits one more mapping in validateNow; without this the new matrix would be passed over if
    // the old one had been applied but not yet drawn.
    mUVsMapped = false;
}

// ---- geometry -------------------------------------------------------------------------------

Rectangle& Graphic::getBounds(const DisplayObject* targetSpace, Rectangle& result) const {
    // In its own space the stored box is already the answer, and no matrix is needed.
    if (targetSpace == this) {
        result.setTo(minBounds.x, minBounds.y, maxBounds.x - minBounds.x, maxBounds.y - minBounds.y);
        return result;
    }
    getTransformationMatrix(targetSpace, sHelperMatrix);
    // All four corners are transformed because rotation or skew can make any of them the extreme
    // one. A 10 by 20 box turned by a quarter comes out 20 wide and 10 high.
    const double xs[4] = {minBounds.x, maxBounds.x, maxBounds.x, minBounds.x};
    const double ys[4] = {minBounds.y, minBounds.y, maxBounds.y, maxBounds.y};
    // The limits start inverted, so the first corner replaces all four.
    double minX = std::numeric_limits<double>::max(), maxX = -minX, minY = minX, maxY = -minX;
    for (int i = 0; i < 4; ++i) {
        const Point p = MatrixUtil::transformCoords(sHelperMatrix, xs[i], ys[i]);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    result.setTo(minX, minY, maxX - minX, maxY - minY);
    return result;
}

std::shared_ptr<DisplayObject> Graphic::hitTest(const Point& localPoint, bool forTouch) {
    if (forTouch && (!visible() || !touchable())) return nullptr;
    // Left and top edges count, right and bottom do not: with bounds 0 to 10, x = 0 hits and x =
    // 10 misses, so two shapes side by side never both claim the shared edge. An empty box is
    // never hit.
    const bool inBounds = localPoint.x >= minBounds.x && localPoint.x < maxBounds.x && localPoint.y >= minBounds.y &&
                          localPoint.y < maxBounds.y;
    if (!inBounds) return nullptr;
    // The cheap box test comes first; the virtual shape test runs only for points that pass it,
    // and only when precision is on.
    if (_precisionHitTest && !shapeHitTestLocalInternal(localPoint.x, localPoint.y)) return nullptr;
    return weak_from_this().lock();
}

bool Graphic::shapeHitTest(double stageX, double stageY) {
    const Point p = globalToLocal(Point(stageX, stageY));
    return p.x >= minBounds.x && p.x <= maxBounds.x && p.y >= minBounds.y && p.y <= maxBounds.y;
}

bool Graphic::shapeHitTestLocalInternal(double localX, double localY) {
    const double d = _precisionHitTestDistance;
    // The distance widens the box on every side: bounds 0 to 10 with a distance of 2 accept -2 to
    // 12.
    return localX >= minBounds.x - d && localX <= maxBounds.x + d && localY >= minBounds.y - d &&
           localY <= maxBounds.y + d;
}

void Graphic::applyUVMatrix() {
    if (vertices.empty() || !_uvMatrix) return;
    const Matrix& m = *_uvMatrix;
    for (size_t i = 0; i + VERTEX_STRIDE <= vertices.size(); i += VERTEX_STRIDE) {
        // Slots 7 and 8 of each record hold u and v. Both are read before either is written, as
        // each result depends on both.
        const double u = vertices[i + 7], v = vertices[i + 8];
        // Overwrites in place, so a second pass would map the mapped values: with a scale of
        // 1/256, 64 becomes 0.25 and then about 0.001.
        vertices[i + 7] = m.a * u + m.c * v + m.tx;
        vertices[i + 8] = m.b * u + m.d * v + m.ty;
    }
}

// Brings the lists up to date but leaves isInvalid and uvsInvalid set, because render still needs
// them to know that an upload is due.
void Graphic::validateNow() {
    if (!mBuffers.empty() && (isInvalid || uvsInvalid)) disposeBuffers();
    if (isInvalid) {
        // Rebuilding yields unmapped coordinates again, so the matrix has to follow each rebuild.
        buildGeometry();
        applyUVMatrix();
        mUVsMapped = true;
    } else if (uvsInvalid && !mUVsMapped) {
        // Once per change: a second validation before the draw must not map them again.
        applyUVMatrix();
        mUVsMapped = true;
    }
}

// ---- drawing --------------------------------------------------------------------------------

void Graphic::render(RenderSupport& support, double parentAlpha) {
    if (isDisposed()) return;
    if (mEngine == nullptr) attachToEngine(Engine::current());
    validateNow();
    // Less than one triangle: nothing is uploaded and the flags stay set for a later render.
    if (indices.size() < 3 || !_material) return;

    platform::Context3D* context = Engine::context();
    if (isInvalid || uvsInvalid) {
        if (context == nullptr) throw MissingContextError();
        // The flags are cleared only after this returns; if it throws, the next render tries
        // again.
        uploadBuffers(*context);
        isInvalid = false;
        uvsInvalid = false;
        mUVsMapped = false;
    }
    // Quads batched so far lie beneath this shape, so they must be drawn before it and before the
    // blend factors change.
    support.finishQuadBatch();
    if (context == nullptr) throw MissingContextError();

    const std::string& ownMode = blendMode();
    // AUTO takes over the mode currently set in the render support; any other mode overrides it.
    RenderSupport::setBlendFactors(false, ownMode == BlendMode::AUTO ? support.blendMode() : ownMode);
    // The material takes the matrix row by row (the rows become vc0 to vc3); the 3D matrix
    // holds it column by column.
    const std::array<float, 16>& columns = support.mvpMatrix3D().rawData;
    std::array<float, 16> mvp;
    for (int row = 0; row < 4; ++row) {
        // Transposes the matrix: the x translation, element 12 in column order, lands at index 3,
        // the end of the first row.
        for (int column = 0; column < 4; ++column) mvp[row * 4 + column] = columns[column * 4 + row];
    }
    const double drawAlpha = alpha() * parentAlpha;
    // The parts are drawn in upload order, which keeps the order of the triangles and so what
    // overlaps what.
    for (const BufferSet& set : mBuffers) {
        _material->drawTriangles(*context, mvp, set.vertexBuffer.get(), set.indexBuffer.get(), drawAlpha);
    }
    // Unbinds the textures and vertex streams so that later draws do not inherit them.
    context->setTextureAt(0, nullptr);
    context->setTextureAt(1, nullptr);
    for (int attribute = 0; attribute < 3; ++attribute) {
        context->setVertexBufferAt(attribute, nullptr, 0, platform::VertexFormat::Float4);
    }
}

void Graphic::uploadBuffers(platform::Context3D& context) {
    disposeBuffers();
    const size_t numVertices = vertices.size() / VERTEX_STRIDE;
    // Drops a trailing incomplete triangle: 8 indices become 6.
    const size_t numIndices = indices.size() / 3 * 3;
    for (size_t i = 0; i < numIndices; ++i) {
        // Checked before any buffer is made, since these indices are used below to address
        // localIndex and vertices directly.
        if (indices[i] >= numVertices) {
            throw RangeError("Geometry refers to vertex " + std::to_string(indices[i]) + " of " +
                             std::to_string(numVertices));
        }
    }

    if (numVertices <= MAX_VERTICES_PER_BUFFER && numIndices <= MAX_INDICES_PER_BUFFER) {
        const std::vector<float> partVertices(vertices.begin(), vertices.begin() + numVertices * VERTEX_STRIDE);
        std::vector<uint16_t> partIndices(numIndices);
        // The cast keeps the value only while MAX_VERTICES_PER_BUFFER does not exceed 65536.
        for (size_t i = 0; i < numIndices; ++i) partIndices[i] = static_cast<uint16_t>(indices[i]);
        uploadPart(context, partVertices, partIndices);
        return;
    }

    // Too large for one pair of buffers: the triangles are dealt out, in order, into parts that
    // each carry a copy of the vertices they use, numbered from 0 within the part.
    std::vector<int32_t> localIndex(numVertices, -1);
    std::vector<uint32_t> used;
    std::vector<uint16_t> partIndices;
    auto flush = [&] {
        std::vector<float> partVertices;
        partVertices.reserve(used.size() * VERTEX_STRIDE);
        for (uint32_t g : used) {
            const auto first = vertices.begin() + static_cast<std::ptrdiff_t>(g) * VERTEX_STRIDE;
            partVertices.insert(partVertices.end(), first, first + VERTEX_STRIDE);
            // Resets only the entries this part used, which avoids clearing the whole table for
            // every part.
            localIndex[g] = -1;
        }
        uploadPart(context, partVertices, partIndices);
        used.clear();
        partIndices.clear();
    };
    for (size_t t = 0; t < numIndices; t += 3) {
        size_t fresh = 0;
        // Counts the corners new to this part. A vertex named twice in one triangle counts twice,
        // which at worst closes a part slightly early.
        for (size_t k = 0; k < 3; ++k) fresh += localIndex[indices[t + k]] < 0 ? 1 : 0;
        if (used.size() + fresh > MAX_VERTICES_PER_BUFFER || partIndices.size() + 3 > MAX_INDICES_PER_BUFFER) {
            // Done before the triangle is added, so its three corners always land in the same
            // part.
            flush();
        }
        for (size_t k = 0; k < 3; ++k) {
            const uint32_t g = indices[t + k];
            if (localIndex[g] < 0) {
                // If vertices 10 and 11 are already 0 and 1 in this part, triangle 10, 11, 50 adds
                // 50 as 2 and stores 0, 1, 2.
                localIndex[g] = static_cast<int32_t>(used.size());
                used.push_back(g);
            }
            partIndices.push_back(static_cast<uint16_t>(localIndex[g]));
        }
    }
    // Uploads the last, partly filled part.
    if (!partIndices.empty()) flush();
}

void Graphic::uploadPart(platform::Context3D& context, const std::vector<float>& partVertices,
                         const std::vector<uint16_t>& partIndices) {
    // The vertex buffer is sized in vertices, not floats: 27 values make 3 vertices.
    const int count = static_cast<int>(partVertices.size() / VERTEX_STRIDE);
    BufferSet set;
    set.vertexBuffer = context.createVertexBuffer(count, VERTEX_STRIDE);
    set.vertexBuffer->uploadFromVector(partVertices.data(), 0, count);
    set.indexBuffer = context.createIndexBuffer(static_cast<int>(partIndices.size()));
    set.indexBuffer->uploadFromVector(partIndices.data(), 0, static_cast<int>(partIndices.size()));
    // Stored only once both uploads are done, so mBuffers never holds a half-filled pair.
    mBuffers.push_back(std::move(set));
}

// Releases the GPU buffers explicitly before forgetting them; with an empty list it does nothing,
// so callers need not check first.
void Graphic::disposeBuffers() {
    for (BufferSet& set : mBuffers) {
        if (set.vertexBuffer) set.vertexBuffer->dispose();
        if (set.indexBuffer) set.indexBuffer->dispose();
    }
    mBuffers.clear();
}

} // namespace vantrel
