/*
 * Shows plain quads, rotated and half-transparent images cut from a small atlas, and an image of a
 * render texture. The constructor makes only the quads. The first ENTER_FRAME event builds
 * everything that needs a texture, and each such event, the first included, then redraws the
 * render texture.
 */
#include "app/TestQuadsScene.h"

#include <numbers>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "engine/geom/Rectangle.h"
#include "engine/textures/RenderTexture.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureAtlas.h"
#include "platform/BitmapData.h"

namespace vantrel {

TestQuadsScene::TestQuadsScene() {
    for (int i = 0; i < 3; ++i) {
        auto quad = std::make_shared<Quad>(QUAD_SIZE, QUAD_SIZE, QUAD_COLORS[i]);
        quad->setPosition(QUAD_X[i], QUAD_Y);
        addChild(quad);
    }
    addEventListener(Event::ENTER_FRAME, EventListener(this, &TestQuadsScene::onEnterFrame));
}

TestQuadsScene::~TestQuadsScene() = default;

// Textures need the GPU context, which exists by the first frame.
void TestQuadsScene::onEnterFrame(Event*) {
    if (!mBuilt) {
        // Set before the call, so build is entered only once and cannot add its images twice.
        mBuilt = true;
        build();
    }
    drawRenderTexture();
}

void TestQuadsScene::build() {
    const int r = ATLAS_REGION;
    // Two square regions side by side, yellow on the left and magenta on the right, matching the
    // regions named below.
    auto bitmap = std::make_shared<platform::BitmapData>(2 * r, r, true, 0);
    bitmap->fillRect({0, 0, r, r}, ATLAS_YELLOW);
    bitmap->fillRect({r, 0, r, r}, ATLAS_MAGENTA);
    mAtlas = std::make_shared<TextureAtlas>(Texture::fromBitmapData(bitmap, false));
    mAtlas->addRegion("yellow", Rectangle(0, 0, r, r));
    mAtlas->addRegion("magenta", Rectangle(r, 0, r, r));

    struct Placement {
        const char* region;
        double alpha, rotation;
    } const placements[] = {{"yellow", 1.0, 0.0},
                            {"magenta", 1.0, std::numbers::pi / 2},
                            {"yellow", 0.5, std::numbers::pi / 4},
                            {"magenta", 0.25, std::numbers::pi / 6},
                            {"yellow", 0.75, -std::numbers::pi / 3}};
    double x = IMAGE_X;
    for (const auto& p : placements) {
        auto image = std::make_shared<Image>(mAtlas->getTexture(p.region));
        image->alignPivot();
        image->setScale(IMAGE_SCALE);
        // The pivot is the image's centre, so half the scaled size is added: x and IMAGE_Y stay
        // the top left corner of the unrotated image, and the rotation turns it in place.
        image->setPosition(x + r * IMAGE_SCALE / 2, IMAGE_Y + r * IMAGE_SCALE / 2);
        image->setRotation(p.rotation);
        image->setAlpha(p.alpha);
        addChild(image);
        x += IMAGE_STEP;
    }

    mRenderTexture = std::make_shared<RenderTexture>(RT_SIZE, RT_SIZE);
    // These two quads are not children of the scene; they are only drawn into the render texture,
    // one filling each half.
    mRtTop = std::make_shared<Quad>(RT_SIZE, RT_SIZE / 2.0, RT_TOP);
    mRtBottom = std::make_shared<Quad>(RT_SIZE, RT_SIZE / 2.0, RT_BOTTOM);
    mRtBottom->setY(RT_SIZE / 2.0);
    auto shown = std::make_shared<Image>(mRenderTexture);
    shown->setPosition(RT_X, RT_Y);
    shown->setScale(RT_SCALE);
    addChild(shown);
}

void TestQuadsScene::drawRenderTexture() {
    if (!mRenderTexture) return;
    mRenderTexture->clear();
    mRenderTexture->drawBundled([this] {
        mRenderTexture->draw(mRtTop.get());
        mRenderTexture->draw(mRtBottom.get());
    });
}

void TestQuadsScene::onDispose() {
    // Stops the frame handler before the textures it draws with are disposed. Both may still be
    // null here if no frame came before.
    removeEventListener(Event::ENTER_FRAME, EventListener(this, &TestQuadsScene::onEnterFrame));
    if (mRenderTexture) mRenderTexture->dispose();
    if (mAtlas) mAtlas->dispose();
    Sprite::onDispose();
}

} // namespace vantrel
