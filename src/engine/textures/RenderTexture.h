#pragma once
#include <functional>
#include <memory>

#include "engine/geom/Matrix.h"
#include "engine/textures/SubTexture.h"

namespace vantrel {

class DisplayObject;
class Image;

class RenderSupport;

// A texture whose content is drawn at run time: display objects are rendered into it on the GPU.
// A persistent render texture keeps what was drawn before: it alternates between two equal textures
// and, at the start of each pass, copies the previous content into the one being drawn (one textured
// quad, nearest sampling). What is shown (base, root) is always the texture of the latest pass.
class RenderTexture : public SubTexture {
public:
    // Both textures have premultiplied alpha.
    static constexpr bool PMA = true;

    // width and height in points; a scale of 0 or less means the engine's content scale factor.
    RenderTexture(int width, int height, bool persistent = true, double scale = -1);
    ~RenderTexture() override;

    void dispose() override;
    platform::TextureBase3D* base() const override;
    ConcreteTexture* root() const override;

    // Renders one object into the texture, placed by its own transformation or, when given, by the
    // matrix alone; alpha multiplies its alpha. Inside drawBundled it joins that pass, otherwise it is a
    // pass of its own. A null object does nothing. Throws MissingContextError without a context.
    void draw(DisplayObject* object, const Matrix* matrix = nullptr, double alpha = 1.0, int antiAliasing = 0);
    // Runs the block inside one pass, so that its draw calls share the pass and its batches. An error
    // thrown by the block closes the pass and then reaches the caller.
    void drawBundled(const std::function<void()>& drawingBlock, int antiAliasing = 0);
    // Makes the active texture transparent. Throws MissingContextError without a context.
    void clear();
    bool isPersistent() const { return mBufferTexture != nullptr; }

private:
    void beginPass();
    void endPass();
    void renderObject(DisplayObject& object, const Matrix* matrix, double alpha);

    std::shared_ptr<Texture> mActiveTexture;
    std::shared_ptr<Texture> mBufferTexture;
    std::shared_ptr<Image> mHelperImage;
    bool mDrawing = false;
    bool mBufferReady = false;
    std::unique_ptr<RenderSupport> mSupport;
};

} // namespace vantrel
