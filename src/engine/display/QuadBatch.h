#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/geom/Matrix3D.h"
#include "engine/textures/TextureSmoothing.h"
#include "engine/utils/VertexData.h"

namespace vantrel::platform {
class IndexBuffer3D;
class Stage3D;
class VertexBuffer3D;
} // namespace vantrel::platform

namespace vantrel {

class Image;
class Quad;
class Texture;

// The unit of drawing: up to MAX_NUM_QUADS quads sharing one render state (one texture or none, one
// smoothing, one tint mode, one blend mode), their vertices already transformed into a common space,
// drawn with one draw call from the batch's own vertex and index buffers.
//
// The render support keeps a pool of batches that every quad of a frame goes into; compile() flattens
// a display subtree into a list of batches once; a text field shows its glyphs through one batch.
//
// The class owns the GPU programs that draw quads ("QB_q" for untextured quads, "QB_i.<bits>" for every
// combination of texture options), kept in the engine's program registry. A living batch rebuilds its
// buffers and programs when its GPU surface reports a new context.
//
// "No smoothing" and "no blend mode" are written as empty strings.
class QuadBatch : public DisplayObject {
public:
    using DisplayObject::getBounds;

    static constexpr int MAX_NUM_QUADS = 8192;
    static inline const std::string QUAD_PROGRAM_NAME = "QB_q";

    QuadBatch();
    ~QuadBatch() override;

    Rectangle& getBounds(const DisplayObject* targetSpace, Rectangle& result) const override;
    // Batchable: joins the support's batching. Otherwise flushes it and draws at once.
    void render(RenderSupport& support, double parentAlpha) override;

    // A batch of exactly the quads in use (its capacity is numQuads), same state, blend mode and alpha.
    std::shared_ptr<QuadBatch> clone() const;
    // Draws the batch with one draw call. blendMode "" means the batch's own.
    void renderCustom(const Matrix& mvpMatrix, double parentAlpha = 1.0, const std::string& blendMode = {});
    // Empties the batch for reuse; capacity, buffers, tint flag and blend mode remain.
    void reset();

    // Adds one quad in the quad's own placement unless a model-view matrix is given. An empty batch takes
    // its state from the quad; a non-empty one does not check it (callers ask isStateChange first).
    // Throws RangeError "Quad batch is full" when the batch already holds MAX_NUM_QUADS quads.
    void addQuad(const Quad& quad, double parentAlpha = 1.0, const std::shared_ptr<Texture>& texture = nullptr,
                 const std::string& smoothing = {}, const Matrix* modelViewMatrix = nullptr,
                 const std::string& blendMode = {});
    void addImage(const Image& image, double parentAlpha = 1.0, const Matrix* modelViewMatrix = nullptr,
                  const std::string& blendMode = {});
    // Adds every quad of another batch. Throws RangeError "Quad batch is full" when the quads would
    // exceed MAX_NUM_QUADS.
    void addQuadBatch(const QuadBatch& quadBatch, double parentAlpha = 1.0, const Matrix* modelViewMatrix = nullptr,
                      const std::string& blendMode = {});
    // True when the given state cannot join this batch (or numQuads more would exceed the limit).
    bool isStateChange(bool tinted, double parentAlpha, const Texture* texture, const std::string& smoothing,
                       const std::string& blendMode, int numQuads = 1) const;

    void transformQuad(int quadID, const Matrix& matrix);
    uint32_t getVertexColor(int quadID, int vertexID) const;
    void setVertexColor(int quadID, int vertexID, uint32_t color);
    double getVertexAlpha(int quadID, int vertexID) const;
    void setVertexAlpha(int quadID, int vertexID, double alpha);
    uint32_t getQuadColor(int quadID) const;
    void setQuadColor(int quadID, uint32_t color);
    double getQuadAlpha(int quadID) const;
    void setQuadAlpha(int quadID, double alpha);
    Rectangle& getQuadBounds(int quadID, const Matrix* transformationMatrix, Rectangle& result) const;
    Rectangle getQuadBounds(int quadID, const Matrix* transformationMatrix = nullptr) const {
        Rectangle r;
        return getQuadBounds(quadID, transformationMatrix, r);
    }

    int numQuads() const { return mNumQuads; }
    bool tinted() const { return mTinted; }
    const std::shared_ptr<Texture>& texture() const { return mTexture; }
    const std::string& smoothing() const { return *mSmoothing; }
    bool premultipliedAlpha() const { return mVertexData.premultipliedAlpha(); }
    bool batchable() const { return mBatchable; }
    void setBatchable(bool value) { mBatchable = value; }
    int capacity() const { return mVertexData.numVertices() / 4; }
    // Above MAX_NUM_QUADS becomes MAX_NUM_QUADS; quads beyond the new capacity are dropped. The GPU buffers
    // are made anew. Throws Error "Capacity must be > 0" for 0 (and below).
    void setCapacity(int value);

    // The vertices; after changing them directly call onVertexDataChanged().
    FloatVertexData& vertexData() { return mVertexData; }
    const FloatVertexData& vertexData() const { return mVertexData; }
    const std::vector<uint16_t>& indexData() const { return mIndexData; }
    void onVertexDataChanged() { mSyncRequired = true; }

    // Fills the list with batches that draw the object's subtree (reusing the batches already in it,
    // disposing those left over) and returns the index of the last batch used.
    static int compile(DisplayObject& object, std::vector<std::shared_ptr<QuadBatch>>& quadBatches);
    // Throws Error "Unsupported display object: <class>" for an object that is neither a container, a quad
    // nor a quad batch.
    static int compileObject(DisplayObject& object, std::vector<std::shared_ptr<QuadBatch>>& quadBatches,
                             int quadBatchID, const Matrix& transformationMatrix, double alpha = 1.0,
                             const std::string& blendMode = {}, bool ignoreCurrentFilter = false);
    static const std::string& getImageProgramName(bool tinted, bool mipMap = true, bool repeat = false,
                                                  const std::string& format = "bgra",
                                                  const std::string& smoothing = "bilinear");
    // Registers every quad program in the current engine's registry unless "QB_q" is already there.
    static void registerPrograms();

protected:
    void onDispose() override;

private:
    void onContextCreated();
    void expand();
    void createBuffers();
    void syncBuffers();
    void unregisterContextListener();

    int mNumQuads = 0;
    bool mSyncRequired = false;
    bool mBatchable = false;
    bool mTinted = false;
    std::shared_ptr<Texture> mTexture;
    // A TextureSmoothing constant (or its empty "none given").
    const std::string* mSmoothing = &TextureSmoothing::canonical({});
    std::shared_ptr<platform::VertexBuffer3D> mVertexBuffer;
    std::vector<uint16_t> mIndexData;
    std::shared_ptr<platform::IndexBuffer3D> mIndexBuffer;
    // In the form the vertex buffer takes: uploaded as they are.
    FloatVertexData mVertexData{0, true};

    // The registration for the surface's "context3DCreate"; the token makes it weak.
    std::weak_ptr<platform::Stage3D> mStage3D;
    uint64_t mContextListener = 0;
    std::shared_ptr<int> mLifetime = std::make_shared<int>(0);
};

} // namespace vantrel
