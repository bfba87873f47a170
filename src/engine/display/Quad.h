#pragma once
#include <cstdint>
#include <memory>

#include "engine/display/DisplayObject.h"
#include "engine/utils/VertexData.h"

namespace vantrel {

// A rectangle of four coloured vertices (0 top left, 1 top right, 2 bottom left, 3 bottom right; vertex 3
// holds the size). It never draws itself: rendering hands it to the render support's batching.
class Quad : public DisplayObject {
public:
    using DisplayObject::getBounds;

    Quad(double width, double height, uint32_t color = 0xFFFFFF, bool premultipliedAlpha = true);
    ~Quad() override;

    Rectangle& getBounds(const DisplayObject* targetSpace, Rectangle& result) const override;
    void render(RenderSupport& support, double parentAlpha) override;
    void setAlpha(double value) override;

    uint32_t getVertexColor(int vertexID) const { return mVertexData.getColor(vertexID); }
    virtual void setVertexColor(int vertexID, uint32_t color);
    double getVertexAlpha(int vertexID) const { return mVertexData.getAlpha(vertexID); }
    virtual void setVertexAlpha(int vertexID, double alpha);
    // Vertex 0's colour.
    uint32_t color() const { return mVertexData.getColor(0); }
    virtual void setColor(uint32_t value);

    // Copies the four vertices into target from targetVertexID on (an image hands out its texture-adjusted
    // vertices).
    virtual void copyVertexDataTo(VertexData& targetData, int targetVertexID = 0) const;
    virtual void copyVertexDataTransformedTo(VertexData& targetData, int targetVertexID = 0,
                                             const Matrix* matrix = nullptr) const;
    // The same into a batch's float vertices.
    virtual void copyVertexDataTransformedTo(FloatVertexData& targetData, int targetVertexID,
                                             const Matrix* matrix) const;

    // Whether the quad needs its vertex colours: a vertex not opaque white, or alpha below 1.
    bool tinted() const { return mTinted; }
    bool premultipliedAlpha() const { return mVertexData.premultipliedAlpha(); }

    // The vertices; a change made here directly must be followed by onVertexDataChanged().
    VertexData& vertexData() { return mVertexData; }
    const VertexData& vertexData() const { return mVertexData; }
    // Runs after every change of the vertices made through the quad.
    virtual void onVertexDataChanged() {}

protected:
    bool mTinted;
    VertexData mVertexData;
};

} // namespace vantrel
