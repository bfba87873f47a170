/*
 * Decodes the sheets, pictures, sounds and particle textures of the build and compares them with
 * what was asked for. The tests for sheets and sounds go through the manifest's rows, so a new row
 * is checked without a change here; the others name a few files and write their expected sizes
 * out. Each test takes its bytes by path from builtRepoMedia. For Morse, toneRuns turns samples
 * back into runs of tone and silence, from which the dots and dashes are read.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "SharedMedia.h"
#include "Sound.h"
#include "TestSupport.h"
#include "support/EachRow.h"

using namespace vantrel::mediagen;
using namespace vantrel::mediagen::testing;
using vantrel::testing::eachRow;
namespace fs = std::filesystem;

// The files the build made from the repository's manifest, as the game loads them: sheets and their
// descriptors, pictures, sounds and particle textures. (MediaGenerator.SameManifestGivesTheSameBytes
// holds them to the library's own run.)
namespace {

// Tone (true) and silence (false) runs of a decoded sound, in 10 ms windows.
std::vector<std::pair<bool, int>> toneRuns(const std::vector<float>& samples) {
    // Each run holds its state and its length in windows. A window is 441 samples, 10 ms at 44100
    // Hz, and a rest shorter than that at the end is dropped.
    std::vector<std::pair<bool, int>> runs;
    const size_t window = 441;
    for (size_t start = 0; start + window <= samples.size(); start += window) {
        double energy = 0;
        for (size_t i = start; i < start + window; ++i) energy += samples[i] * samples[i];
        // The root mean square of a sine is its amplitude divided by the square root of 2, so a
        // steady tone counts as on from an amplitude of about 0.14.
        bool on = std::sqrt(energy / window) > 0.1;
        if (!runs.empty() && runs.back().first == on) ++runs.back().second;
        else runs.push_back({on, 1});
    }
    return runs;
}

} // namespace

// Regions are looked up by name, so their order in the descriptor is free; what must agree with
// the manifest is their number, names, sizes and frames.
TEST(BuiltMedia, AtlasDescriptorRoundTripsToTheManifest) {
    Manifest m = loadManifest(repoManifestDir());
    const Files& sink = builtRepoMedia();
    eachRow(m.atlases, [&](const auto& atlas) {
        SCOPED_TRACE(atlas.imagePath);
        Decoded sheet = decodePicture(file(sink, atlas.imagePath));
        ASSERT_GT(sheet.width, 0) << "the sheet does not decode";
        // A power of two shares no bit with the number below it: 512 & 511 is 0, while 768 & 767
        // is 512.
        EXPECT_EQ(sheet.width & (sheet.width - 1), 0) << "width is not a power of two";
        EXPECT_EQ(sheet.height & (sheet.height - 1), 0) << "height is not a power of two";

        const auto& xmlBytes = file(sink, atlas.xmlPath);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(xmlBytes.data(), xmlBytes.size()));
        pugi::xml_node root = doc.document_element();
        EXPECT_STREQ(root.name(), "TextureAtlas");
        // The descriptor names its sheet by file name alone, without the folder.
        EXPECT_EQ(root.attribute("imagePath").as_string(), fs::path(atlas.imagePath).filename().string());

        std::map<std::string, pugi::xml_node> regions;
        // A name that stands twice takes one place in the map, so a repeated name in place of a
        // missing one leaves the count below too small.
        for (pugi::xml_node st : root.children("SubTexture")) regions[st.attribute("name").as_string()] = st;
        ASSERT_EQ(regions.size(), atlas.textures.size());
        std::vector<std::array<int, 4>> rects;
        for (const auto& t : atlas.textures) {
            ASSERT_TRUE(regions.count(t.name)) << t.name;
            pugi::xml_node st = regions[t.name];
            // The default of -1 lets a missing attribute fail the checks against 0 below instead
            // of passing for a position at the edge.
            int x = st.attribute("x").as_int(-1), y = st.attribute("y").as_int(-1);
            EXPECT_EQ(st.attribute("width").as_int(), t.size.width) << t.name;
            EXPECT_EQ(st.attribute("height").as_int(), t.size.height) << t.name;
            EXPECT_GE(x, 0);
            EXPECT_GE(y, 0);
            EXPECT_LE(x + t.size.width, sheet.width) << t.name;
            EXPECT_LE(y + t.size.height, sheet.height) << t.name;
            // frameWidth stands for the whole frame here: it has to be there exactly when the
            // manifest gives the texture a frame.
            EXPECT_EQ(bool(st.attribute("frameWidth")), t.frame.has_value()) << t.name;
            if (t.frame) {
                EXPECT_EQ(st.attribute("frameX").as_int(), (*t.frame)[0]);
                EXPECT_EQ(st.attribute("frameY").as_int(), (*t.frame)[1]);
                EXPECT_EQ(st.attribute("frameWidth").as_int(), (*t.frame)[2]);
                EXPECT_EQ(st.attribute("frameHeight").as_int(), (*t.frame)[3]);
            }
            // The region is painted, not left empty: opaque in the middle, along the outline of an
            // overlay, or (an overlay without one) somewhere along its middle row.
            auto alpha = [&](int px) { return sheet.rgba[(static_cast<size_t>(y + t.size.height / 2) * sheet.width + x + px) * 4 + 3]; };
            // Without an outline there is no column known to be painted, so one fully opaque pixel
            // anywhere in the middle row is enough.
            if (t.overlay && !t.outline) {
                int opaque = 0;
                for (int px = 0; px < t.size.width; ++px) opaque += alpha(px) == 255;
                EXPECT_GT(opaque, 0) << t.name;
            } else {
                EXPECT_EQ(alpha(t.overlay ? 0 : t.size.width / 2), 255) << t.name;
            }
            // Earlier regions are in rects, so each pair is compared once. Regions that only touch
            // pass: one at x 0 with width 10 and one at x 10 share no pixel.
            for (const auto& r : rects)
                EXPECT_FALSE(x < r[0] + r[2] && r[0] < x + t.size.width && y < r[1] + r[3] && r[1] < y + t.size.height)
                    << t.name << " overlaps another region";
            rects.push_back({x, y, t.size.width, t.size.height});
        }
    });
}

TEST(BuiltMedia, PicturesHaveTheirSizeAndDistinctColours) {
    const Files& sink = builtRepoMedia();
    Decoded bg = decodePicture(file(sink, "graphics/InGame/TestRoom/testRoom_bg.jpg"));
    EXPECT_EQ(bg.width, 800);
    EXPECT_EQ(bg.height, 512);
    const auto& jpg = file(sink, "graphics/InGame/TestRoom/testRoom_bg.jpg");
    // Stops the test before the bytes are indexed if the file is too short to hold them.
    ASSERT_GE(jpg.size(), 3u);
    EXPECT_EQ(jpg[0], 0xFF); // a JPEG, as its name says
    EXPECT_EQ(jpg[1], 0xD8);
    Decoded note = decodePicture(file(sink, "graphics/InGame/TestRoom/testRoom_note.png"));
    EXPECT_EQ(note.width, 160);
    EXPECT_EQ(note.height, 120);
    // Field colour (just inside the border) differs between two names, and text was drawn.
    auto pixel = [](const Decoded& d, int x, int y) {
        const uint8_t* p = &d.rgba[(static_cast<size_t>(y) * d.width + x) * 4];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    Decoded spark = decodePicture(file(sink, "particles/test/spark.png"));
    EXPECT_NE(pixel(note, 4, 4), pixel(spark, 4, 4));
    int differing = 0;
    for (int y = 0; y < note.height; ++y)
        for (int x = 3; x < note.width - 3; ++x) differing += pixel(note, x, y) != pixel(note, 4, 4);
    EXPECT_GT(differing, 200) << "no label drawn";
}

// The expected length comes from the manifest's duration, or from the name when there is none; for
// a Morse sound the sum of its segments replaces both. "he" at 0.1 s a unit is 7 units, a gap of 3
// and 1 more: 1.1 s, or 48510 samples.
TEST(BuiltMedia, SoundsDecodeToTheirLength) {
    Manifest m = loadManifest(repoManifestDir());
    const Files& sink = builtRepoMedia();
    eachRow(m.sounds, [&](const auto& s) {
        SCOPED_TRACE(s.path);
        DecodedSound d = decodeMp3(file(sink, s.path));
        ASSERT_EQ(d.rate, kSampleRate);
        ASSERT_EQ(d.channels, 2);
        double expected = s.duration.value_or(durationForName(s.soundClass, assetName(s.path)));
        if (s.morse) {
            std::string text, error;
            // References to the answers are filled in first, as the sound spells the values and
            // not the names in braces.
            ASSERT_TRUE(repoAnswers().expand(*s.morse, text, error)) << error;
            expected = 0;
            for (const auto& seg : morseSegments(text, s.morseUnit, error)) expected += seg.seconds;
        }
        // The count has to match to the sample. MP3 frames hold 1152 samples each, and 48510 is no
        // multiple of that, so this holds only when the encoder's delay and padding are cut off in
        // decoding.
        EXPECT_EQ(static_cast<long>(d.samples.size()), std::lround(expected * kSampleRate));
        // The bounds also hold for an effect whose duration the manifest gives; a Morse effect is
        // as long as its text needs.
        if (s.soundClass == SoundClass::Effect && !s.morse) {
            EXPECT_GE(expected, 0.1);
            EXPECT_LE(expected, 0.5);
        }
    });
}

TEST(BuiltMedia, MorseSoundSpellsItsText) {
    const Files& sink = builtRepoMedia();
    DecodedSound d = decodeMp3(file(sink, "audio/SoundFX/MorseTest.mp3"));
    // "he" = .... . at 100 ms a unit: tones of 1 unit, gaps of 1 unit inside a letter, 3 between.
    std::string code;
    for (const auto& [on, windows] : toneRuns(d.samples)) {
        // A unit is 10 windows, and rounding takes up a window gained or lost where a tone fades:
        // 9 or 11 windows still make one unit.
        int units = static_cast<int>(std::lround(windows / 10.0));
        // Two units is the dividing line between 1 and 3, which parts dots from dashes and gaps
        // inside a letter from gaps between letters. Gaps of one unit add nothing to the code.
        if (on) code += units >= 2 ? "-" : ".";
        else if (units >= 2) code += " ";
    }
    EXPECT_EQ(code, ".... .");
    // The table is held to the same spelling as the sound, so a failure shows which of the two is
    // off.
    EXPECT_EQ(morseCode("he"), ".... .");
}

// Size, centre, two opposite corners and the fade are checked for each texture. For the 8 by 64
// one the centre is (4, 32) and the fainter point (4, 8), and since it is not square, swapped
// sides would show.
TEST(BuiltMedia, ParticleTexturesAreSoftWhiteDotsWithoutLabels) {
    const Files& sink = builtRepoMedia();
    struct Case {
        const char* path;
        int width, height;
    } cases[] = {{"particles/rain/texture2.png", 8, 64},
                 {"particles/wormhole/vortex.png", 32, 32},
                 {"particles/wormhole2/wormhole.png", 32, 32}};
    eachRow(cases, [&](const auto& c) {
        Decoded d = decodePicture(file(sink, c.path));
        ASSERT_EQ(d.width, c.width) << c.path;
        ASSERT_EQ(d.height, c.height) << c.path;
        auto alpha = [&](int x, int y) { return d.rgba[(static_cast<size_t>(y) * d.width + x) * 4 + 3]; };
        auto red = [&](int x, int y) { return d.rgba[(static_cast<size_t>(y) * d.width + x) * 4]; };
        EXPECT_GT(alpha(c.width / 2, c.height / 2), 240) << c.path;
        EXPECT_EQ(red(c.width / 2, c.height / 2), 255) << c.path;
        EXPECT_EQ(alpha(0, 0), 0) << c.path;
        EXPECT_EQ(alpha(c.width - 1, c.height - 1), 0) << c.path;
        // Fading outward along the middle row.
        EXPECT_GT(alpha(c.width / 2, c.height / 2), alpha(c.width / 2, c.height / 8)) << c.path;
    });
}
