#pragma once

namespace vantrel::platform {
class TextureBase3D;
}

namespace vantrel {

// What the render support needs of a render target (a texture drawn into): its GPU texture and the
// pixel size of its root texture. The texture family implements it (a render texture sets itself as
// the support's target while it draws).
class RenderTarget {
public:
    virtual ~RenderTarget() = default;
    // The GPU texture to draw into (the texture's `base`).
    virtual platform::TextureBase3D* renderTargetBase() const = 0;
    // The root texture's nativeWidth and nativeHeight, in pixels.
    virtual double renderTargetNativeWidth() const = 0;
    virtual double renderTargetNativeHeight() const = 0;
};

} // namespace vantrel
