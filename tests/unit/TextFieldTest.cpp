/*
 * Checks text fields in their two forms: composed as a quad batch from a registered bitmap font,
 * or rendered with a system font into a texture that an image shows. Setting the font name picks
 * the form; most setters only mark the field dirty, and redraw or a read of the text bounds then
 * rebuilds the content. Bitmap fonts live in a registry in the engine's context data, so a
 * composed field needs its font there whenever it is rebuilt. Textures belong to a fake GPU, which
 * lets the tests read back pixels, count disposals and lose the context.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FontTestSupport.h"
#include "GpuTestSupport.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/QuadBatch.h"
#include "engine/errors/Errors.h"
#include "engine/text/TextField.h"
#include "engine/text/TextFieldAutoSize.h"
#include "engine/textures/ConcreteTexture.h"
#include "platform/NativeDisplay.h"

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Registers a bitmap font under its own name, "Fixture", and keeps hold of its texture so that
// tests can see when it is disposed.
class TextFieldTest : public GpuTest {
protected:
    void SetUp() override {
        // Has to come first, because the font goes into a registry kept in the engine's context
        // data.
        GpuTest::SetUp();
        font = makeFont(fixtureFontXml(), 1, &fontTexture);
        TextField::registerBitmapFont(font);
    }
    // The default font name gives a composed field. A name that is not registered, such as
    // "Verdana", gives a rendered one.
    std::shared_ptr<TextField> field(const std::string& text, const std::string& fontName = "Fixture",
                                     int width = 100, int height = 40, double fontSize = -1) {
        auto f = std::make_shared<TextField>(width, height, text, fontName, fontSize, 0x336699);
        root->addChild(f);
        return f;
    }
    std::shared_ptr<BitmapFont> font;
    std::shared_ptr<StandInTexture> fontTexture;
};

using TextFieldLossTest = GpuLossTest;

double quadHeight(const QuadBatch& batch, int quad) { return batch.getQuadBounds(quad).height; }

} // namespace

TEST_F(TextFieldTest, FontsAreFoundByNameInAnyCaseInTheSurfacesRegistry) {
    EXPECT_EQ(TextField::registerBitmapFont(font, std::string("Arial2")), "Arial2");
    for (const char* name : {"Arial2", "arial2", "ARIAL2", "aRiAl2"}) EXPECT_EQ(TextField::getBitmapFont(name), font) << name;
    EXPECT_EQ(TextField::getBitmapFont("fixture"), font); // registered under its own name in SetUp
    EXPECT_TRUE(engine->contextData().count(TextField::BITMAP_FONT_DATA_NAME));

    // Passing false removes the name but keeps the font's texture; the default, used for "FIXTURE"
    // below, disposes it. Removing one name leaves the font reachable under its other one.
    TextField::unregisterBitmapFont("ARIAL2", false);
    EXPECT_EQ(TextField::getBitmapFont("Arial2"), nullptr);
    EXPECT_EQ(fontTexture->disposals, 0);
    TextField::unregisterBitmapFont("FIXTURE");
    EXPECT_EQ(TextField::getBitmapFont("Fixture"), nullptr);
    EXPECT_EQ(fontTexture->disposals, 1);
    TextField::unregisterBitmapFont("nothing there"); // no effect
}

TEST_F(TextFieldTest, TheChoiceBetweenComposedAndRenderedTextIsMadeWhenTheNameIsSet) {
    // "Late" is not registered yet, so the field settles on rendered text and keeps to it even
    // after the font arrives.
    auto early = field("abc", "Late");
    EXPECT_TRUE(early->isRenderedText());
    TextField::registerBitmapFont(font, std::string("Late"));
    early->redraw();
    EXPECT_NE(early->image(), nullptr);
    EXPECT_EQ(early->quadBatch(), nullptr);

    // The detour through another name makes sure that the next call is a real change, which looks
    // the name up in the registry again.
    early->setFontName("Other");
    early->setFontName("late");
    EXPECT_FALSE(early->isRenderedText());
    early->redraw();
    EXPECT_EQ(early->image(), nullptr); // the rendered content went with the switch
    ASSERT_NE(early->quadBatch(), nullptr);
    EXPECT_EQ(early->quadBatch()->numQuads(), 3);

    // Unregistering does not switch back: the next rebuild fails and the field stays dirty.
    TextField::unregisterBitmapFont("Late", false);
    // The new text marks the field dirty, so that redraw has to look for the font.
    early->setText("abcd");
    try {
        early->redraw();
        FAIL() << "a composed field drew without its font";
    } catch (const Error& e) {
        // The message shows the name as it was last set on the field, in lower case.
        EXPECT_STREQ(e.what(), "Bitmap font not registered: late");
    }
    EXPECT_TRUE(early->requiresRedraw());
}

TEST_F(TextFieldTest, MiniIsRegisteredOnFirstUseOnceAndDrawsAtEightPoints) {
    // Looking the name up does not register the font; using it in a field does.
    EXPECT_EQ(TextField::getBitmapFont("mini"), nullptr);
    auto stats = field("FPS: 0.0", "mini", 48, 25, -1);
    auto mini = TextField::getBitmapFont("mini");
    ASSERT_NE(mini, nullptr);
    // A second field must find the font already registered. If it registered a new one, the
    // pointer compared below would change.
    field("MEM", "mini");
    EXPECT_EQ(TextField::getBitmapFont("mini"), mini);
    // Left and top alignment keep centring offsets out of the glyph positions checked below.
    stats->setHAlign("left");
    stats->setVAlign("top");
    stats->redraw();
    const QuadBatch& batch = *stats->quadBatch();
    ASSERT_EQ(batch.numQuads(), 7); // the space has no picture
    EXPECT_EQ(quadHeight(batch, 0), 5);    // "F": a capital is 5 pixels high at scale 1
    EXPECT_EQ(batch.getQuadBounds(0).y, 2); // and stands 2 below the line's top
}

TEST_F(TextFieldTest, ComposedAutoSizeFollowsTheGlyphs) {
    // Size 10 = scale 1: "abc def ghi" ends with "i" at 54..59.
    auto f = field("abc def ghi", "Fixture", 20, 40, 10);
    f->setAutoSize(TextFieldAutoSize::HORIZONTAL);
    EXPECT_EQ(f->width(), 59);   // the hit area's width is the glyphs' right edge: no wrapping
    EXPECT_EQ(f->height(), 40);
    // A line is 10 high and its glyphs begin 1 below its top, so y is (40 - 10) / 2 + 1 = 16.
    EXPECT_EQ(f->textBounds(), Rectangle(0, 16, 59, 8)); // still centred vertically

    // Horizontal auto size had widened the field to 59. At 20 each of the three words takes its
    // own line, and the last begins at 2 * 10 + 1 = 21.
    f->setWidth(20);
    f->setAutoSize(TextFieldAutoSize::VERTICAL);
    EXPECT_EQ(f->width(), 20);
    EXPECT_EQ(f->height(), 29); // three lines, the last glyph's bottom at 21 + 8
    f->setAutoSize(TextFieldAutoSize::BOTH_DIRECTIONS);
    f->setText("ab");
    // In its own space the field is as large as its hit area: 11 to the right edge of "b" and 1 +
    // 8 = 9 to the bottom of the glyphs.
    EXPECT_EQ(f->getBounds(f.get()), Rectangle(0, 0, 11, 9));

    // With "none" the size stays and the bounds come from the batch on demand.
    f->setAutoSize(TextFieldAutoSize::NONE);
    f->setWidth(50);
    f->setHeight(30);
    EXPECT_EQ(f->textBounds(), Rectangle(19, 11, 11, 8)); // centred: offsets 19 and 10 units
    EXPECT_EQ(f->width(), 50);
}

TEST_F(TextFieldTest, RenderedTextSizesAndPlacesItsBitmap) {
    auto f = field("Hello there", "Verdana", 200, 50, 12);
    // Margins and bitmap sizes are whole back-buffer pixels, so they are divided by this scale to
    // compare them with the field's own units.
    const double scale = Engine::contentScaleFactor();
    f->setHAlign("left");
    f->setVAlign("top");
    Rectangle bounds = f->textBounds();
    EXPECT_DOUBLE_EQ(bounds.x, 2 / scale);
    EXPECT_DOUBLE_EQ(bounds.y, 2 / scale);
    EXPECT_GT(bounds.width, 40);
    EXPECT_GT(bounds.height, 10);
    ASSERT_NE(f->image(), nullptr);
    EXPECT_EQ(f->image()->texture()->width(), 200);

    // The text was drawn into the texture in the field's colour (premultiplied by coverage).
    auto* base = fakeBase(*f->image()->texture());
    ASSERT_NE(base, nullptr);
    int ink = 0;
    const auto& level = base->levels.at(0);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 200; ++x) {
            const uint32_t p = level.getPixel32(x, y), a = p >> 24;
            // Faint edge pixels are left out. At alpha 0x80 the red channel should read 0x33 * 128
            // / 255 = 25.6.
            if (a < 0x80) continue;
            ++ink;
            EXPECT_NEAR(double((p >> 16) & 0xFF), 0x33 * a / 255.0, 1.5);
            EXPECT_NEAR(double(p & 0xFF), 0x99 * a / 255.0, 1.5);
        }
    EXPECT_GT(ink, 30);

    f->setVAlign("bottom");
    bounds = f->textBounds();
    EXPECT_NEAR(bounds.y + bounds.height, 50 - 2 / scale, 1e-9);

    // Auto size: ceil(text size + 5) wide, ceil(text size + 4) high, in back-buffer pixels.
    f->setAutoSize(TextFieldAutoSize::BOTH_DIRECTIONS);
    bounds = f->textBounds();
    // For example, at scale 2 a text 60.2 wide is 120.4 pixels; ceil(125.4) is 126 pixels, which
    // makes the field 63 wide.
    EXPECT_DOUBLE_EQ(f->width(), std::ceil(bounds.width * scale + 5) / scale);
    EXPECT_DOUBLE_EQ(f->height(), std::ceil(bounds.height * scale + 4) / scale);

    // Without auto size the hit area is the bitmap's size: whole back-buffer pixels.
    f->setAutoSize(TextFieldAutoSize::NONE);
    f->setWidth(120.7);
    f->setHeight(30.2);
    f->redraw();
    // At scale 2, 120.7 is 241.4 pixels, cut to 241, so the width reads 120.5 after the rebuild.
    EXPECT_DOUBLE_EQ(f->width(), std::trunc(120.7 * scale) / scale);
    EXPECT_DOUBLE_EQ(f->height(), std::trunc(30.2 * scale) / scale);
}

TEST_F(TextFieldTest, AutoScaleShrinksRenderedTextUntilItFits) {
    auto big = field("A rather long line of text", "Verdana", 80, 20, 30);
    big->setAutoScale(true);
    const Rectangle fitted = big->textBounds();
    // The text has to fit between the margins, 2 on each side, and not just inside the field.
    EXPECT_LE(fitted.width, 80 - 4);
    EXPECT_LE(fitted.height, 20 - 4);
    big->setAutoScale(false);
    // Turning auto scale off brings the larger text back, so the shrinking did not replace the
    // font size that was set.
    EXPECT_GT(big->textBounds().height, fitted.height);
}

TEST_F(TextFieldTest, TheBorderLiesInsideTheHitAreaInTheTextColour) {
    auto f = field("ab");
    f->setBorder(true);
    auto border = f->borderSprite();
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(f->getChildIndex(border), 1);
    ASSERT_EQ(border->numChildren(), 4);
    // Top, right, bottom and left. The lines are 1 thick and lie inside a field of 100 by 40, so
    // the right one starts at 99 and the bottom one at 39.
    struct Side {
        double x, y, w, h;
    } sides[] = {{0, 0, 100, 1}, {99, 0, 1, 40}, {0, 39, 100, 1}, {0, 0, 1, 40}};
    for (int i = 0; i < 4; ++i) {
        auto q = std::static_pointer_cast<Quad>(border->getChildAt(i));
        EXPECT_EQ(q->bounds(), Rectangle(sides[i].x, sides[i].y, sides[i].w, sides[i].h)) << "side " << i;
        EXPECT_EQ(q->color(), 0x336699u);
    }
    // Children: the hit area, the border, then the content created later.
    f->redraw();
    EXPECT_EQ(f->getChildIndex(f->quadBatch()), 2);

    f->setColor(0xFF0000);
    f->setWidth(60);
    EXPECT_EQ(std::static_pointer_cast<Quad>(border->getChildAt(0))->color(), 0x336699u); // until the rebuild
    f->redraw();
    EXPECT_EQ(std::static_pointer_cast<Quad>(border->getChildAt(0))->color(), 0xFF0000u);
    // The right line follows the new width at the rebuild: 60 - 1 = 59.
    EXPECT_EQ(border->getChildAt(1)->x(), 59);

    f->setBorder(false);
    EXPECT_EQ(f->borderSprite(), nullptr);
    // The local pointer keeps the sprite alive after the field has dropped it, so its state can
    // still be read.
    EXPECT_TRUE(border->isDisposed());
    // The hit area and the quad batch remain.
    EXPECT_EQ(f->numChildren(), 2);
}

TEST_F(TextFieldTest, OnlyRealChangesMarkTheFieldDirtyButSizeAlwaysDoes) {
    auto f = field("", "Fixture");
    EXPECT_EQ(f->text(), "");
    f->redraw();
    // Empty text still gets a batch, only one without quads.
    EXPECT_EQ(f->quadBatch()->numQuads(), 0);

    // The rows run in order on one field and their changes add up. Those that set an unchanged
    // value come before the ones that alter it, so they still meet the values the field was
    // created with.
    struct Change {
        const char* name;
        std::function<void()> apply;
        bool dirty;
    } changes[] = {
        {"same text", [&] { f->setText(""); }, false},
        {"same size", [&] { f->setFontSize(-1); }, false},
        {"same colour", [&] { f->setColor(0x336699); }, false},
        {"same alignment", [&] { f->setHAlign("center"); }, false},
        {"same auto size", [&] { f->setAutoSize("none"); }, false},
        {"same name", [&] { f->setFontName("Fixture"); }, false},
        {"border", [&] { f->setBorder(true); }, false},
        {"batchable", [&] { f->setBatchable(true); }, false},
        {"same width", [&] { f->setWidth(100); }, true},
        {"same height", [&] { f->setHeight(40); }, true},
        {"text", [&] { f->setText("x"); }, true},
        {"bold (invisible on bitmap fonts)", [&] { f->setBold(true); }, true},
        {"italic", [&] { f->setItalic(true); }, true},
        {"underline", [&] { f->setUnderline(true); }, true},
        {"kerning", [&] { f->setKerning(false); }, true},
        {"auto scale", [&] { f->setAutoScale(true); }, true},
        {"vertical alignment", [&] { f->setVAlign("top"); }, true},
    };
    for (const auto& c : changes) {
        // Clears the flag left by the row before, so the check speaks for this change alone.
        f->redraw();
        c.apply();
        EXPECT_EQ(f->requiresRedraw(), c.dirty) << c.name;
    }
}

TEST_F(TextFieldTest, PropertiesRefuseWhatTheyCannotTake) {
    auto f = field("ab");
    struct Case {
        std::function<void()> apply;
        std::string message;
    } cases[] = {
        {[&] { f->setHAlign("middle"); }, "Invalid horizontal align: middle"},
        {[&] { f->setVAlign("centre"); }, "Invalid vertical align: centre"},
    };
    for (const auto& c : cases) {
        try {
            c.apply();
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << c.message;
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
    // A refused value leaves the earlier alignment in place.
    EXPECT_EQ(f->hAlign(), "center");
    EXPECT_EQ(f->vAlign(), "center");
    try {
        // Plain numbers serve as filters here, because the refusal depends on the kind of font and
        // not on what the list holds.
        f->setNativeFilters({std::any(1)});
        ADD_FAILURE() << "filters on a bitmap font";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "The TextField.nativeFilters property cannot be used on Bitmap fonts.");
    }
    auto rendered = field("ab", "Verdana");
    // Clears the flag first, so that the dirty state below can only come from setting the filters.
    rendered->redraw();
    rendered->setNativeFilters({std::any(1), std::any(2)});
    EXPECT_EQ(rendered->nativeFilters().size(), 2u);
    EXPECT_TRUE(rendered->requiresRedraw());
}

TEST_F(TextFieldTest, TextBoundsAreACopyAndBatchableReachesTheBatchAtOnce) {
    auto f = field("ab");
    // The field has to remember the setting and pass it on when the batch is created.
    f->setBatchable(true); // before the batch exists
    // Reading the bounds of a dirty field builds its content, so no redraw is needed before the
    // batch is checked.
    Rectangle bounds = f->textBounds();
    ASSERT_NE(f->quadBatch(), nullptr);
    EXPECT_TRUE(f->quadBatch()->batchable());
    // Only the caller's rectangle moves; the field must still report its own bounds.
    bounds.x += 100;
    EXPECT_NE(f->textBounds(), bounds);
    f->setBatchable(false);
    EXPECT_FALSE(f->quadBatch()->batchable());
    // The setting goes straight to the existing batch and costs no rebuild.
    EXPECT_FALSE(f->requiresRedraw());
}

TEST_F(TextFieldTest, FlatteningAnAncestorRedrawsAndDisposingFreesTheContent) {
    auto holder = std::make_shared<Sprite>();
    root->addChild(holder);
    auto f = std::make_shared<TextField>(100, 40, "ab", "Fixture");
    holder->addChild(f);
    EXPECT_TRUE(f->requiresRedraw());
    // Flattening captures the children's geometry, so a dirty field has to be rebuilt first or its
    // old content would be frozen in.
    holder->flatten();
    EXPECT_FALSE(f->requiresRedraw());

    auto rendered = field("ab", "Verdana");
    rendered->redraw();
    // Held here so that the texture underneath can still be asked about its state once the field
    // has let go of it.
    auto texture = rendered->image()->texture();
    auto* base = fakeBase(*texture);
    ASSERT_NE(base, nullptr);
    rendered->dispose();
    EXPECT_TRUE(base->disposed());
    // Fetched before the field is disposed, for the same reason as the texture above.
    auto batch = f->quadBatch();
    f->dispose();
    EXPECT_TRUE(batch->isDisposed());
}

TEST_F(TextFieldLossTest, RenderedTextIsDrawnAgainOnANewContext) {
    // Built by hand, since this fixture has neither the field helper nor the registered bitmap
    // font; a system font needs no registration.
    auto f = std::make_shared<TextField>(120, 30, "Again", "Verdana", 14, 0xFFFFFF);
    root->addChild(f);
    f->redraw();
    auto texture = f->image()->texture();
    f->setText("Changed");       // the restore draws the field as it is then
    host->loseContext();
    host->grantContext();
    // Looked up only after the new context is there, through the same texture object the field had
    // before the loss.
    auto* base = fakeBase(*texture);
    ASSERT_NE(base, nullptr);
    ASSERT_FALSE(base->levels.empty());
    int ink = 0;
    // Counts every pixel with any alpha. A texture that was created again but not drawn into would
    // have none.
    for (uint32_t p : base->levels.at(0).pixels()) ink += (p >> 24) != 0;
    EXPECT_GT(ink, 30);
}
