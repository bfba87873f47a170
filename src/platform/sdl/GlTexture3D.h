/*
 * Joins the texture interface to the GL texture code in GlTextureBase, which does the uploads,
 * sampling and release, and adds the requested format.
 */
#pragma once
#include "platform/Context3D.h"
#include "platform/sdl/GlTextureBase.h"

namespace vantrel::platform {

// A power-of-two texture with optional mip levels.
class GlTexture3D final : public Texture3D, public GlTextureBase {
public:
    // False marks a non-rectangle texture, so repeat wrapping and mip filtering are allowed. The
    // format is only recorded here: the base allocates RGBA storage whatever it is.
    GlTexture3D(const std::shared_ptr<GlContext3D>& context, int width, int height, TextureFormat format)
        : GlTextureBase(context, "The texture", width, height, false), mFormat(format) {}

    int width() const override { return textureWidth(); }
    int height() const override { return textureHeight(); }
    void dispose() override { disposeTexture(); }
    void uploadFromBitmapData(const BitmapData& source, int mipLevel = 0) override { uploadLevel(source, mipLevel); }
    // Throws std::runtime_error("Compressed textures are not supported").
    void uploadCompressedTextureFromByteArray(const std::vector<uint8_t>& data, size_t offset, bool async) override;

    TextureFormat format() const { return mFormat; }

private:
    TextureFormat mFormat;
};

} // namespace vantrel::platform
