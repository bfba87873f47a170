#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/RenderTarget.h"
#include "engine/geom/Rectangle.h"

namespace vantrel::platform {
class BitmapData;
class TextureBase3D;
} // namespace vantrel::platform

#include "engine/utils/VertexData.h"

namespace vantrel {

class ConcreteTexture;

// The base of the texture family: a picture held by the GPU and sampled by textured quads.
//
// Sizes named width and height are in points, nativeWidth and nativeHeight in pixels of the GPU
// texture; scale is pixels per point. Textures are made only through the factories below, by render
// textures and by atlases. They are owned by std::shared_ptr (the factories return one); a texture must
// outlive every image that shows it, and dispose() releases its GPU memory.
//
// A texture is a render target too: the render support draws into its `base`.
class Texture : public RenderTarget, public std::enable_shared_from_this<Texture> {
public:
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    virtual void dispose() {}

    // Applies the frame to the positions of one quad (vertices top-left, top-right, bottom-left,
    // bottom-right). Throws ArgumentError "Textures with a frame can only be used on quads" when the
    // texture has a frame and count is not 4.
    virtual void adjustVertexData(VertexData& vertexData, int vertexID, int count);
    // Maps (u, v) pairs into the region of the root texture; stride = extra values between pairs,
    // count = number of pairs (-1: as many as the vector holds).
    virtual void adjustTexCoords(std::vector<double>& texCoords, int startIndex = 0, int stride = 0, int count = -1) {}

    // A copy of the frame, or (0, 0, width, height) when the texture is not trimmed.
    virtual Rectangle frame() const;
    // The frame rectangle itself (shared by every texture cut for one atlas name), or null.
    const std::shared_ptr<Rectangle>& frameRect() const { return mFrame; }
    virtual bool repeat() const { return mRepeat; }
    virtual void setRepeat(bool value) { mRepeat = value; }

    virtual double width() const { return 0; }
    virtual double height() const { return 0; }
    virtual double nativeWidth() const { return 0; }
    virtual double nativeHeight() const { return 0; }
    virtual double scale() const { return 1.0; }
    // The GPU texture, owned by the root texture.
    virtual platform::TextureBase3D* base() const { return nullptr; }
    // The concrete texture at the bottom of the parent chain.
    virtual ConcreteTexture* root() const { return nullptr; }
    // "bgra", "compressed" or "compressedAlpha".
    virtual const std::string& format() const;
    virtual bool mipMapping() const { return false; }
    virtual bool premultipliedAlpha() const { return false; }

    // RenderTarget
    platform::TextureBase3D* renderTargetBase() const override { return base(); }
    double renderTargetNativeWidth() const override;
    double renderTargetNativeHeight() const override;

    // ---- factories ----
    // An empty texture (transparent after a lost context). With a scale of 0 or less the engine's content
    // scale factor is used. A size that is not a power of two becomes an exact rectangle texture when
    // mip-mapping is off, the profile is not "baselineConstrained" and the format is not compressed;
    // otherwise it is padded to a power of two and the requested size is returned as a sub-texture of it.
    // Throws MissingContextError without a context and ArgumentError "Invalid texture size: ..." for a size
    // below one pixel, not a number or beyond the GPU's limit.
    static std::shared_ptr<Texture> empty(double width, double height, bool premultipliedAlpha = true,
                                          bool mipMapping = true, bool optimizeForRenderToTexture = false,
                                          double scale = -1, const std::string& format = "bgra");
    // A texture cleared to one colour (ARGB; the alpha byte sets the alpha).
    static std::shared_ptr<Texture> fromColor(double width, double height, uint32_t color = 0xFFFFFFFF,
                                              bool optimizeForRenderToTexture = false, double scale = -1,
                                              const std::string& format = "bgra");
    // A texture holding the bitmap's pixels (premultiplied alpha). The bitmap stays referenced for
    // restoring after a lost context.
    static std::shared_ptr<Texture> fromBitmapData(std::shared_ptr<const platform::BitmapData> data,
                                                   bool generateMipMaps = true, bool optimizeForRenderToTexture = false,
                                                   double scale = 1, const std::string& format = "bgra");
    // The same as fromBitmapData: pictures reach the engine as bitmap data on this platform.
    static std::shared_ptr<Texture> fromBitmap(std::shared_ptr<const platform::BitmapData> bitmap,
                                               bool generateMipMaps = true, bool optimizeForRenderToTexture = false,
                                               double scale = 1, const std::string& format = "bgra") {
        return fromBitmapData(std::move(bitmap), generateMipMaps, optimizeForRenderToTexture, scale, format);
    }
    // A texture of a PNG or JPEG file's bytes, decoded with premultiplied alpha. Throws std::runtime_error
    // with the decoder's reason for bytes that are not a picture it can read.
    static std::shared_ptr<Texture> fromEncodedBytes(const std::vector<uint8_t>& bytes, bool generateMipMaps = true,
                                                     bool optimizeForRenderToTexture = false, double scale = 1,
                                                     const std::string& format = "bgra");
    // A texture of ATF data. Throws ArgumentError "Invalid ATF data", Error "Invalid ATF format", and the
    // platform's error when it cannot upload compressed data.
    static std::shared_ptr<Texture> fromAtfData(std::shared_ptr<const std::vector<uint8_t>> data, double scale = 1,
                                                bool useMipMaps = true,
                                                std::function<void(ConcreteTexture&)> async = nullptr);

    // An asset compiled into the program: each call of `create` makes a fresh instance, either decoded
    // bitmap data or ATF bytes (anything else is an invalid asset).
    struct AssetClass {
        using Instance = std::variant<std::monostate, std::shared_ptr<const platform::BitmapData>,
                                      std::shared_ptr<const std::vector<uint8_t>>>;
        std::string name; // the qualified class name, for messages
        std::function<Instance()> create;
    };
    // Throws ArgumentError "Invalid asset type: <name>" for an asset that yields neither.
    static std::shared_ptr<Texture> fromEmbeddedAsset(const AssetClass& assetClass, bool mipMapping = true,
                                                      bool optimizeForRenderToTexture = false, double scale = 1,
                                                      const std::string& format = "bgra");
    // A sub-texture of `texture` (null region: the whole texture) sharing the frame rectangle.
    static std::shared_ptr<Texture> fromTexture(std::shared_ptr<Texture> texture, const Rectangle* region = nullptr,
                                                std::shared_ptr<Rectangle> frame = nullptr);

protected:
    Texture() = default;

    std::shared_ptr<Rectangle> mFrame;
    bool mRepeat = false;
};

} // namespace vantrel
