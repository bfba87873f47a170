#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GpuTestSupport.h"
#include "engine/errors/Errors.h"
#include "engine/textures/AtfData.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/SubTexture.h"
#include "engine/textures/TextureSmoothing.h"
#include "engine/utils/VertexData.h"
#include "platform/BitmapData.h"
#include "platform/Context3DChecks.h"
#include "platform/fake/FakeRectangleTexture3D.h"
#include "support/EachRow.h"

using namespace vantrel;
using namespace vantrel::test;
using platform::BitmapData;
using vantrel::testing::eachRow;

namespace {

// A stand-in root texture of a given size in points (no GPU).
class PlainTexture : public Texture {
public:
    PlainTexture(double w, double h) : mW(w), mH(h) {}
    double width() const override { return mW; }
    double height() const override { return mH; }
    // Puts a frame straight into the base class, so frame handling can be tested without a
    // SubTexture.
    void setFrame(std::shared_ptr<Rectangle> frame) { mFrame = std::move(frame); }

private:
    double mW, mH;
};

// Wraps the bytes in the shared, read-only form that AtfData and fromAtfData take.
std::shared_ptr<const std::vector<uint8_t>> bytes(std::vector<uint8_t> v) {
    return std::make_shared<const std::vector<uint8_t>>(std::move(v));
}

// An ATF header: short or long form, with the format code and size exponents.
std::vector<uint8_t> atfHeader(bool longForm, uint8_t format, uint8_t log2w, uint8_t log2h, uint8_t count) {
    std::vector<uint8_t> v = {'A', 'T', 'F', 0, 0, 0};
    if (longForm) {
        v.resize(12);
        // A 255 at index 6, where the short form has its format code, marks the long form. The
        // format then follows at index 12, after the resized part.
        v[6] = 255;
    }
    // The two zeros pad the end, so the header does not stop right at the count. Their casts keep
    // the list to one element type, which the range-for needs to deduce it.
    for (uint8_t b : {format, log2w, log2h, count, uint8_t(0), uint8_t(0)}) v.push_back(b);
    return v;
}

} // namespace

// ---- pure texture logic (no GPU) ------------------------------------------------------------

TEST(TextureSmoothing, NamesAreCaseSensitive) {
    EXPECT_TRUE(TextureSmoothing::isValid("none"));
    EXPECT_TRUE(TextureSmoothing::isValid("bilinear"));
    EXPECT_TRUE(TextureSmoothing::isValid("trilinear"));
    EXPECT_FALSE(TextureSmoothing::isValid("Bilinear"));
    EXPECT_FALSE(TextureSmoothing::isValid(""));
}

TEST(SubTexture, ClippingComposesThroughAncestors) {
    auto root = std::make_shared<PlainTexture>(128, 64);
    // A null region stands for the whole parent, which gives the clipping (0, 0, 1, 1).
    auto whole = std::make_shared<SubTexture>(root, nullptr);
    EXPECT_EQ(whole->clipping(), Rectangle(0, 0, 1, 1));
    EXPECT_EQ(whole->width(), 128);

    auto region = std::make_shared<SubTexture>(root, Rectangle(32, 16, 64, 32));
    // Clipping is the region as a fraction of the parent: 32 / 128, 16 / 64, 64 / 128 and 32 / 64.
    EXPECT_EQ(region->clipping(), Rectangle(0.25, 0.25, 0.5, 0.5));
    auto nested = std::make_shared<SubTexture>(region, Rectangle(0, 0, 32, 16));
    // The nested region is half of its parent each way, so on the root its size is 0.5 * 0.5 =
    // 0.25, at the parent's own origin of 0.25.
    EXPECT_EQ(nested->rootClipping(), Rectangle(0.25, 0.25, 0.25, 0.25));
    EXPECT_EQ(nested->width(), 32);
    EXPECT_EQ(nested->height(), 16);

    VertexData quad(4);
    quad.setTexCoords(3, 1, 1);
    // Coordinates go straight to the root's space: corner 3 at (1, 1) becomes 0.25 + 1 * 0.25 =
    // 0.5. Corner 0 was left at (0, 0) and lands on the clipping's origin.
    nested->adjustVertexData(quad, 0, 4);
    Point p;
    EXPECT_EQ(quad.getTexCoords(0, p), Point(0.25, 0.25));
    EXPECT_EQ(quad.getTexCoords(3, p), Point(0.5, 0.5));
}

