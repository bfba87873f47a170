/*
 * Draws a display object through one or more shader passes, either straight to where the object
 * belongs or into a cached quad batch. render chooses between the cache and live passes, and
 * renderPasses does the work: it measures the object, prepares buffers and textures, draws the
 * object into the first texture and lets the passes alternate between two textures until the last
 * one writes the result. The measured rectangles are file-wide scratch, filled by calculateBounds
 * and read by the steps after it. GPU resources are made when a draw needs them and forgotten when
 * a new context arrives.
 */
#include "engine/filters/FragmentFilter.h"

#include <algorithm>
#include <array>

#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Image.h"
#include "engine/display/QuadBatch.h"
#include "engine/display/Stage.h"
#include "engine/errors/Errors.h"
#include "engine/textures/Texture.h"
#include "engine/utils/MathUtil.h"
#include "engine/utils/MatrixUtil.h"
#include "engine/utils/RectangleUtil.h"
#include "platform/Context3D.h"
#include "platform/Stage3D.h"

namespace vantrel {

namespace {

constexpr int FILTER_ELEMENTS = VertexData::ELEMENTS_PER_VERTEX;

// Scratch shared by every filter (main thread only).
Rectangle sBounds;
// Has the origin of sBounds, but a size that comes to a power of two in pixels.
Rectangle sBoundsPot;
Rectangle sStageBounds;
Matrix sTransformationMatrix;
// The rows of the model-view-projection matrix: the context takes them as a transposed matrix, so
// register i holds row i for "m44" (Matrix3D keeps its values column by column).
std::array<float, 16> sMvpRows;

const char* const NOT_ON_STAGE = "Filtered object must be on the stage.";

} // namespace

FragmentFilter::FragmentFilter(int numPasses, double resolution) {
    if (numPasses < 1) throw ArgumentError("At least one pass is required.");
    mNumPasses = numPasses;
    mResolution = resolution;

    // The corners run top left, top right, bottom left, bottom right, and updateBuffers must set
    // positions in the same order. The two triangles share the diagonal between corners 1 and 2.
    mVertexData.setTexCoords(0, 0, 0);
    mVertexData.setTexCoords(1, 1, 0);
    mVertexData.setTexCoords(2, 0, 1);
    mVertexData.setTexCoords(3, 1, 1);
    mIndexData = {0, 1, 2, 1, 3, 2};

    // The programs come with the first draw (a subclass is not complete yet while this runs) and anew
    // with every new context.
    if (Engine* engine = Engine::current()) {
        if (auto surface = engine->stage3DPtr()) {
            // Held weakly: the filter does not keep the surface alive, so each later use locks it
            // first.
            mStage3D = surface;
            mContextListener = surface->addEventListener(
                "context3DCreate", [this](platform::NativeEvent&) { onContextCreated(); }, 0,
                std::static_pointer_cast<const void>(mLifetime));
        }
    }
}

// The listener captures this, so it must not outlive the filter. After dispose() the id is 0 and
// nothing is left to do.
FragmentFilter::~FragmentFilter() {
    if (mContextListener)
        if (auto surface = mStage3D.lock()) surface->removeEventListener("context3DCreate", mContextListener);
}

// Can be called repeatedly, because each step checks whether there is still something to release.
// It also ends the listening for new contexts.
void FragmentFilter::dispose() {
    if (mContextListener) {
        if (auto surface = mStage3D.lock()) surface->removeEventListener("context3DCreate", mContextListener);
        mContextListener = 0;
    }
    if (mVertexBuffer) mVertexBuffer->dispose();
    if (mIndexBuffer) mIndexBuffer->dispose();
    mVertexBuffer.reset();
    mIndexBuffer.reset();
    disposePassTextures();
    disposeCache();
}

void FragmentFilter::onContextCreated() {
    // Buffers and textures died with the old context: they are made anew by the next draw.
    mVertexBuffer.reset();
    mIndexBuffer.reset();
    mPassTextures.clear();
    // Set here too, so that the next draw does not build the programs a second time through
    // ensurePrograms.
    mProgramsCreated = true;
    createPrograms();
}

void FragmentFilter::ensurePrograms() {
    if (mProgramsCreated) return;
    mProgramsCreated = true;
    createPrograms();
}

// ---- drawing ----------------------------------------------------------------------------------------

void FragmentFilter::render(DisplayObject& object, RenderSupport& support, double parentAlpha) {
    // ABOVE draws the object first and the filter output over it, BELOW the other way round; in
    // other modes only the output shows.
    if (mMode == FragmentFilterMode::ABOVE) object.render(support, parentAlpha);

    if (mCacheRequested) {
        mCacheRequested = false;
        // Rendered with alpha 1, because parentAlpha is applied when the cache is drawn; using 0.5
        // in both places would show 0.25.
        mCache = renderPasses(object, support, 1.0, true);
        disposePassTextures();
    }

    if (mCache) mCache->render(support, parentAlpha);
    else renderPasses(object, support, parentAlpha, false);

    if (mMode == FragmentFilterMode::BELOW) object.render(support, parentAlpha);
}

std::shared_ptr<QuadBatch> FragmentFilter::renderPasses(DisplayObject& object, RenderSupport& support,
                                                        double parentAlpha, bool intoCache) {
    Stage* stage = object.stage();
    platform::Context3D* context = Engine::context();
    // Pixels per point inside the filter textures: a content scale of 2 with a resolution of 0.5
    // gives 1.
    const double scale = Engine::contentScaleFactor() * mResolution;
    if (!stage) throw Error(NOT_ON_STAGE);
    if (!context) throw MissingContextError();

    // Only a direct draw is cut to the stage. A cache keeps the parts outside it, since the object
    // may move into view later.
    calculateBounds(object, *stage, scale, !intoCache, sBounds, sBoundsPot);
    if (sBounds.isEmpty()) {
        disposePassTextures();
        // An empty batch rather than null, so that render finds a cache and does not measure the
        // object again each time.
        return intoCache ? std::make_shared<QuadBatch>() : nullptr;
    }

    ensurePrograms();
    updateBuffers(*context, sBoundsPot);
    updatePassTextures(static_cast<int>(sBoundsPot.width), static_cast<int>(sBoundsPot.height), scale);

    // Quads collected so far belong to the old render target and must be finished before it
    // changes.
    support.finishQuadBatch();
    support.raiseDrawCount(mNumPasses);
    support.pushMatrix();
    // Copied because the projection is replaced below and is needed again for the final output.
    mProjMatrix.copyFrom(support.projectionMatrix());
    const std::shared_ptr<RenderTarget> previousRenderTarget = support.renderTarget();
    // A target already in use means this draw is nested in another one. The matrix pushed above is
    // popped before throwing to keep the stack balanced.
    if (previousRenderTarget) {
        support.popMatrix();
        throw IllegalOperationError(
            "It's currently not possible to stack filters! This limitation will be removed in a future Stage3D "
            "version.");
    }

    std::shared_ptr<Texture> cacheTexture;
    if (intoCache)
        cacheTexture = Texture::empty(sBoundsPot.width, sBoundsPot.height, PMA, false, true, scale, "bgra");

    // The object, as it would be drawn, into pass texture 0.
    support.setRenderTarget(mPassTextures[0]);
    // The pass textures are reused between draws, so the previous picture has to be wiped.
    RenderSupport::clear(0, 0.0);
    support.setBlendMode("normal");
    // Maps the enlarged rectangle onto the whole texture, with the top left of sBounds at its
    // corner.
    support.setOrthographicProjection(sBounds.x, sBounds.y, sBoundsPot.width, sBoundsPot.height);
    object.render(support, parentAlpha);
    // The object must be completely in texture 0 before the first pass samples it.
    support.finishQuadBatch();

    // The passes draw a stage-aligned rectangle.
    RenderSupport::setBlendFactors(PMA, "normal");
    // The vertices are already in stage coordinates, so no model transformation may apply.
    support.loadIdentity();
    support.pushClipRect(sBounds);
    context->setVertexBufferAt(mVertexPosAtID, mVertexBuffer.get(), VertexData::POSITION_OFFSET,
                               platform::VertexFormat::Float2);
    context->setVertexBufferAt(mTexCoordsAtID, mVertexBuffer.get(), VertexData::TEXCOORD_OFFSET,
                               platform::VertexFormat::Float2);

    for (int i = 0; i < mNumPasses; ++i) {
        // With three passes, pass 0 reads texture 0 and writes 1, pass 1 reads 1 and writes 0, and
        // pass 2 reads 0 and writes the final target. A pass never reads the texture it writes.
        if (i < mNumPasses - 1) {
            support.setRenderTarget(getPassTexture(i + 1));
            RenderSupport::clear(0, 0.0);
        } else if (intoCache) {
            support.setRenderTarget(cacheTexture);
            RenderSupport::clear(0, 0.0);
        } else {
            // The last pass goes to where the object would have been drawn.
            support.setProjectionMatrix(mProjMatrix);
            support.setRenderTarget(previousRenderTarget);
            // The offset moves only the final output; when caching it goes into the image's matrix
            // instead.
            support.translateMatrix(mOffsetX, mOffsetY);
            support.setBlendMode(object.blendMode());
            support.applyBlendMode(PMA);
        }

        const std::shared_ptr<Texture>& passTexture = getPassTexture(i);
        // Has to be fetched inside the loop, after the last pass has changed the projection and
        // the offset.
        const Matrix3D& mvp = support.mvpMatrix3D();
        // Row 0, column 3, the x translation, moves from rawData[12] to sMvpRows[3].
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column) sMvpRows[row * 4 + column] = mvp.rawData[column * 4 + row];
        context->setProgramConstantsFromMatrix(platform::ProgramType::Vertex, mMvpConstantID, sMvpRows.data(), true);
        context->setTextureAt(mBaseTextureID, passTexture->base());
        activate(i, *context, passTexture);
        context->drawTriangles(mIndexBuffer.get(), 0, 2);
        deactivate(i, *context, passTexture);
    }

