#pragma once
#include <memory>
#include <string>

#include "engine/display/Quad.h"

namespace vantrel::platform {
class BitmapData;
}

namespace vantrel {

class Texture;

// A quad that shows a texture stretched over it. It keeps two vertex sets: the quad's own (positions,
// unit texture coordinates, colours) and a cache of the same after the texture has adjusted them (frame
// and sub-texture region), rebuilt lazily after a change; batches copy the cache.
class Image : public Quad {
public:
    // Throws ArgumentError "Texture cannot be null". The size is the texture's frame, or its size.
    explicit Image(std::shared_ptr<Texture> texture);
    ~Image() override;

    // An image of Texture::fromBitmapData(bitmap, generateMipMaps, false, scale).
    static std::shared_ptr<Image> fromBitmap(std::shared_ptr<const platform::BitmapData> bitmap,
                                             bool generateMipMaps = true, double scale = 1);

    void render(RenderSupport& support, double parentAlpha) override;
    void onVertexDataChanged() override { mVertexDataCacheInvalid = true; }
    void copyVertexDataTo(VertexData& targetData, int targetVertexID = 0) const override;
    void copyVertexDataTransformedTo(VertexData& targetData, int targetVertexID = 0,
                                     const Matrix* matrix = nullptr) const override;
    void copyVertexDataTransformedTo(FloatVertexData& targetData, int targetVertexID,
                                     const Matrix* matrix) const override;

    // Sizes the quad to the current texture (its frame, or its size).
    void readjustSize();
    void setTexCoords(int vertexID, const Point& coords) { setTexCoordsTo(vertexID, coords.x, coords.y); }
    void setTexCoordsTo(int vertexID, double u, double v);
    Point& getTexCoords(int vertexID, Point& result) const { return mVertexData.getTexCoords(vertexID, result); }
    Point getTexCoords(int vertexID) const {
        Point p;
        return getTexCoords(vertexID, p);
    }

    const std::shared_ptr<Texture>& texture() const { return mTexture; }
    // Throws ArgumentError "Texture cannot be null" (the old texture stays). The size is kept; colours
    // are converted to the new texture's premultiplied-alpha setting.
    void setTexture(std::shared_ptr<Texture> value);
    const std::string& smoothing() const { return *mSmoothing; }
    // Throws ArgumentError "Invalid smoothing mode: <value>" for a name that is not a smoothing name.
    void setSmoothing(const std::string& value);

private:
    Image(std::shared_ptr<Texture> texture, const Point& size);
    // The vertices as the texture adjusts them, rebuilt when invalid.
    const VertexData& adjustedVertexData() const;

    std::shared_ptr<Texture> mTexture;
    const std::string* mSmoothing; // a TextureSmoothing constant
    mutable VertexData mVertexDataCache;
    mutable bool mVertexDataCacheInvalid;
};

} // namespace vantrel