TEST(SubTexture, AdjustTexCoordsCountsPairs) {
    auto root = std::make_shared<PlainTexture>(100, 100);
    SubTexture half(root, Rectangle(50, 0, 50, 100));
    std::vector<double> eight(8, 1.0);
    half.adjustTexCoords(eight);
    // The region is the right half, so u maps to 0.5 + 0.5 * u. A u of 1 stays 1 while a u of 0
    // becomes 0.5; v is unchanged because the region has the full height.
    EXPECT_EQ(eight, (std::vector<double>{1, 1, 1, 1, 1, 1, 1, 1}));
    std::vector<double> zeros(8, 0.0);
    half.adjustTexCoords(zeros);
    EXPECT_EQ(zeros, (std::vector<double>{0.5, 0, 0.5, 0, 0.5, 0, 0.5, 0}));
    std::vector<double> strided(10, 0.0);
    // The stride counts the values skipped after each pair, so a stride of 2 changes the pairs at
    // indices 0, 4 and 8 and leaves the values between them.
    half.adjustTexCoords(strided, 0, 2);
    EXPECT_EQ(strided, (std::vector<double>{0.5, 0, 0, 0, 0.5, 0, 0, 0, 0.5, 0}));
    std::vector<double> odd(3, 0.0);
    half.adjustTexCoords(odd, 2); // no whole pair from index 2: nothing is read or written
    EXPECT_EQ(odd, (std::vector<double>{0, 0, 0}));
}

TEST(SubTexture, RegionsOutsideTheParentAreRefused) {
    auto root = std::make_shared<PlainTexture>(64, 32);
    // The rows fail in turn on the left edge, the right edge (70 > 64), the bottom edge (33 > 32),
    // a negative width and NaN. NaN makes ordered comparisons false, so a check that just asks
    // whether an edge is exceeded would let it through.
    const Rectangle bad[] = {{-1, 0, 10, 10}, {60, 0, 10, 10}, {0, 30, 10, 3}, {0, 0, -1, 5}, {0, 0, NAN, 5}};
    for (const auto& r : bad) {
        try {
            SubTexture t(root, r);
            ADD_FAILURE() << r.x << "," << r.y << "," << r.width << "," << r.height;
        } catch (const ArgumentError& e) {
            EXPECT_STREQ(e.what(), "Invalid sub-texture region");
        }
    }
    SubTexture edge(root, Rectangle(64, 32, 0, 0)); // an empty region at the far corner is inside
    EXPECT_EQ(edge.width(), 0);
}

TEST(Texture, FrameMovesQuadPositionsAndIsCopiedOut) {
    auto texture = std::make_shared<PlainTexture>(30, 10);
    EXPECT_EQ(texture->frame(), Rectangle(0, 0, 30, 10));
    texture->setFrame(std::make_shared<Rectangle>(-5, -2, 40, 20));
    // frame() hands out a copy, so changing the result must not move the texture's real frame.
    Rectangle copy = texture->frame();
    copy.x = 99;
    EXPECT_EQ(texture->frame().x, -5);
    EXPECT_EQ(copy.x, 99);

    VertexData quad(4);
    // The quad is laid out at the frame's size of 40 x 20, with corner 0 left at the origin.
    // adjustVertexData then pulls the corners in to where the 30 x 10 picture lies inside that
    // frame.
    quad.setPosition(1, 40, 0);
    quad.setPosition(2, 0, 20);
    quad.setPosition(3, 40, 20);
    texture->adjustVertexData(quad, 0, 4);
    Point p;
    EXPECT_EQ(quad.getPosition(0, p), Point(5, 2));
    EXPECT_EQ(quad.getPosition(3, p), Point(35, 12)); // right excess 40 - 5 - 30 = 5, bottom 20 - 2 - 10 = 8
    VertexData six(6);
    // With a frame set, the adjustment works on the four corners of a quad, so a range of six
    // vertices is refused.
    EXPECT_THROW(texture->adjustVertexData(six, 0, 6), ArgumentError);
}

