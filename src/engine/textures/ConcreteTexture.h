#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/textures/Texture.h"

namespace vantrel {

class Event;

// The texture that owns one GPU texture. It uploads pixels into it (bitmap data with mip levels built
// on the CPU, or ATF data), clears it to a colour, and rebuilds it after the GPU context was lost: a
// texture with a restore function creates a new GPU texture of the same kind on the engine's
// "context3DCreate" and calls the function (or clears itself when the function uploaded nothing).
class ConcreteTexture : public Texture {
public:
    using RestoreFunction = std::function<void()>;

    // width and height in pixels; a scale of 0 or less becomes 1.
    ConcreteTexture(std::shared_ptr<platform::TextureBase3D> base, std::string format, int width, int height,
                    bool mipMapping, bool premultipliedAlpha, bool optimizedForRenderTexture = false,
                    double scale = 1);
    ~ConcreteTexture() override;

    // Disposes the GPU texture and drops the restore function. Safe to call again.
    void dispose() override;

    // Uploads bitmap data; a bitmap of another size is copied into a transparent one of the texture's
    // size first (top-left). A power-of-two texture with mip-mapping gets every smaller level built.
    void uploadBitmapData(const platform::BitmapData& data);
    // Uploads ATF data (a power-of-two texture only). With `async` set the platform may finish later;
    // onReady is called with this texture once the GPU has the data.
    void uploadAtfData(const std::vector<uint8_t>& data, size_t offset = 0, bool async = false,
                       std::function<void(ConcreteTexture&)> onReady = nullptr);
    // Fills the texture with one colour (0xRRGGBB; premultiplied when the texture is). Throws
    // MissingContextError without a context.
    void clear(uint32_t color = 0, double alpha = 0.0);
    // Engine-internal: a new GPU texture of the same kind on the current context (after a loss).
    void createBase();

    bool optimizedForRenderTexture() const { return mOptimizedForRenderTexture; }
    // Null unless lost-context handling is on (Engine::handleLostContext) when it was set.
    const RestoreFunction& onRestore() const { return mOnRestore; }
    void setOnRestore(RestoreFunction value);
    // Whether the present GPU texture has received content (an upload or a clear).
    bool dataUploaded() const { return mDataUploaded; }

    double width() const override { return mWidth / mScale; }
    double height() const override { return mHeight / mScale; }
    double nativeWidth() const override { return mWidth; }
    double nativeHeight() const override { return mHeight; }
    double scale() const override { return mScale; }
    platform::TextureBase3D* base() const override { return mBase.get(); }
    ConcreteTexture* root() const override { return const_cast<ConcreteTexture*>(this); }
    const std::string& format() const override { return mFormat; }
    bool mipMapping() const override { return mMipMapping; }
    bool premultipliedAlpha() const override { return mPremultipliedAlpha; }

private:
    void onContextCreated();

    std::shared_ptr<platform::TextureBase3D> mBase;
    std::string mFormat;
    int mWidth;
    int mHeight;
    bool mMipMapping;
    bool mPremultipliedAlpha;
    bool mOptimizedForRenderTexture;
    double mScale;
    RestoreFunction mOnRestore;
    bool mDataUploaded = false;
};

} // namespace vantrel
