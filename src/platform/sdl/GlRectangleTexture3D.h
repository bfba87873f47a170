/*
 * Joins the rectangle texture interface to the GL texture code in GlTextureBase, passing sizes,
 * disposal and uploads straight through.
 */
#pragma once
#include "platform/Context3D.h"
#include "platform/sdl/GlTextureBase.h"

namespace vantrel::platform {

// A texture of any size, without mip levels; sampling always clamps.
class GlRectangleTexture3D final : public RectangleTexture3D, public GlTextureBase {
public:
    // The final true marks the base as a rectangle, which makes applySampling() ignore the repeat
    // and mip flags.
    GlRectangleTexture3D(const std::shared_ptr<GlContext3D>& context, int width, int height)
        : GlTextureBase(context, "The rectangle texture", width, height, true) {}

    int width() const override { return textureWidth(); }
    int height() const override { return textureHeight(); }
    void dispose() override { disposeTexture(); }
    void uploadFromBitmapData(const BitmapData& source) override { uploadLevel(source, 0); }
};

} // namespace vantrel::platform