TEST(AtfData, HeaderTable) {
    // Sizes are stored as powers of two: exponents 3 and 2 mean 8 x 4, and 10 and 9 mean 1024 x
    // 512. Format codes 0 and 1 both read as "bgra".
    struct Case {
        std::vector<uint8_t> data;
        std::string format;
        int width, height, count;
    } cases[] = {
        {atfHeader(false, 0, 3, 2, 4), "bgra", 8, 4, 4},
        {atfHeader(false, 3, 0, 0, 1), "compressed", 1, 1, 1},
        {atfHeader(true, 5, 10, 9, 11), "compressedAlpha", 1024, 512, 11},
        {atfHeader(true, 1, 4, 4, 1), "bgra", 16, 16, 1},
    };
    for (const auto& c : cases) {
        AtfData atf(bytes(c.data));
        EXPECT_EQ(atf.format(), c.format);
        EXPECT_EQ(atf.width(), c.width);
        EXPECT_EQ(atf.height(), c.height);
        EXPECT_EQ(atf.numTextures(), c.count);
    }
}

TEST(AtfData, BadDataIsRefusedWithoutReadingPastTheEnd) {
    EXPECT_FALSE(AtfData::isAtfData({'A', 'T'}));
    EXPECT_FALSE(AtfData::isAtfData({'A', 'T', 'X', 0}));
    // The signature test looks at the first three bytes alone, so these count as ATF data here
    // although the constructor refuses them below for want of a format byte.
    EXPECT_TRUE(AtfData::isAtfData({'A', 'T', 'F'}));

    // Cutting this header to 13 bytes keeps the format code at index 12 but loses the size
    // exponents, so the constructor must check the length for the long form as well.
    auto longHeader = atfHeader(true, 1, 4, 4, 1);
    const std::vector<uint8_t> invalidData[] = {
        {'A', 'T'},
        {'A', 'T', 'F'},                                             // no format byte
        std::vector<uint8_t>(longHeader.begin(), longHeader.begin() + 13), // long header cut short
        atfHeader(false, 0, 40, 2, 1),                                // a size that overflows
    };
    for (const auto& data : invalidData) {
        try {
            AtfData atf(bytes(data));
            ADD_FAILURE() << "accepted " << data.size() << " bytes";
        } catch (const ArgumentError& e) {
            EXPECT_STREQ(e.what(), "Invalid ATF data");
        }
    }
    try {
        // This header is complete and its sizes are valid, so the unknown format code 6 is what
        // fails, with a message of its own.
        AtfData atf(bytes(atfHeader(false, 6, 1, 1, 1)));
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Invalid ATF format");
    }
}

// ---- factories on the recording context ------------------------------------------------------

using TextureFactories = GpuTest;

TEST_F(TextureFactories, EmptyPadsOnTheGamesProfile) {
    // The engine runs the "baselineConstrained" profile: sizes that are not powers of two are padded.
    auto texture = Texture::empty(100, 50, true, false);
    auto* sub = dynamic_cast<SubTexture*>(texture.get());
    ASSERT_NE(sub, nullptr);
    // The padded root is created inside the factory and the caller gets a SubTexture over it. That
    // SubTexture has to own the root, or disposing it would leave the GPU texture behind.
    EXPECT_TRUE(sub->ownsParent());
    EXPECT_EQ(texture->width(), 100);
    EXPECT_EQ(texture->height(), 50);
    EXPECT_EQ(texture->root()->nativeWidth(), 128);
    EXPECT_EQ(texture->root()->nativeHeight(), 64);
    // 100 / 128 and 50 / 64 both come to 0.78125, the part of the padded texture that is shown.
    EXPECT_EQ(sub->clipping(), Rectangle(0, 0, 0.78125, 0.78125));
    EXPECT_NE(fakeBase(*texture), nullptr);

    // Sides that are already powers of two need no padding, so the root texture itself is returned
    // without a SubTexture around it.
    auto pot = Texture::empty(64, 64);
    EXPECT_NE(dynamic_cast<ConcreteTexture*>(pot.get()), nullptr);

    // 10.6 points at scale 2 are 21.2 pixels, padded to 32. The size in points stays 10.6, since
    // layout must not shift with the padding.
    auto scaled = Texture::empty(10.6, 10.6, true, false, false, 2);
    EXPECT_EQ(scaled->root()->nativeWidth(), 32);
    EXPECT_DOUBLE_EQ(scaled->width(), 10.6);
    EXPECT_EQ(scaled->root()->scale(), 2);
}

