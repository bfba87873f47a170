#include "engine/display/Image.h"

#include "engine/core/RenderSupport.h"
#include "engine/errors/Errors.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureSmoothing.h"

namespace vantrel {

namespace {

const Texture& checked(const std::shared_ptr<Texture>& texture) {
    if (!texture) throw ArgumentError("Texture cannot be null");
    return *texture;
}

// The quad size an image takes from a texture: its frame when it is trimmed, else its size.
Point sizeFor(const Texture& texture) {
    if (const auto& frame = texture.frameRect()) return {frame->width, frame->height};
    return {texture.width(), texture.height()};
}

} // namespace

Image::Image(std::shared_ptr<Texture> texture) : Image(texture, sizeFor(checked(texture))) {}

Image::Image(std::shared_ptr<Texture> texture, const Point& size)
    : Quad(size.x, size.y, 0xFFFFFF, texture->premultipliedAlpha()),
      mTexture(std::move(texture)),
      mSmoothing(&TextureSmoothing::BILINEAR),
      mVertexDataCache(4, mTexture->premultipliedAlpha()),
      mVertexDataCacheInvalid(true) {
    mVertexData.setTexCoords(0, 0.0, 0.0);
    mVertexData.setTexCoords(1, 1.0, 0.0);
    mVertexData.setTexCoords(2, 0.0, 1.0);
    mVertexData.setTexCoords(3, 1.0, 1.0);
}

Image::~Image() = default;

std::shared_ptr<Image> Image::fromBitmap(std::shared_ptr<const platform::BitmapData> bitmap, bool generateMipMaps,
                                         double scale) {
    return std::make_shared<Image>(Texture::fromBitmapData(std::move(bitmap), generateMipMaps, false, scale, "bgra"));
}

void Image::readjustSize() {
    const Point size = sizeFor(*mTexture);
    mVertexData.setPosition(0, 0.0, 0.0);
    mVertexData.setPosition(1, size.x, 0.0);
    mVertexData.setPosition(2, 0.0, size.y);
    mVertexData.setPosition(3, size.x, size.y);
    onVertexDataChanged();
}

void Image::setTexCoordsTo(int vertexID, double u, double v) {
    mVertexData.setTexCoords(vertexID, u, v);
    onVertexDataChanged();
}

void Image::copyVertexDataTo(VertexData& targetData, int targetVertexID) const {
    copyVertexDataTransformedTo(targetData, targetVertexID, nullptr);
}

const VertexData& Image::adjustedVertexData() const {
    if (mVertexDataCacheInvalid) {
        mVertexDataCacheInvalid = false;
        mVertexData.copyTo(mVertexDataCache, 0, 0, -1);
        mTexture->adjustVertexData(mVertexDataCache, 0, 4);
    }
    return mVertexDataCache;
}

void Image::copyVertexDataTransformedTo(VertexData& targetData, int targetVertexID, const Matrix* matrix) const {
    adjustedVertexData().copyTransformedTo(targetData, targetVertexID, matrix, 0, 4);
}

void Image::copyVertexDataTransformedTo(FloatVertexData& targetData, int targetVertexID, const Matrix* matrix) const {
    adjustedVertexData().copyTransformedTo(targetData, targetVertexID, matrix, 0, 4);
}

void Image::setTexture(std::shared_ptr<Texture> value) {
    checked(value);
    if (value == mTexture) return;
    mTexture = std::move(value);
    mVertexData.setPremultipliedAlpha(mTexture->premultipliedAlpha(), true);
    mVertexDataCache.setPremultipliedAlpha(mTexture->premultipliedAlpha(), false);
    onVertexDataChanged();
}

void Image::setSmoothing(const std::string& value) {
    if (!TextureSmoothing::isValid(value)) throw ArgumentError("Invalid smoothing mode: " + value);
    mSmoothing = &TextureSmoothing::canonical(value);
}

void Image::render(RenderSupport& support, double parentAlpha) {
    support.batchQuad(*this, parentAlpha, mTexture, *mSmoothing);
}

} // namespace vantrel