    // Unbinds buffers and texture so that later draws do not inherit them.
    context->setVertexBufferAt(mVertexPosAtID, nullptr, 0, platform::VertexFormat::Float4);
    context->setVertexBufferAt(mTexCoordsAtID, nullptr, 0, platform::VertexFormat::Float4);
    context->setTextureAt(mBaseTextureID, nullptr);
    support.popMatrix();
    support.popClipRect();

    if (!intoCache) return nullptr;

    // A direct draw restored target and projection in its last pass; a cache run still has to do
    // so.
    support.setRenderTarget(previousRenderTarget);
    support.setProjectionMatrix(mProjMatrix);

    // The cached output in the object's own coordinates.
    auto quadBatch = std::make_shared<QuadBatch>();
    auto image = std::make_shared<Image>(cacheTexture);
    // The image is first moved to the filter's rectangle on the stage and then mapped from stage
    // to object space. Drawing the batch under the object's own matrix therefore puts it back in
    // the right place.
    stage->getTransformationMatrix(&object, sTransformationMatrix);
    MatrixUtil::prependTranslation(sTransformationMatrix, sBounds.x + mOffsetX, sBounds.y + mOffsetY);
    quadBatch->addImage(*image, 1.0, &sTransformationMatrix);
    return quadBatch;
}