TEST_F(TextureFactories, RectangleTexturesOnOtherProfiles) {
    // The profile has to be set before the texture is made, as it decides between padding and a
    // rectangle texture.
    useProfile("baseline");
    auto texture = Texture::empty(100, 50, true, false);
    ASSERT_NE(dynamic_cast<ConcreteTexture*>(texture.get()), nullptr);
    EXPECT_NE(dynamic_cast<platform::FakeRectangleTexture3D*>(texture->base()), nullptr);
    EXPECT_EQ(texture->nativeWidth(), 100);
    // Truncation, not rounding.
    EXPECT_EQ(Texture::empty(10.6, 10.6, true, false, false, 2)->nativeWidth(), 21);
    // Mip maps or a compressed format still need a power of two.
    EXPECT_NE(dynamic_cast<SubTexture*>(Texture::empty(100, 50, true, true).get()), nullptr);
}

// A side under one pixel (a picture of a point or less on a small screen) is padded to one pixel:
// the texture keeps its size in points over a 1-pixel-wide GPU texture.
TEST_F(TextureFactories, ASideUnderOnePixelIsPadded) {
    // The zero-width row gives 1 x 16: the empty side is raised to one pixel and the 10 goes up to
    // the next power of two. The last two rows get below one pixel through the scale alone, 0.25
    // and 0.8.
    struct Case {
        double width, height, scale;
        int nativeWidth, nativeHeight;
    } cases[] = {{0.4, 8, 1, 1, 8}, {0, 10, 1, 1, 16}, {10, 0, 1, 16, 1}, {1, 1, 0.25, 1, 1}, {1, 1, 0.8, 1, 1}};
    for (const Case& c : cases) {
        // Names the row in a failure message, since the checks in the loop share the same source
        // lines.
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.scale));
        auto texture = Texture::empty(c.width, c.height, true, false, false, c.scale);
        EXPECT_DOUBLE_EQ(texture->width(), c.width);
        EXPECT_DOUBLE_EQ(texture->height(), c.height);
        EXPECT_EQ(texture->root()->nativeWidth(), c.nativeWidth);
        EXPECT_EQ(texture->root()->nativeHeight(), c.nativeHeight);
        // fromColor also clears the new texture, so this covers drawing into a one-pixel texture
        // as well as creating it.
        EXPECT_NO_THROW(Texture::fromColor(c.width, c.height, 0x80FF0000, false, c.scale));
    }
    // Where rectangle textures are made, such a side still pads (a rectangle texture needs a pixel).
    useProfile("baseline");
    // One side under a pixel sends the whole texture down the padding path, so the other side
    // grows from 50 to 64 even on this profile.
    auto thin = Texture::empty(0.5, 50, true, false);
    EXPECT_NE(dynamic_cast<SubTexture*>(thin.get()), nullptr);
    EXPECT_EQ(thin->root()->nativeWidth(), 1);
    EXPECT_EQ(thin->root()->nativeHeight(), 64);
}

TEST_F(TextureFactories, BadSizesGiveAClearError) {
    // The sign has to be tested on the double: -0.5 cut to an integer would be 0 and pass. NaN and
    // 1e12 have no int value, so they must be refused before a conversion.
    const std::pair<double, double> sizes[] = {{-5, 10}, {10, -0.5}, {NAN, 4}, {1e12, 4}};
    for (auto [w, h] : sizes) {
        try {
            Texture::empty(w, h);
            ADD_FAILURE() << w << "x" << h;
        } catch (const ArgumentError& e) {
            // rfind with position 0 matches at the start alone, so this is a prefix test that
            // leaves the rest of the message free.
            EXPECT_EQ(std::string(e.what()).rfind("Invalid texture size: ", 0), 0u) << e.what();
        }
    }
    // Beyond the GPU's limit: the platform says so.
    EXPECT_THROW(Texture::empty(8192, 16), std::invalid_argument);
    EXPECT_THROW(Texture::fromBitmapData(nullptr), ArgumentError);
}

