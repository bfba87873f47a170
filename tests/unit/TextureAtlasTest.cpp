/*
 * Checks how an atlas turns XML descriptors and added regions into named sub-textures of one
 * sheet. Most tests give a sheet of known size and a parsed Descriptor to the atlas, then ask it
 * for regions, frames, textures or sorted names. Descriptor numbers are pixels while the answers
 * are points, so the sheet's scale matters. Elements that cannot be used are reported through the
 * log, so tests that expect messages create a LogCapture before the atlas. The number reader
 * parseFloat is tested alone at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/display/Image.h"
#include "engine/textures/SubTexture.h"
#include "engine/textures/TextureAtlas.h"
#include "engine/utils/VertexData.h"
#include "platform/Log.h"
#include "support/LogCapture.h"

using vantrel::testing::LogCapture;

using namespace vantrel;

namespace {

// A stand-in atlas texture of a given size in points and scale (no GPU).
class SheetTexture : public Texture {
public:
    SheetTexture(double w, double h, double scale = 1) : mW(w), mH(h), mScale(scale) {}
    double width() const override { return mW; }
    double height() const override { return mH; }
    double scale() const override { return mScale; }
    // Counts the calls and frees nothing, so a test can tell whether the sheet itself was disposed
    // or just a texture cut from it.
    void dispose() override { ++disposals; }
    int disposals = 0;

private:
    double mW, mH, mScale;
};

// Holds the parsed document for as long as the test needs it. The given elements are wrapped in a
// root element, so a test writes nothing but the children it cares about.
struct Descriptor {
    pugi::xml_document doc;
    explicit Descriptor(const std::string& subTextures) {
        const std::string text = "<TextureAtlas imagePath='sheet.png'>" + subTextures + "</TextureAtlas>";
        EXPECT_TRUE(doc.load_string(text.c_str()));
    }
};

} // namespace

TEST(TextureAtlas, RegionsAndFramesInPoints) {
    auto sheet = std::make_shared<SheetTexture>(128, 128, 2);
    Descriptor xml("<SubTexture name='a' x='0' y='0' width='32' height='16'/>"
                   "<SubTexture name='b' x='32' y='0' width='20' height='10' frameX='-4' frameY='-6' "
                   "frameWidth='80' frameHeight='40'/>");
    // At scale 2 each descriptor number is halved: 'a' of 32 x 16 pixels becomes 16 x 8 points,
    // and the frame of 'b' goes from (-4, -6, 80, 40) to (-2, -3, 40, 20).
    TextureAtlas atlas(sheet, xml.doc);
    EXPECT_EQ(*atlas.getRegion("a"), Rectangle(0, 0, 16, 8));
    EXPECT_EQ(atlas.getFrame("a"), nullptr);
    auto a = atlas.getTexture("a");
    EXPECT_EQ(a->width(), 16);
    EXPECT_EQ(a->height(), 8);
    EXPECT_EQ(*atlas.getFrame("b"), Rectangle(-2, -3, 40, 20));
    EXPECT_EQ(atlas.getTexture("nothing"), nullptr);
}

TEST(TextureAtlas, TrimmedPictureIsPlacedInsideItsFrame) {
    auto sheet = std::make_shared<SheetTexture>(100, 100);
    Descriptor xml("<SubTexture name='t' x='10' y='10' width='30' height='10' frameX='-2' frameY='-3' "
                   "frameWidth='40' frameHeight='20'/>");
    TextureAtlas atlas(sheet, xml.doc);
    auto texture = atlas.getTexture("t");
    auto image = std::make_shared<Image>(texture);
    // The bounds follow the 40 x 20 frame, not the 30 x 10 region, so trimming a picture does not
    // change the space it takes up in the layout.
    EXPECT_EQ(image->getBounds(image.get()), Rectangle(0, 0, 40, 20));
    VertexData out(4);
    image->copyVertexDataTo(out);
    Point p;
    EXPECT_EQ(out.getPosition(0, p), Point(2, 3));
    // A negative frame origin moves the picture inwards: the top left lands at (2, 3), and the
    // bottom right at 2 + 30 = 32 and 3 + 10 = 13.
    EXPECT_EQ(out.getPosition(3, p), Point(32, 13));
    EXPECT_EQ(out.getTexCoords(0, p), Point(0.1, 0.1));
}

// A zero frameWidth, or a missing frameHeight as in 'half', means no frame at all. The region
// itself stays usable at its own size.
TEST(TextureAtlas, FramesNeedAPositiveSize) {
    auto sheet = std::make_shared<SheetTexture>(64, 64);
    Descriptor xml("<SubTexture name='zero' x='0' y='0' width='8' height='8' frameX='0' frameY='0' "
                   "frameWidth='0' frameHeight='8'/>"
                   "<SubTexture name='half' x='0' y='0' width='8' height='8' frameX='0' frameY='0' frameWidth='8'/>");
    TextureAtlas atlas(sheet, xml.doc);
    EXPECT_EQ(atlas.getFrame("zero"), nullptr);
    EXPECT_EQ(atlas.getFrame("half"), nullptr);
    EXPECT_NE(atlas.getRegion("half"), nullptr);
}

TEST(TextureAtlas, EachLookUpMakesANewTextureSharingTheFrame) {
    auto sheet = std::make_shared<SheetTexture>(64, 64);
    Descriptor xml("<SubTexture name='a' x='0' y='0' width='8' height='8' frameX='-1' frameY='-1' "
                   "frameWidth='10' frameHeight='10'/>");
    TextureAtlas atlas(sheet, xml.doc);
    auto first = atlas.getTexture("a"), second = atlas.getTexture("a");
    EXPECT_NE(first, second);
    EXPECT_EQ(first->frameRect(), second->frameRect());
    EXPECT_EQ(dynamic_cast<SubTexture&>(*first).clipping(), dynamic_cast<SubTexture&>(*second).clipping());
    // A looked-up texture does not own the sheet, so disposing one leaves the sheet usable for the
    // others. Disposing the atlas is what disposes the sheet, here exactly once.
    first->dispose();
    EXPECT_EQ(sheet->disposals, 0);
    atlas.dispose();
    EXPECT_EQ(sheet->disposals, 1);
}

TEST(TextureAtlas, NamesSortWithoutRegardToCase) {
    auto sheet = std::make_shared<SheetTexture>(64, 64);
    TextureAtlas atlas(sheet);
    for (const char* name : {"walk_2", "walk_10", "Walk_1", "walkA", "walk_b", "xylo", "x"})
        atlas.addRegion(name, Rectangle(0, 0, 1, 1));
    // The order ignores case but the prefix match does not, so "Walk_1" is left out. Digits
    // compare as characters, which puts "walk_10" before "walk_2".
    EXPECT_EQ(atlas.getNames("walk_"), (std::vector<std::string>{"walk_10", "walk_2", "walk_b"}));
    // "walkA" comes last because it is ordered as "walka": '_' sorts before 'a', though it would
    // sort after a capital 'A'.
    EXPECT_EQ(atlas.getNames("w"), (std::vector<std::string>{"walk_10", "walk_2", "walk_b", "walkA"}));
    EXPECT_EQ(atlas.getNames().front(), "Walk_1");

    std::vector<std::string> result = {"b", "a"};
    // Matches are appended to what the vector already holds and the whole vector is then sorted,
    // so the earlier "b" and "a" change places too.
    atlas.getNames("x", result);
    EXPECT_EQ(result, (std::vector<std::string>{"a", "b", "x", "xylo"}));

    std::vector<std::shared_ptr<Texture>> textures;
    atlas.getTextures("walk_", textures);
    EXPECT_EQ(textures.size(), 3u);
    EXPECT_TRUE(atlas.getTextures("none").empty());
}

TEST(TextureAtlas, RemovingRegions) {
    auto sheet = std::make_shared<SheetTexture>(64, 64);
    TextureAtlas atlas(sheet);
    atlas.addRegion("a", Rectangle(0, 0, 4, 4), std::make_shared<Rectangle>(0, 0, 8, 8));
    // Removing an unknown name is harmless and leaves the other regions alone.
    atlas.removeRegion("missing");
    EXPECT_NE(atlas.getTexture("a"), nullptr);
    atlas.removeRegion("a");
    EXPECT_EQ(atlas.getTexture("a"), nullptr);
    EXPECT_EQ(atlas.getFrame("a"), nullptr);
}

TEST(TextureAtlas, OnlyDirectChildrenAreRead) {
    auto sheet = std::make_shared<SheetTexture>(64, 64);
    Descriptor xml("<Group><SubTexture name='deep' x='0' y='0' width='8' height='8'/></Group>"
                   "<Other name='other' x='0' y='0' width='8' height='8'/>"
                   "<SubTexture name='top' x='0' y='0' width='8' height='8'/>");
    // The atlas takes the root element as well as the document. 'deep' is missed because it sits
    // inside Group, and 'other' because of its element name.
    TextureAtlas atlas(sheet, xml.doc.document_element());
    EXPECT_EQ(atlas.getNames(), (std::vector<std::string>{"top"}));
}

TEST(TextureAtlas, MalformedElementsAreLoggedAndSkipped) {
    auto sheet = std::make_shared<SheetTexture>(64, 64);
    LogCapture log;
    // The four names that fail give one message each: no x, a word for x, a right edge at 60 + 8 =
    // 68 on a 64-pixel sheet, and a frame size without a frame position. The first 'fine' does
    // parse, as x = 15, and being replaced by the second adds no message.
    Descriptor xml("<SubTexture name='noX' y='0' width='8' height='8'/>"
                   "<SubTexture name='word' x='left' y='0' width='8' height='8'/>"
                   "<SubTexture name='outside' x='60' y='0' width='8' height='8'/>"
                   "<SubTexture name='frameless' x='0' y='0' width='8' height='8' frameWidth='10' frameHeight='10'/>"
                   "<SubTexture name='fine' x=' 1.5e1px' y='0' width='8' height='8'/>"
                   "<SubTexture name='fine' x='16' y='0' width='8' height='8'/>");
    TextureAtlas atlas(sheet, xml.doc);
    EXPECT_EQ(atlas.getNames(), (std::vector<std::string>{"fine"}));
    EXPECT_EQ(atlas.getRegion("fine")->x, 16); // the later element of a name wins
    ASSERT_EQ(log.lines.size(), 4u);
    EXPECT_EQ(log.lines[0], "[Engine] Texture atlas: SubTexture 'noX' skipped: its x, y, width or height is missing or "
                            "not a number");
    EXPECT_EQ(log.lines[2], "[Engine] Texture atlas: SubTexture 'outside' skipped: its region lies outside the texture");
}

// Exported atlases round their numbers: a region that overhangs an edge by a pixel at most is cut to
// the picture (and logged, naming the descriptor), one that overhangs more is skipped.
TEST(TextureAtlas, ARegionOverhangingByRoundingIsCutToThePicture) {
    auto sheet = std::make_shared<SheetTexture>(32, 32, 2); // 64 x 64 pixels
    LogCapture log;
    // On 64 pixels, 'right' ends at 65 and loses one pixel: 7 pixels, or 3.5 points. 'left' starts
    // at -1 and is cut to start at 0, also 7 wide. 'bottom' ends at 64.5 and keeps 4 rows, or 2
    // points. 'far' ends at 66, two pixels over, so it is skipped.
    Descriptor xml("<SubTexture name='right' x='57' y='0' width='8' height='8'/>"
                   "<SubTexture name='left' x='-1' y='8' width='8' height='8'/>"
                   "<SubTexture name='bottom' x='0' y='60' width='8' height='4.5'/>"
                   "<SubTexture name='far' x='58' y='0' width='8' height='8'/>");
    TextureAtlas atlas(sheet, xml.doc, "'media/sheet.xml'");
    EXPECT_EQ(atlas.getNames(), (std::vector<std::string>{"bottom", "left", "right"}));
    EXPECT_EQ(*atlas.getRegion("right"), Rectangle(28.5, 0, 3.5, 4));
    EXPECT_EQ(*atlas.getRegion("left"), Rectangle(0, 4, 3.5, 4));
    EXPECT_EQ(*atlas.getRegion("bottom"), Rectangle(0, 30, 4, 2));
    EXPECT_EQ(atlas.getTexture("right")->width(), 3.5);
    ASSERT_EQ(log.lines.size(), 4u);
    EXPECT_EQ(log.lines[0], "[Engine] Texture atlas 'media/sheet.xml': SubTexture 'right' overhangs the texture by "
                            "up to a pixel: cut to its edge");
    EXPECT_EQ(log.lines[3], "[Engine] Texture atlas 'media/sheet.xml': SubTexture 'far' skipped: its region lies "
                            "outside the texture");
}

TEST(TextureAtlas, ParseFloatReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"12", 12},   {"  -3.5", -3.5}, {"1e3", 1000}, {"2.5e-1x", 0.25}, {".5", 0.5},
                 {"7.", 7},    {"+4", 4},        {"12px", 12},  {"3e", 3},         {"Infinity", INFINITY},
                 {"-0", -0.0}, {"1e400", INFINITY}};
    // Reading stops at the first character that cannot continue the number, so the "e" of "3e" is
    // dropped, and 1e400 overflows to infinity. The comparison treats -0.0 and 0 as equal, so the
    // sign of zero is not checked.
    for (const auto& c : cases) EXPECT_EQ(TextureAtlas::parseFloat(c.text), c.value) << c.text;
    for (const char* text : {"", "abc", "-", ".", "e5", "0x", "nan"}) {
        // "0x" is not read as hexadecimal: the leading 0 is a whole number and reading stops at
        // the x. The other texts have no leading number and give NaN.
        if (std::string(text) == "0x") {
            EXPECT_EQ(TextureAtlas::parseFloat(text), 0) << text;
            continue;
        }
        EXPECT_TRUE(std::isnan(TextureAtlas::parseFloat(text))) << text;
    }
}