// Returns an existing cache as it is. Otherwise it renders with a support of its own, whose matrix
// starts at the object's place on the stage, and leaves the result out of mCache.
std::shared_ptr<QuadBatch> FragmentFilter::compile(DisplayObject& object) {
    if (mCache) return mCache;
    if (!object.stage()) throw Error(NOT_ON_STAGE);
    RenderSupport support;
    object.getTransformationMatrix(object.stage(), support.modelViewMatrix());
    auto result = renderPasses(object, support, 1.0, true);
    support.dispose();
    return result;
}

// ---- resources --------------------------------------------------------------------------------------

void FragmentFilter::calculateBounds(DisplayObject& object, Stage& stage, double scale, bool intersectWithStage,
                                     Rectangle& resultRect, Rectangle& resultPotRect) {
    double marginX, marginY;
    Engine* engine = Engine::current();
    if (&object == static_cast<DisplayObject*>(&stage) || (engine && engine->root().get() == &object)) {
        // The stage and the root take the full stage size without margins and are not measured.
        marginX = marginY = 0;
        resultRect.setTo(0, 0, stage.stageWidth(), stage.stageHeight());
    } else {
        marginX = mMarginX;
        marginY = mMarginY;
        object.getBounds(&stage, resultRect);
    }

    // Cut before the margins are added: an object from -50 to 100 with a margin of 10 becomes 0 to
    // 100, then -10 to 110.
    if (intersectWithStage) {
        sStageBounds.setTo(0, 0, stage.stageWidth(), stage.stageHeight());
        RectangleUtil::intersect(resultRect, sStageBounds, resultRect);
    }

    // An empty result leaves resultPotRect untouched; renderPasses returns before reading it.
    if (!resultRect.isEmpty()) {
        resultRect.inflate(marginX, marginY);
        const int minSize = static_cast<int>(MIN_TEXTURE_SIZE / scale);
        const double minWidth = resultRect.width > minSize ? resultRect.width : minSize;
        const double minHeight = resultRect.height > minSize ? resultRect.height : minSize;
        // Rounded up in pixels and converted back to points: above the minimum size, a width of
        // 100 at scale 2 is 200 pixels, becomes 256 and gives 128 points.
        resultPotRect.setTo(resultRect.x, resultRect.y,
                            getNextPowerOfTwo(static_cast<int>(minWidth * scale)) / scale,
                            getNextPowerOfTwo(static_cast<int>(minHeight * scale)) / scale);
    }
}