TEST_F(TextureFactories, NoContextNoTexture) {
    host->loseContext();
    engine.reset();
    EXPECT_THROW(Texture::empty(16, 16), MissingContextError);
    EXPECT_THROW(Texture::fromColor(16, 16), MissingContextError);
    EXPECT_THROW(Texture::fromAtfData(bytes(atfHeader(false, 0, 2, 2, 1))), MissingContextError);
}

TEST_F(TextureFactories, FromColorClearsPremultiplied) {
    // Drops the calls recorded during set-up, so the count below covers just the two fromColor
    // textures.
    context->calls.clear();
    auto white = Texture::fromColor(4, 4);
    ASSERT_TRUE(context->lastClearColor);
    EXPECT_EQ(*context->lastClearColor, (std::array<double, 4>{1, 1, 1, 1}));
    auto red = Texture::fromColor(4, 4, 0x80FF0000);
    // The colour 0x80FF0000 has alpha 128 / 255 and full red. Red is multiplied by alpha before
    // the clear, so both channels end up at 128 / 255.
    EXPECT_NEAR((*context->lastClearColor)[0], 128 / 255.0, 1e-9);
    EXPECT_NEAR((*context->lastClearColor)[3], 128 / 255.0, 1e-9);
    EXPECT_TRUE(red->premultipliedAlpha());
    EXPECT_FALSE(red->mipMapping());
    // Cleared through a render target, then back to the back buffer.
    EXPECT_EQ(context->countCalls("setRenderToTexture("), 2);
    // The render target must be put back, or later drawing would go into the texture.
    EXPECT_EQ(context->calls.back(), "setRenderToBackBuffer()");
}

TEST_F(TextureFactories, ClearOfStraightAndPremultipliedTextures) {
    auto premultiplied = Texture::empty(8, 8, true, false);
    premultiplied->root()->clear(0xFF0000, 0.5);
    // An alpha of 0.5 is 127.5 in a byte and is cut to 127, and premultiplied red takes the same
    // value. The straight texture below keeps its red at 1.0.
    EXPECT_NEAR((*context->lastClearColor)[0], 127 / 255.0, 1e-9);
    auto straightTexture = Texture::empty(8, 8, false, false);
    auto* straight = straightTexture->root();
    straight->clear(0xFF0000, 0.5);
    EXPECT_EQ((*context->lastClearColor)[0], 1.0);
    straight->clear();
    EXPECT_EQ(*context->lastClearColor, (std::array<double, 4>{0, 0, 0, 0}));
}

TEST_F(TextureFactories, BitmapDataIsPaddedAtTheTopLeft) {
    auto bitmap = std::make_shared<BitmapData>(100, 60, true, 0xFFFF0000);
    auto texture = Texture::fromBitmapData(bitmap, false, false, 2);
    // The size in points comes from the picture, 100 / 2 and 60 / 2, not from the padded 128 x 64
    // pixels.
    EXPECT_EQ(texture->width(), 50);
    EXPECT_EQ(texture->height(), 30);
    auto* base = fakeBase(*texture);
    ASSERT_NE(base, nullptr);
    ASSERT_EQ(base->levels.size(), 1u);
    const BitmapData& level0 = base->levels.at(0);
    ASSERT_EQ(level0.width(), 128);
    ASSERT_EQ(level0.height(), 64);
    // Pixel (99, 59) is the picture's last one. The next column and the next row are already
    // padding and must be transparent, so that no stray colour shows at the edges.
    EXPECT_EQ(level0.getPixel32(99, 59), 0xFFFF0000u);
    EXPECT_EQ(level0.getPixel32(100, 0), 0u);
    EXPECT_EQ(level0.getPixel32(0, 60), 0u);
    EXPECT_EQ(level0.getPixel32(127, 63), 0u);
}

