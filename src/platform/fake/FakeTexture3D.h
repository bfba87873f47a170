#pragma once
#include <map>

#include "platform/BitmapData.h"
#include "platform/Context3D.h"
#include "platform/fake/FakeResource.h"

namespace vantrel::platform {

// A power-of-two texture of the fake context: keeps a copy of each mip level as uploaded.
class FakeTexture3D final : public Texture3D, public FakeResource {
public:
    FakeTexture3D(const std::shared_ptr<FakeContext3D>& context, std::string name, int width, int height,
                  TextureFormat format, bool optimizeForRenderToTexture, int streamingLevels)
        : FakeResource(context, std::move(name)), format(format),
          optimizeForRenderToTexture(optimizeForRenderToTexture), streamingLevels(streamingLevels),
          mWidth(width), mHeight(height) {}

    int width() const override { return mWidth; }
    int height() const override { return mHeight; }
    void dispose() override { disposeOnce(); }
    void uploadFromBitmapData(const BitmapData& source, int mipLevel = 0) override;
    // Throws std::runtime_error("Compressed textures are not supported"), as the real context does.
    void uploadCompressedTextureFromByteArray(const std::vector<uint8_t>& data, size_t offset, bool async) override;

    const TextureFormat format;
    const bool optimizeForRenderToTexture;
    const int streamingLevels;
    // Mip level -> the bitmap last uploaded to it.
    std::map<int, BitmapData> levels;
    int uploadCount = 0;

private:
    int mWidth, mHeight;
};

} // namespace vantrel::platform
