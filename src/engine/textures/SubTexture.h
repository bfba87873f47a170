#pragma once
#include <memory>
#include <vector>

#include "engine/textures/Texture.h"

namespace vantrel {

// A rectangular region of another texture (its parent), drawn without copying pixels: texture
// coordinates are mapped into the region of the root texture through a clipping rectangle composed once,
// at construction, through every sub-texture ancestor.
class SubTexture : public Texture {
public:
    // region in the parent's points (null: the whole parent). Throws ArgumentError
    // "Invalid sub-texture region" for a region that is not a number, has a negative size or reaches
    // outside the parent.
    SubTexture(std::shared_ptr<Texture> parentTexture, const Rectangle* region, bool ownsParent = false);
    SubTexture(std::shared_ptr<Texture> parentTexture, const Rectangle& region, bool ownsParent = false)
        : SubTexture(std::move(parentTexture), &region, ownsParent) {}

    // Disposes the parent when this texture owns it.
    void dispose() override;
    // The frame (Texture::adjustVertexData), then the texture coordinates into the root's region.
    void adjustVertexData(VertexData& vertexData, int vertexID, int count) override;
    void adjustTexCoords(std::vector<double>& texCoords, int startIndex = 0, int stride = 0, int count = -1) override;

    const std::shared_ptr<Texture>& parent() const { return mParent; }
    bool ownsParent() const { return mOwnsParent; }
    // The region as fractions of the parent's size (a copy).
    Rectangle clipping() const { return mClipping; }
    // The region as fractions of the root texture's size.
    const Rectangle& rootClipping() const { return mRootClipping; }

    double width() const override { return mParent->width() * mClipping.width; }
    double height() const override { return mParent->height() * mClipping.height; }
    double nativeWidth() const override { return mParent->nativeWidth() * mClipping.width; }
    double nativeHeight() const override { return mParent->nativeHeight() * mClipping.height; }
    double scale() const override { return mParent->scale(); }
    platform::TextureBase3D* base() const override { return mParent->base(); }
    ConcreteTexture* root() const override { return mParent->root(); }
    const std::string& format() const override { return mParent->format(); }
    bool mipMapping() const override { return mParent->mipMapping(); }
    bool premultipliedAlpha() const override { return mParent->premultipliedAlpha(); }

private:
    void setClipping(const Rectangle& value);

    std::shared_ptr<Texture> mParent;
    Rectangle mClipping;
    Rectangle mRootClipping;
    bool mOwnsParent;
};

} // namespace vantrel
