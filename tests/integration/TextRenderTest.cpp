// Text fields drawn on a real OpenGL ES 2 context: the game's four built-in bitmap fonts and the
// engine's "mini" font, read back as pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessGl.h"
#include "engine/core/Engine.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/EmbeddedFontLoader.h"
#include "engine/text/TextField.h"
#include "platform/BitmapData.h"

using namespace vantrel;
using namespace vantrel::platform::testing;

TEST(TextRender, EachBuiltInFontDrawsGlyphsInsideItsFieldAndNothingOutside) {
    auto host = makeHeadlessHost(800, 512);
    ASSERT_TRUE(host->hasGl()) << host->glError();
    Engine engine(RootClass::of<Sprite>("Sprite"), &host->platform().stage());
    host->runFrame();
    ASSERT_NE(Engine::context(), nullptr);
    auto root = std::dynamic_pointer_cast<Sprite>(engine.root());
    engine.stage().setColor(0x000000);

    // Registered as the game does: under the face name each descriptor declares.
    std::vector<std::string> names;
    for (const auto& file : EmbeddedFontLoader::fontFiles()) {
        auto font = EmbeddedFontLoader::createFont(file);
        ASSERT_NE(font, nullptr) << file;
        names.push_back(TextField::registerBitmapFont(font));
    }
    ASSERT_EQ(names, (std::vector<std::string>{"Arial2", "digital", "Terminal", "Fake Receipt"}));
    names.push_back("mini");

    struct Box {
        std::shared_ptr<TextField> field;
        int x, y, w, h;
    };
    std::vector<Box> boxes;
    const uint32_t colour = 0xFFFF00;
    for (size_t i = 0; i < names.size(); ++i) {
        const int x = 20 + int(i % 2) * 400, y = 20 + int(i / 2) * 160, w = 360, h = 120;
        // Lower case as the game asks for some fonts: names match in any case.
        auto field = std::make_shared<TextField>(w, h, "Vantrel 0123 Lab: AaBb", i == 1 ? "DIGITAL" : names[i],
                                                 names[i] == "mini" ? -2 : 30, colour);
        field->setPosition(x, y);
        root->addChild(field);
        ASSERT_FALSE(field->isRenderedText()) << names[i];
        boxes.push_back({field, x, y, w, h});
    }

    auto picture = engine.stage().drawToBitmapData();
    if (const char* out = std::getenv("VANTREL_TEXT_SCREENSHOT")) picture->savePng(out);
    std::vector<int> inside(boxes.size(), 0);
    int outside = 0;
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x) {
            const uint32_t p = picture->getPixel32(x, y) & 0xFFFFFF;
            if (p == 0) continue;
            bool found = false;
            for (size_t i = 0; i < boxes.size(); ++i) {
                const Box& b = boxes[i];
                if (x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h) {
                    // Yellow glyph pixels (their edges blend with the black).
                    EXPECT_EQ(p & 0xFF, 0u) << names[i] << " at " << x << "," << y;
                    inside[i] += (p >> 16) > 0x80;
                    found = true;
                }
            }
            outside += !found;
        }
    for (size_t i = 0; i < boxes.size(); ++i) EXPECT_GT(inside[i], 100) << names[i];
    EXPECT_EQ(outside, 0);
}
