/*
 * Holds a texture's fixed size and format beside its last bitmap, so tests can inspect what was
 * uploaded.
 */
#pragma once
#include <optional>

#include "platform/BitmapData.h"
#include "platform/Context3D.h"
#include "platform/fake/FakeResource.h"

namespace vantrel::platform {

// A rectangle texture of the fake context: keeps a copy of the bitmap last uploaded.
class FakeRectangleTexture3D final : public RectangleTexture3D, public FakeResource {
public:
    // In the initialisers, the name outside the brackets is the member and the one inside is the
    // parameter.
    FakeRectangleTexture3D(const std::shared_ptr<FakeContext3D>& context, std::string name, int width, int height,
                           TextureFormat format, bool optimizeForRenderToTexture)
        : FakeResource(context, std::move(name)), format(format),
          optimizeForRenderToTexture(optimizeForRenderToTexture), mWidth(width), mHeight(height) {}

    int width() const override { return mWidth; }
    int height() const override { return mHeight; }
    void dispose() override { disposeOnce(); }
    void uploadFromBitmapData(const BitmapData& source) override;

    const TextureFormat format;
    const bool optimizeForRenderToTexture;
    // Empty until the first accepted upload; a later one replaces it.
    std::optional<BitmapData> pixels;
    // Counts accepted uploads only, since a failed check throws first.
    int uploadCount = 0;

private:
    int mWidth, mHeight;
};

} // namespace vantrel::platform
