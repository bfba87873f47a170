/*
 * Creates textures from sizes, colours, bitmaps, encoded pictures, ATF data and embedded assets,
 * and fits trimmed quads to their frame. The colour and bitmap factories go through empty, which
 * chooses the GPU texture's size and may wrap it in a sub-texture, and then fill the root; ATF
 * data gets a texture of its own. Each of these paths leaves a restore callback on the root that
 * rebuilds the content after a lost context, and setting a new one replaces the one before.
 * Creating a GPU texture needs a current context.
 */
#include "engine/textures/Texture.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/errors/Errors.h"
#include "engine/textures/AtfData.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/SubTexture.h"
#include "engine/textures/TextureFormat.h"
#include "engine/utils/Color.h"
#include "engine/utils/MathUtil.h"
#include "engine/utils/VertexData.h"
#include "platform/BitmapData.h"
#include "platform/Context3D.h"
#include "platform/ImageDecoder.h"

namespace vantrel {

namespace {

// Sizes beyond this many pixels a side are refused before any conversion (the GPU's own limit is far
// lower and reported by the platform).
constexpr double MAX_PIXELS_PER_SIDE = 1 << 24;

platform::Context3D& requireContext() {
    platform::Context3D* context = RenderSupport::context();
    if (!context) throw MissingContextError();
    return *context;
}

std::string sizeText(double width, double height) {
    char text[64];
    std::snprintf(text, sizeof text, "%gx%g", width, height);
    return text;
}

// Points times scale, truncated to whole pixels. Products that miss a whole number by a rounding error
// only (100 / 3 * 3) count as that number.
int toPixels(double points, double scale) {
    // The small addend lifts 99.9999999999 to 100 but leaves 99.5 at 99. Callers must have checked
    // the range first, since converting an oversized or NaN double to int is undefined.
    return static_cast<int>(std::floor(points * scale + 1e-9));
}

} // namespace

Texture::~Texture() = default;

void Texture::adjustVertexData(VertexData& vertexData, int vertexID, int count) {
    if (!mFrame) return;
    if (count != 4) throw ArgumentError("Textures with a frame can only be used on quads");
    const Rectangle& f = *mFrame;
    // The incoming quad has the size of the frame and is shrunk to the part that holds pixels. For
    // a 32x32 texture with frame (-2, -3, 36, 40), right is 36 - 2 - 32 = 2 and bottom is 40 - 3 -
    // 32 = 5. The left edge moves in by 2, the top by 3, the right by 2 and the bottom by 5, which
    // leaves 32x32.
    const double right = f.width + f.x - width();
    const double bottom = f.height + f.y - height();
    vertexData.translateVertex(vertexID, -f.x, -f.y);
    vertexData.translateVertex(vertexID + 1, -right, -f.y);
    vertexData.translateVertex(vertexID + 2, -f.x, -bottom);
    vertexData.translateVertex(vertexID + 3, -right, -bottom);
}

Rectangle Texture::frame() const { return mFrame ? *mFrame : Rectangle(0, 0, width(), height()); }

const std::string& Texture::format() const { return TextureFormat::BGRA; }

double Texture::renderTargetNativeWidth() const {
    // A texture without a root reports a size of 0 instead of dereferencing null.
    const ConcreteTexture* r = root();
    return r ? r->nativeWidth() : 0;
}

double Texture::renderTargetNativeHeight() const {
    const ConcreteTexture* r = root();
    return r ? r->nativeHeight() : 0;
}

// ---- factories ------------------------------------------------------------------------------

std::shared_ptr<Texture> Texture::empty(double width, double height, bool premultipliedAlpha, bool mipMapping,
                                        bool optimizeForRenderToTexture, double scale, const std::string& format) {
    if (scale <= 0) scale = Engine::contentScaleFactor();
    platform::Context3D& context = requireContext();
    const platform::TextureFormat platformFormat = TextureFormat::toPlatform(format);

    const double pixelWidth = width * scale, pixelHeight = height * scale;
    // The comparisons are written in negated form so that NaN, for which every comparison is
    // false, is refused too. Past this point both sizes fit an int.
    if (!(pixelWidth >= 0) || !(pixelHeight >= 0) || !(pixelWidth <= MAX_PIXELS_PER_SIDE) ||
        !(pixelHeight <= MAX_PIXELS_PER_SIDE))
        throw ArgumentError("Invalid texture size: " + sizeText(pixelWidth, pixelHeight) + " pixels");
    // A side under one pixel truncates to 0 and is padded to one pixel (a region of it is shown).
    const int origWidth = toPixels(width, scale), origHeight = toPixels(height, scale);
    // A size of 100x60 points at scale 2 is 200x120 pixels, and the next powers of two are
    // 256x128.
    const int potWidth = getNextPowerOfTwo(origWidth), potHeight = getNextPowerOfTwo(origHeight);
    const bool isPot = origWidth == potWidth && origHeight == potHeight;

    const Engine* engine = Engine::current();
    // Without a current engine the profile is unknown, so the padded power-of-two texture is used.
    const bool useRectTexture = !mipMapping && !isPot && origWidth > 0 && origHeight > 0 && engine &&
                                engine->profile() != "baselineConstrained" &&
                                format.find("compressed") == std::string::npos;

    std::shared_ptr<platform::TextureBase3D> nativeTexture;
    int actualWidth, actualHeight;
    if (useRectTexture) {
        actualWidth = origWidth;
        actualHeight = origHeight;
        nativeTexture = context.createRectangleTexture(actualWidth, actualHeight, platformFormat,
                                                       optimizeForRenderToTexture);
    } else {
        actualWidth = potWidth;
        actualHeight = potHeight;
        nativeTexture = context.createTexture(actualWidth, actualHeight, platformFormat, optimizeForRenderToTexture, 0);
    }

    auto concrete = std::make_shared<ConcreteTexture>(std::move(nativeTexture), format, actualWidth, actualHeight,
                                                      mipMapping, premultipliedAlpha, optimizeForRenderToTexture, scale);
    // The callback is held by the texture itself, so it captures a plain pointer; a shared_ptr
    // would form a cycle and the texture would never be freed.
    ConcreteTexture* raw = concrete.get();
    concrete->setOnRestore([raw] { raw->clear(); });

    if (isPot || useRectTexture) return concrete;
    // The region is in points, like the arguments. In the 200x120 example it is 100x60 inside a
    // parent of 128x64 points, so it covers 0.78125 of the width and 0.9375 of the height. The
    // sub-texture owns its parent because the caller has no other handle through which to dispose
    // it.
    const Rectangle region(0, 0, width, height);
    return std::make_shared<SubTexture>(concrete, &region, true);
}

std::shared_ptr<Texture> Texture::fromColor(double width, double height, uint32_t color,
                                            bool optimizeForRenderToTexture, double scale, const std::string& format) {
    auto texture = empty(width, height, true, false, optimizeForRenderToTexture, scale, format);
    ConcreteTexture* root = texture->root();
    // Scales the alpha byte to the range 0 to 1: 0x80 becomes 128 / 255, about 0.502.
    const double alpha = Color::getAlpha(color) / 255.0;
    root->clear(color, alpha);
    root->setOnRestore([root, color, alpha] { root->clear(color, alpha); });
    return texture;
}

std::shared_ptr<Texture> Texture::fromBitmapData(std::shared_ptr<const platform::BitmapData> data,
                                                 bool generateMipMaps, bool optimizeForRenderToTexture, double scale,
                                                 const std::string& format) {
    if (!data) throw ArgumentError("Bitmap data cannot be null");
    // The pixel size is divided by the scale here and multiplied by it again in empty; toPixels
    // absorbs the rounding error of that round trip. The scale must be positive: the fallback to
    // the content scale factor in empty comes after this division, so a negative scale would
    // arrive there as a negative size.
    auto texture = empty(data->width() / scale, data->height() / scale, true, generateMipMaps,
                         optimizeForRenderToTexture, scale, format);
    ConcreteTexture* root = texture->root();
    root->uploadBitmapData(*data);
    root->setOnRestore([root, data] { root->uploadBitmapData(*data); });
    return texture;
}

std::shared_ptr<Texture> Texture::fromEncodedBytes(const std::vector<uint8_t>& bytes, bool generateMipMaps,
                                                   bool optimizeForRenderToTexture, double scale,
                                                   const std::string& format) {
    return fromBitmapData(platform::ImageDecoder::decode(bytes), generateMipMaps, optimizeForRenderToTexture, scale,
                          format);
}

std::shared_ptr<Texture> Texture::fromAtfData(std::shared_ptr<const std::vector<uint8_t>> data, double scale,
                                              bool useMipMaps, std::function<void(ConcreteTexture&)> async) {
    platform::Context3D& context = requireContext();
    const AtfData atfData(data);
    auto nativeTexture = context.createTexture(atfData.width(), atfData.height(),
                                               TextureFormat::toPlatform(atfData.format()), false, 0);
    // Mip-mapping needs more than one texture in the data, whatever the caller asks for. The two
    // false arguments declare the alpha as not premultiplied and the texture as not meant for
    // rendering into.
    auto concrete = std::make_shared<ConcreteTexture>(std::move(nativeTexture), atfData.format(), atfData.width(),
                                                      atfData.height(), useMipMaps && atfData.numTextures() > 1,
                                                      false, false, scale);
    try {
        concrete->uploadAtfData(*data, 0, bool(async), std::move(async));
    } catch (...) {
        // The caller never receives this texture when the upload fails, so its GPU memory is
        // released here.
        concrete->dispose();
        throw;
    }
    ConcreteTexture* raw = concrete.get();
    // Capturing the shared pointer keeps the ATF bytes in memory for as long as the callback is
    // set. The repeated upload passes no async callback, so the caller's function is not handed
    // over a second time.
    concrete->setOnRestore([raw, data] { raw->uploadAtfData(*data, 0); });
    return concrete;
}

std::shared_ptr<Texture> Texture::fromEmbeddedAsset(const AssetClass& assetClass, bool mipMapping,
                                                    bool optimizeForRenderToTexture, double scale,
                                                    const std::string& format) {
    // An asset without a create function yields the empty alternative, which matches neither
    // branch below and ends in the invalid asset error. A null pointer of either kind ends there
    // too.
    auto instance = assetClass.create ? assetClass.create() : AssetClass::Instance{};
    std::shared_ptr<Texture> texture;
    ConcreteTexture* root;
    // A copy of the function, because the callbacks outlive this call and must not refer to the
    // caller's assetClass.
    const auto create = assetClass.create;
    if (auto* bitmap = std::get_if<std::shared_ptr<const platform::BitmapData>>(&instance); bitmap && *bitmap) {
        texture = fromBitmapData(*bitmap, mipMapping, false, scale, format);
        root = texture->root();
        // Replaces the callback from fromBitmapData, which held on to the decoded bitmap. The
        // asset is instantiated again when needed, so the pixels need not stay in memory between
        // restores.
        root->setOnRestore([root, create] {
            auto fresh = create();
            if (auto* b = std::get_if<std::shared_ptr<const platform::BitmapData>>(&fresh); b && *b)
                root->uploadBitmapData(**b);
        });
    } else if (auto* bytes = std::get_if<std::shared_ptr<const std::vector<uint8_t>>>(&instance); bytes && *bytes) {
        texture = fromAtfData(*bytes, scale, mipMapping, nullptr);
        root = texture->root();
        // The same exchange for ATF data: the bytes captured by fromAtfData are let go and created
        // afresh on restore. An instance of another kind is ignored and uploads nothing.
        root->setOnRestore([root, create] {
            auto fresh = create();
            if (auto* b = std::get_if<std::shared_ptr<const std::vector<uint8_t>>>(&fresh); b && *b)
                root->uploadAtfData(**b, 0);
        });
    } else {
        throw ArgumentError("Invalid asset type: " + assetClass.name);
    }
    return texture;
}

std::shared_ptr<Texture> Texture::fromTexture(std::shared_ptr<Texture> texture, const Rectangle* region,
                                              std::shared_ptr<Rectangle> frame) {
    // The new texture does not own its source, so disposing one region leaves the source usable
    // for the others. A null source is rejected by the SubTexture constructor.
    auto result = std::make_shared<SubTexture>(std::move(texture), region, false);
    result->mFrame = std::move(frame);
    return result;
}

} // namespace vantrel
