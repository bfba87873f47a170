#pragma once
#include <cstdint>
#include <memory>

#include "engine/display/Sprite.h"

namespace vantrel {

class Event;
class Image;
class Quad;
class RenderTexture;
class TextureAtlas;

// Test-only scene of the program (`--scene test-quads`), for end-to-end runs of the drawing path:
// coloured quads, images cut from an atlas made at run time (at several alphas and rotations) and a
// render texture drawn into every frame and shown by an image. Not part of the game.
class TestQuadsScene : public Sprite {
public:
    static constexpr const char* NAME = "test-quads";
    // Three opaque quads in a row, in stage points.
    static constexpr double QUAD_Y = 20, QUAD_SIZE = 100;
    static constexpr double QUAD_X[3] = {20, 140, 260};
    static constexpr uint32_t QUAD_COLORS[3] = {0xFF0000, 0x00FF00, 0x0000FF};
    // The atlas' regions: one yellow square, one magenta square, each ATLAS_REGION points wide.
    static constexpr int ATLAS_REGION = 32;
    static constexpr uint32_t ATLAS_YELLOW = 0xFFFFFF00, ATLAS_MAGENTA = 0xFFFF00FF;
    // Atlas images: the first one plain and opaque at (IMAGE_X, IMAGE_Y), scaled by IMAGE_SCALE; the
    // others to its right at lower alphas and turned.
    static constexpr double IMAGE_X = 20, IMAGE_Y = 180, IMAGE_SCALE = 2, IMAGE_STEP = 100;
    // The render texture: RT_SIZE points square, its top half RT_TOP, its bottom half RT_BOTTOM,
    // shown at (RT_X, RT_Y) scaled by RT_SCALE.
    static constexpr int RT_SIZE = 64;
    static constexpr uint32_t RT_TOP = 0xFF8000, RT_BOTTOM = 0x00FFFF;
    static constexpr double RT_X = 420, RT_Y = 20, RT_SCALE = 2;

    TestQuadsScene();
    ~TestQuadsScene() override;

protected:
    void onDispose() override;

private:
    void onEnterFrame(Event* event);
    void build();
    void drawRenderTexture();

    std::shared_ptr<TextureAtlas> mAtlas;
    std::shared_ptr<RenderTexture> mRenderTexture;
    std::shared_ptr<Quad> mRtTop, mRtBottom;
    bool mBuilt = false;
};

} // namespace vantrel
