/*
 * Owns one GPU texture, fills it from bitmaps, ATF data or a plain colour, and builds it anew when
 * the engine reports a new context. The three ways of filling set mDataUploaded, and createBase()
 * resets it. After a context loss onContextCreated() creates the GPU texture, lets the restore
 * function fill it, and uses that flag to see whether a clear is still needed. Only a texture with
 * a restore function listens for new contexts, and setOnRestore() keeps function and registration
 * in step.
 */
#include "engine/textures/ConcreteTexture.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/errors/Errors.h"
#include "engine/events/Event.h"
#include "engine/textures/TextureFormat.h"
#include "engine/utils/Color.h"
#include "engine/utils/MathUtil.h"
#include "platform/BitmapData.h"
#include "platform/Context3D.h"

namespace vantrel {

// The scale is forced to be positive because width() and height() divide by it.
ConcreteTexture::ConcreteTexture(std::shared_ptr<platform::TextureBase3D> base, std::string format, int width,
                                 int height, bool mipMapping, bool premultipliedAlpha, bool optimizedForRenderTexture,
                                 double scale)
    : mBase(std::move(base)),
      mFormat(std::move(format)),
      mWidth(width),
      mHeight(height),
      mMipMapping(mipMapping),
      mPremultipliedAlpha(premultipliedAlpha),
      mOptimizedForRenderTexture(optimizedForRenderTexture),
      mScale(scale <= 0 ? 1.0 : scale) {}

// No shared pointer to this object can be obtained during destruction, so the listener is named
// through the plain pointer.
ConcreteTexture::~ConcreteTexture() {
    // A texture dropped without dispose() leaves no registration behind on the engine object.
    if (mOnRestore)
        if (Engine* engine = Engine::current())
            engine->removeEventListener(Event::CONTEXT3D_CREATE, EventListener(this, &ConcreteTexture::onContextCreated));
}

void ConcreteTexture::dispose() {
    if (mBase) mBase->dispose();
    // Also ends the context registration, so that a later context does not bring a disposed
    // texture back.
    setOnRestore(nullptr);
    Texture::dispose();
}

// ---- uploads --------------------------------------------------------------------------------

void ConcreteTexture::uploadBitmapData(const platform::BitmapData& data) {
    const platform::BitmapData* source = &data;
    // Declared outside the branch because source may point into it until the uploads below are
    // done. When the sizes match, the caller's bitmap is used without a copy.
    std::unique_ptr<platform::BitmapData> padded;
    if (data.width() != mWidth || data.height() != mHeight) {
        // The picture sits at the top left of the larger texture; the rest stays transparent.
        padded = std::make_unique<platform::BitmapData>(mWidth, mHeight, true, 0);
        padded->copyPixels(data, data.rect(), 0, 0);
        source = padded.get();
    }

    if (auto* texture = dynamic_cast<platform::Texture3D*>(mBase.get())) {
        texture->uploadFromBitmapData(*source, 0);
        if (mMipMapping && source->width() > 1 && source->height() > 1) {
            // Every level is drawn from the full picture into the top left of one canvas of the first
            // level's size; the GPU takes the level's own size from there (at least one pixel a side).
            int currentWidth = source->width() >> 1;
            int currentHeight = source->height() >> 1;
            int level = 1;
            double scale = 0.5;
            platform::BitmapData canvas(currentWidth, currentHeight, true, 0);
            // Runs until both sides have shrunk to 0, so the longer side decides the number of
            // levels. A picture of 8 by 2 gives 4 by 1, 2 by 1 and 1 by 1; the side that reaches 0
            // first is held at one pixel by the max below.
            while (currentWidth >= 1 || currentHeight >= 1) {
                canvas.fillRect({0, 0, currentWidth, currentHeight}, 0);
                canvas.draw(*source, scale, scale, true);
                const int levelWidth = std::max(1, source->width() >> level);
                const int levelHeight = std::max(1, source->height() >> level);
                platform::BitmapData levelData(levelWidth, levelHeight, true, 0);
                levelData.copyPixels(canvas, {0, 0, levelWidth, levelHeight}, 0, 0);
                texture->uploadFromBitmapData(levelData, level);
                ++level;
                scale *= 0.5;
                currentWidth >>= 1;
                currentHeight >>= 1;
            }
        }
    } else if (auto* rectangle = dynamic_cast<platform::RectangleTexture3D*>(mBase.get())) {
        // This branch uploads a single level, so mMipMapping has no effect on rectangle textures.
        rectangle->uploadFromBitmapData(*source);
    }
    mDataUploaded = true;
}

void ConcreteTexture::uploadAtfData(const std::vector<uint8_t>& data, size_t offset, bool async,
                                    std::function<void(ConcreteTexture&)> onReady) {
    auto* texture = dynamic_cast<platform::Texture3D*>(mBase.get());
    if (!texture) throw IllegalOperationError("ATF data can only be uploaded into a power-of-two texture");
    // Passing a callback is enough to request the asynchronous upload, even when async is false.
    texture->uploadCompressedTextureFromByteArray(data, offset, async || bool(onReady));
    mDataUploaded = true;
    // The platform has the data when its upload returns.
    if (onReady) onReady(*this);
}

void ConcreteTexture::clear(uint32_t color, double alpha) {
    platform::Context3D* context = RenderSupport::context();
    if (!context) throw MissingContextError();
    // Premultiplied textures store colours already multiplied by alpha, with fractions cut off:
    // 0xFF8040 at alpha 0.5 becomes 0x7F4020. At alpha 1 nothing would change.
    if (mPremultipliedAlpha && alpha < 1.0)
        color = Color::rgb(static_cast<int>(Color::getRed(color) * alpha), static_cast<int>(Color::getGreen(color) * alpha),
                           static_cast<int>(Color::getBlue(color) * alpha));
    context->setRenderToTexture(mBase.get(), false, 0, 0);
    // The exception is swallowed so that the switch back to the back buffer below still happens;
    // otherwise later drawing would go on into this texture.
    try {
        RenderSupport::clear(color, alpha);
    } catch (const std::exception&) {
        // The texture counts as filled all the same.
    }
    context->setRenderToBackBuffer();
    mDataUploaded = true;
}

// ---- context loss ---------------------------------------------------------------------------

void ConcreteTexture::createBase() {
    platform::Context3D* context = RenderSupport::context();
    if (!context) throw MissingContextError();
    const platform::TextureFormat format = TextureFormat::toPlatform(mFormat);
    // Both sides must be powers of two for the ordinary texture type: 256 by 64 qualifies, while
    // 100 by 64 becomes a rectangle texture, which takes no ATF data.
    if (mWidth == getNextPowerOfTwo(mWidth) && mHeight == getNextPowerOfTwo(mHeight))
        mBase = context->createTexture(mWidth, mHeight, format, mOptimizedForRenderTexture, 0);
    else
        mBase = context->createRectangleTexture(mWidth, mHeight, format, mOptimizedForRenderTexture);
    mDataUploaded = false;
}

void ConcreteTexture::setOnRestore(RestoreFunction value) {
    Engine* engine = Engine::current();
    // Removing first keeps the texture to a single registration however often a function is set,
    // and is all that is needed when the value is null.
    if (engine) engine->removeEventListener(Event::CONTEXT3D_CREATE, EventListener(this, &ConcreteTexture::onContextCreated));
    // This is null while no shared pointer owns the texture, for instance during construction; the
    // function is then dropped rather than stored.
    auto self = std::static_pointer_cast<ConcreteTexture>(weak_from_this().lock());
    if (Engine::handleLostContext() && value && engine && self) {
        mOnRestore = std::move(value);
        // Held weakly: the registration does not keep the texture alive.
        engine->addEventListener(Event::CONTEXT3D_CREATE, EventListener(self, &ConcreteTexture::onContextCreated));
    } else {
        mOnRestore = nullptr;
    }
}

// The order is fixed: the restore function uploads into the texture that createBase() has just
// made. If it returns without uploading, as a text field's does once the field is gone, the
// texture is cleared to transparent so that it has defined content.
void ConcreteTexture::onContextCreated() {
    createBase();
    if (mOnRestore) mOnRestore();
    if (!mDataUploaded) clear();
}

} // namespace vantrel