TEST_F(TextureFactories, MipChainsReachOnePixel) {
    struct Case {
        int width, height, textureWidth, textureHeight;
    } cases[] = {{256, 64, 256, 64}, {100, 60, 128, 64}, {256, 256, 256, 256}, {64, 1, 64, 1}};
    eachRow(cases, [&](const auto& c) {
        auto texture = Texture::fromBitmapData(std::make_shared<BitmapData>(c.width, c.height, true, 0xFF00FF00));
        auto* base = fakeBase(*texture);
        ASSERT_NE(base, nullptr);
        // A one-pixel-high picture keeps only level 0; the others get every level down to 1 x 1.
        const int levels = c.height == 1 ? 1 : platform::mipLevelCount(c.textureWidth, c.textureHeight);
        // A failed ASSERT inside the lambda returns from this call of the lambda, so the levels
        // below are not read when their number is wrong.
        ASSERT_EQ(int(base->levels.size()), levels) << c.width << "x" << c.height;
        for (int level = 0; level < levels; ++level) {
            const BitmapData& bitmap = base->levels.at(level);
            // Sides halve at each level but stop at one pixel: 256 x 64 at level 7 is 2 x 1,
            // because 64 >> 7 is 0 and is raised to 1.
            EXPECT_EQ(bitmap.width(), std::max(1, c.textureWidth >> level));
            EXPECT_EQ(bitmap.height(), std::max(1, c.textureHeight >> level));
        }
        if (c.width == 256 && c.height == 64) {
            // An opaque picture stays opaque and green at every level.
            for (const auto& [level, bitmap] : base->levels)
                EXPECT_EQ(bitmap.getPixel32(0, 0), 0xFF00FF00u) << "level " << level;
        }
        if (c.width == 100) {
            // Level 1 halves the padded picture: 50 x 30 green, then transparent.
            const BitmapData& level1 = base->levels.at(1);
            EXPECT_EQ(level1.getPixel32(49, 29), 0xFF00FF00u);
            EXPECT_EQ(level1.getPixel32(50, 0), 0u);
            EXPECT_EQ(level1.getPixel32(0, 30), 0u);
        }
    });
}

TEST_F(TextureFactories, EncodedBytesAndAtfData) {
    EXPECT_THROW(Texture::fromEncodedBytes({1, 2, 3}), std::runtime_error);
    // One level only: no mip maps whatever is asked; the upload itself is not supported here.
    try {
        Texture::fromAtfData(bytes(atfHeader(false, 2, 2, 2, 1)), 1, true);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Compressed textures are not supported");
    }
    // Bytes without the ATF signature fail as a bad argument before the unsupported upload is
    // reached, which is why the error type differs from the one above.
    EXPECT_THROW(Texture::fromAtfData(bytes({'P', 'N', 'G'})), ArgumentError);
}

TEST_F(TextureFactories, EmbeddedAssets) {
    // An asset class pairs a name with a function that makes the instance. The factory calls the
    // function and picks the way to load by what the instance holds.
    Texture::AssetClass pictures{"game::Logo", [] {
                                     return Texture::AssetClass::Instance(
                                         std::make_shared<const BitmapData>(16, 8, true, 0xFFFFFFFF));
                                 }};
    auto texture = Texture::fromEmbeddedAsset(pictures, false);
    EXPECT_EQ(texture->width(), 16);
    // A default Instance holds nothing that can become a texture. The error names the class, so
    // the caller can tell which asset was wrong.
    Texture::AssetClass nothing{"game::Sound", [] { return Texture::AssetClass::Instance(); }};
    try {
        Texture::fromEmbeddedAsset(nothing);
        ADD_FAILURE();
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Invalid asset type: game::Sound");
    }
}

