#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/filters/FragmentFilterMode.h"
#include "engine/geom/Matrix.h"
#include "engine/geom/Rectangle.h"
#include "engine/utils/VertexData.h"

namespace vantrel::platform {
class Context3D;
class IndexBuffer3D;
class Program3D;
class Stage3D;
class VertexBuffer3D;
} // namespace vantrel::platform

namespace vantrel {

class DisplayObject;
class QuadBatch;
class RenderSupport;
class RenderTarget;
class Stage;
class Texture;

// The base of GPU image filters attached to a display object (its `filter`). The filtered object is
// first drawn into a texture; then each pass draws a stage-aligned rectangle with the filter's fragment
// program, reading the previous pass's texture and writing the next one (two textures take turns);
// the last pass writes to the screen, or into a cache texture.
//
// A concrete filter supplies createPrograms (its GPU programs, normally through assembleShader; it owns
// them, nothing goes into the engine's registry) and activate (program and constants of one pass). The
// programs are created before the first draw and again after every new GPU context.
//
// Pass textures have power-of-two sides of at least 64 pixels: the object's stage bounds plus the
// margins, at the engine's content scale times `resolution`. A filtered object must be on the stage,
// and filters cannot be nested (nor used while drawing into a render texture).
class FragmentFilter {
public:
    virtual ~FragmentFilter();
    FragmentFilter(const FragmentFilter&) = delete;
    FragmentFilter& operator=(const FragmentFilter&) = delete;

    // Removes the context listener; releases the buffers, pass textures and cache. Safe to call again.
    virtual void dispose();
    // Draws the object with the filter applied, in the mode's order. The support already carries the
    // object's transformation and blend mode.
    virtual void render(DisplayObject& object, RenderSupport& support, double parentAlpha);

    // The output is drawn once at the next render and reused from then on.
    void cache();
    void clearCache();
    bool isCached() const { return mCache != nullptr || mCacheRequested; }
    // Engine-internal (flattening): the output as a quad batch in the object's own coordinates; the
    // caller owns it (and, when it is not the cache, its texture). Throws Error "Filtered object must be
    // on the stage." when the object is off the stage and no cache exists.
    std::shared_ptr<QuadBatch> compile(DisplayObject& object);

    double resolution() const { return mResolution; }
    // ArgumentError "Resolution must be > 0" for zero or less (the old value stays).
    void setResolution(double value);
    // One of FragmentFilterMode's values; any other string acts as "replace".
    const std::string& mode() const { return mMode; }
    void setMode(const std::string& value) { mMode = value; }
    double offsetX() const { return mOffsetX; }
    void setOffsetX(double value) { mOffsetX = value; }
    double offsetY() const { return mOffsetY; }
    void setOffsetY(double value) { mOffsetY = value; }

protected:
    static constexpr bool PMA = true;
    static inline const std::string STD_VERTEX_SHADER = "m44 op, va0, vc0 \nmov v0, va1      \n";
    static inline const std::string STD_FRAGMENT_SHADER = "tex oc, v0, fs0 <2d, clamp, linear, mipnone>";

    // ArgumentError "At least one pass is required." for fewer than one pass.
    explicit FragmentFilter(int numPasses = 1, double resolution = 1.0);

    // Creates the filter's GPU programs.
    virtual void createPrograms() = 0;
    // Before pass `pass` (from 0) is drawn, with the pass's input texture bound to baseTextureID: sets the
    // program and the pass's constants.
    virtual void activate(int pass, platform::Context3D& context, const std::shared_ptr<Texture>& texture) = 0;
    // After each pass.
    virtual void deactivate(int pass, platform::Context3D& context, const std::shared_ptr<Texture>& texture) {}
    // A program of the two shader-assembly texts; an empty text stands for the standard shader. Note the
    // order: fragment text first.
    std::shared_ptr<platform::Program3D> assembleShader(const std::string& fragmentShader = {},
                                                        const std::string& vertexShader = {});

    double marginX() const { return mMarginX; }
    void setMarginX(double value) { mMarginX = value; }
    double marginY() const { return mMarginY; }
    void setMarginY(double value) { mMarginY = value; }
    int numPasses() const { return mNumPasses; }
    void setNumPasses(int value) { mNumPasses = value; }
    int vertexPosAtID() const { return mVertexPosAtID; }
    void setVertexPosAtID(int value) { mVertexPosAtID = value; }
    int texCoordsAtID() const { return mTexCoordsAtID; }
    void setTexCoordsAtID(int value) { mTexCoordsAtID = value; }
    int baseTextureID() const { return mBaseTextureID; }
    void setBaseTextureID(int value) { mBaseTextureID = value; }
    int mvpConstantID() const { return mMvpConstantID; }
    void setMvpConstantID(int value) { mMvpConstantID = value; }

    // Read access for tests of concrete filters.
    const std::vector<std::shared_ptr<Texture>>& passTextures() const { return mPassTextures; }

private:
    void onContextCreated();
    std::shared_ptr<QuadBatch> renderPasses(DisplayObject& object, RenderSupport& support, double parentAlpha,
                                            bool intoCache);
    void updateBuffers(platform::Context3D& context, const Rectangle& bounds);
    void updatePassTextures(int width, int height, double scale);
    const std::shared_ptr<Texture>& getPassTexture(int pass) const;
    void calculateBounds(DisplayObject& object, Stage& stage, double scale, bool intersectWithStage,
                         Rectangle& resultRect, Rectangle& resultPotRect);
    void disposePassTextures();
    void disposeCache();
    void ensurePrograms();

    static const int MIN_TEXTURE_SIZE = 64;

    int mVertexPosAtID = 0;
    int mTexCoordsAtID = 1;
    int mBaseTextureID = 0;
    int mMvpConstantID = 0;
    int mNumPasses;
    std::vector<std::shared_ptr<Texture>> mPassTextures;
    std::string mMode = FragmentFilterMode::REPLACE;
    double mResolution;
    double mMarginX = 0, mMarginY = 0;
    double mOffsetX = 0, mOffsetY = 0;
    VertexData mVertexData{4, false};
    std::shared_ptr<platform::VertexBuffer3D> mVertexBuffer;
    std::vector<uint16_t> mIndexData;
    std::shared_ptr<platform::IndexBuffer3D> mIndexBuffer;
    bool mCacheRequested = false;
    std::shared_ptr<QuadBatch> mCache;
    Matrix mProjMatrix;
    bool mProgramsCreated = false;
    std::vector<float> mUploadData;

    std::weak_ptr<platform::Stage3D> mStage3D;
    uint64_t mContextListener = 0;
    std::shared_ptr<int> mLifetime = std::make_shared<int>(0);
};

} // namespace vantrel