void FragmentFilter::updateBuffers(platform::Context3D& context, const Rectangle& bounds) {
    mVertexData.setPosition(0, bounds.x, bounds.y);
    mVertexData.setPosition(1, bounds.right(), bounds.y);
    mVertexData.setPosition(2, bounds.x, bounds.bottom());
    mVertexData.setPosition(3, bounds.right(), bounds.bottom());

    // Buffers and indices are made once per context, while the positions are uploaded for each
    // draw.
    if (!mVertexBuffer) {
        mVertexBuffer = context.createVertexBuffer(4, FILTER_ELEMENTS);
        mIndexBuffer = context.createIndexBuffer(6);
        mIndexBuffer->uploadFromVector(mIndexData.data(), 0, 6);
    }
    const std::vector<double>& raw = mVertexData.rawData();
    mUploadData.assign(raw.begin(), raw.begin() + 4 * FILTER_ELEMENTS);
    mVertexBuffer->uploadFromVector(mUploadData.data(), 0, 4);
}

void FragmentFilter::updatePassTextures(int width, int height, double scale) {
    // Two textures serve any number of passes, because reading and writing alternate.
    const size_t numPassTextures = mNumPasses > 1 ? 2 : 1;
    // The count is compared first, which keeps an empty list from being indexed.
    const bool needsUpdate = mPassTextures.size() != numPassTextures ||
                             mPassTextures[0]->width() != width || mPassTextures[0]->height() != height;
    if (!needsUpdate) return;

    disposePassTextures();
    for (size_t i = 0; i < numPassTextures; ++i)
        mPassTextures.push_back(Texture::empty(width, height, PMA, false, true, scale, "bgra"));
}

const std::shared_ptr<Texture>& FragmentFilter::getPassTexture(int pass) const {
    return mPassTextures[static_cast<size_t>(pass % 2)];
}

void FragmentFilter::disposePassTextures() {
    for (auto& texture : mPassTextures) texture->dispose();
    mPassTextures.clear();
}

// The texture was made for this cache alone, so it is released with it. The batch of an empty
// object may have none, hence the check.
void FragmentFilter::disposeCache() {
    if (!mCache) return;
    if (const auto& texture = mCache->texture()) texture->dispose();
    mCache->dispose();
    mCache.reset();
}

// ---- caching and properties -------------------------------------------------------------------------

void FragmentFilter::cache() {
    // The old cache goes at once; the new one is made by the next render, so this also refreshes
    // outdated content.
    mCacheRequested = true;
    disposeCache();
}

void FragmentFilter::clearCache() {
    // Also withdraws a request that has not been rendered yet.
    mCacheRequested = false;
    disposeCache();
}

void FragmentFilter::setResolution(double value) {
    // Written as a negation so that NaN is refused too.
    if (!(value > 0)) throw ArgumentError("Resolution must be > 0");
    mResolution = value;
}

// An empty string selects the standard shader for that stage. The order of the two arguments is
// swapped in the call.
std::shared_ptr<platform::Program3D> FragmentFilter::assembleShader(const std::string& fragmentShader,
                                                                   const std::string& vertexShader) {
    return RenderSupport::assembleShader(vertexShader.empty() ? STD_VERTEX_SHADER : vertexShader,
                                         fragmentShader.empty() ? STD_FRAGMENT_SHADER : fragmentShader);
}

} // namespace vantrel
