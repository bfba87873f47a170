#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/Texture.h"
#include "engine/utils/AssetManager.h"
#include "platform/fake/FakeHost.h"
#include "screens/common/ScreenParts.h"
#include "support/EachRow.h"
#include "support/LogCapture.h"

using namespace vantrel;
using vantrel::testing::LogCapture;
using vantrel::testing::eachRow;

// A missing picture is one transparent pixel whatever the screen's scale: on a screen 200 pixels
// wide a point of the 800-point stage is a quarter of a pixel.
TEST(ScreenParts, AMissingPictureIsOnePixelOnAnyScreen) {
    eachRow({200, 640, 800, 1600}, [&](int width) {
        SCOPED_TRACE(width);
        // Keeps the stage's 800 to 512 proportions: 200 gives 128, and 640 gives 409 because
        // integer division drops the fraction.
        const int height = width * 512 / 800;
        platform::FakeHost host(width, height);
        Engine engine(RootClass::of<Sprite>("Sprite"), &host.stage(), std::make_shared<Rectangle>(0, 0, width, height));
        engine.stage().setStageWidth(800);
        engine.stage().setStageHeight(512);
        engine.start();
        host.grantContext();
        ASSERT_DOUBLE_EQ(Engine::contentScaleFactor(), width / 800.0);
        AssetManager assets(1, false);
        // Has to exist before the lookup, or the message about the missing texture would go
        // uncaptured.
        LogCapture log;
        std::shared_ptr<Image> picture;
        // Fatal on a throw, because the picture would stay null and the next lines dereference it.
        ASSERT_NO_THROW(picture = pictureOf(assets, "nothing"));
        EXPECT_EQ(picture->texture()->root()->nativeWidth(), 1);
        EXPECT_DOUBLE_EQ(picture->width(), 1);
        EXPECT_TRUE(log.mentions("No texture 'nothing'"));
    });
}