TEST_F(TextureFactories, FromTextureSharesTheFrameAndKeepsTheParent) {
    auto atlas = Texture::empty(64, 64);
    auto frame = std::make_shared<Rectangle>(-2, -3, 40, 20);
    Rectangle region(0, 0, 32, 16);
    auto a = Texture::fromTexture(atlas, &region, frame);
    auto b = Texture::fromTexture(atlas, &region, frame);
    EXPECT_EQ(a->frameRect(), b->frameRect());
    a->dispose();
    // A region made with fromTexture does not own its parent, so the atlas and region b survive
    // the disposal of a.
    EXPECT_FALSE(fakeBase(*atlas)->disposed());

    auto padded = Texture::empty(100, 50);
    // Taken before the disposal, so the same GPU texture can be checked afterwards. Here the
    // padded texture does own its root, unlike a region of an atlas.
    auto* base = fakeBase(*padded);
    padded->dispose();
    EXPECT_TRUE(base->disposed());
    padded->dispose(); // twice is harmless
}

// ---- restoring after a lost context ----------------------------------------------------------

TEST_F(TextureFactories, RestoreFunctionNeedsLostContextHandling) {
    auto texture = Texture::empty(16, 16);
    EXPECT_FALSE(texture->root()->onRestore());
    // Without lost-context handling the function is not kept, so onRestore() stays empty and no
    // texture is held back by a registration.
    texture->root()->setOnRestore([] {});
    EXPECT_FALSE(texture->root()->onRestore());
}

using TextureRestore = GpuLossTest;

TEST_F(TextureRestore, RegisteredOnceAndRemovedWithNull) {
    auto texture = Texture::empty(16, 16);
    ConcreteTexture* root = texture->root();
    // The factory has already registered a restore function of its own, which the test then
    // replaces.
    EXPECT_TRUE(root->onRestore());
    int restores = 0;
    root->setOnRestore([&] { ++restores; });
    // Setting a function again replaces the earlier one. Had both stayed registered, one new
    // context would have raised the count to 2.
    root->setOnRestore([&] { ++restores; });
    host->loseContext();
    host->grantContext();
    EXPECT_EQ(restores, 1);
    // Null takes the registration away, so the second loss leaves the count at 1.
    root->setOnRestore(nullptr);
    EXPECT_FALSE(root->onRestore());
    host->loseContext();
    host->grantContext();
    EXPECT_EQ(restores, 1);
}

TEST_F(TextureRestore, TexturesComeBackOnTheNewContext) {
    auto bitmap = std::make_shared<BitmapData>(32, 32, true, 0xFF0000FF);
    auto picture = Texture::fromBitmapData(bitmap, true);
    auto colour = Texture::fromColor(8, 8, 0xFF00FF00);
    auto blank = Texture::empty(8, 8);
    auto silent = Texture::empty(8, 8);
    silent->root()->setOnRestore([] {}); // uploads nothing: cleared to transparent

    host->loseContext();
    auto fresh = host->grantContext();
    // Fetched after the new context is granted, because restoring puts a new GPU texture under the
    // same Texture object.
    auto* pictureBase = fakeBase(*picture);
    ASSERT_NE(pictureBase, nullptr);
    EXPECT_EQ(pictureBase->levels.size(), 6u); // 32 x 32 down to 1 x 1
    EXPECT_EQ(pictureBase->levels.at(0).getPixel32(5, 5), 0xFF0000FFu);
    // These three have no bitmap to upload again and are restored by a clear. For silent, the
    // clear is what makes the texture count as uploaded, as its own function does nothing.
    for (auto* t : {colour.get(), blank.get(), silent.get()}) {
        EXPECT_TRUE(t->root()->dataUploaded());
        EXPECT_FALSE(fakeBase(*t)->disposed());
    }
    // The textures were cleared on render targets of the new context.
    EXPECT_EQ(fresh->countCalls("setRenderToTexture("), 3);
}

TEST_F(TextureRestore, DroppedTexturesLeaveNoRegistration) {
    {
        // The texture registers for restoring when it is made and dies at the closing brace. Its
        // registration has to go with it, or the new context would call into a destroyed object.
        auto texture = Texture::empty(16, 16);
    }
    host->loseContext();
    host->grantContext(); // no restore of a texture that is gone
    SUCCEED();
}
