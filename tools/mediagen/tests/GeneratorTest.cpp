#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include <pugixml.hpp>

#include "SharedMedia.h"
#include "Sound.h"
#include "TestSupport.h"

using namespace vantrel::mediagen;
using namespace vantrel::mediagen::testing;
namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::vector<uint8_t>>;

const std::vector<uint8_t>& file(const Files& files, const std::string& path) {
    static const std::vector<uint8_t> none;
    auto it = files.find(path);
    EXPECT_NE(it, files.end()) << path << " was not generated";
    return it == files.end() ? none : it->second;
}
const std::vector<uint8_t>& file(const MemorySink& sink, const std::string& path) { return file(sink.files, path); }

// Tone (true) and silence (false) runs of a decoded sound, in 10 ms windows.
std::vector<std::pair<bool, int>> toneRuns(const std::vector<float>& samples) {
    std::vector<std::pair<bool, int>> runs;
    const size_t window = 441;
    for (size_t start = 0; start + window <= samples.size(); start += window) {
        double energy = 0;
        for (size_t i = start; i < start + window; ++i) energy += samples[i] * samples[i];
        bool on = std::sqrt(energy / window) > 0.1;
        if (!runs.empty() && runs.back().first == on) ++runs.back().second;
        else runs.push_back({on, 1});
    }
    return runs;
}

} // namespace

// One run on one thread against the shared files, made on three.
TEST(MediaGenerator, SameManifestGivesTheSameBytes) {
    MemorySink single;
    generateMedia(loadManifest(repoManifestDir()), repoAnswers(), repoOptions(), single);
    const Files& shared = sharedRepoMedia();
    ASSERT_GE(single.files.size(), 10u);
    ASSERT_EQ(single.files.size(), shared.size());
    for (const auto& [path, bytes] : single.files) {
        ASSERT_TRUE(shared.count(path)) << path;
        EXPECT_TRUE(bytes == shared.at(path)) << path << " differs between two runs";
        EXPECT_FALSE(bytes.empty()) << path;
    }
}

TEST(MediaGenerator, AtlasDescriptorRoundTripsToTheManifest) {
    Manifest m = loadManifest(repoManifestDir());
    const Files& sink = sharedRepoMedia();
    for (const auto& atlas : m.atlases) {
        SCOPED_TRACE(atlas.imagePath);
        Decoded sheet = decodePicture(file(sink, atlas.imagePath));
        ASSERT_GT(sheet.width, 0) << "the sheet does not decode";
        EXPECT_EQ(sheet.width & (sheet.width - 1), 0) << "width is not a power of two";
        EXPECT_EQ(sheet.height & (sheet.height - 1), 0) << "height is not a power of two";

        const auto& xmlBytes = file(sink, atlas.xmlPath);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(xmlBytes.data(), xmlBytes.size()));
        pugi::xml_node root = doc.document_element();
        EXPECT_STREQ(root.name(), "TextureAtlas");
        EXPECT_EQ(root.attribute("imagePath").as_string(), fs::path(atlas.imagePath).filename().string());

        std::map<std::string, pugi::xml_node> regions;
        for (pugi::xml_node st : root.children("SubTexture")) regions[st.attribute("name").as_string()] = st;
        ASSERT_EQ(regions.size(), atlas.textures.size());
        std::vector<std::array<int, 4>> rects;
        for (const auto& t : atlas.textures) {
            ASSERT_TRUE(regions.count(t.name)) << t.name;
            pugi::xml_node st = regions[t.name];
            int x = st.attribute("x").as_int(-1), y = st.attribute("y").as_int(-1);
            EXPECT_EQ(st.attribute("width").as_int(), t.size.width) << t.name;
            EXPECT_EQ(st.attribute("height").as_int(), t.size.height) << t.name;
            EXPECT_GE(x, 0);
            EXPECT_GE(y, 0);
            EXPECT_LE(x + t.size.width, sheet.width) << t.name;
            EXPECT_LE(y + t.size.height, sheet.height) << t.name;
            EXPECT_EQ(bool(st.attribute("frameWidth")), t.frame.has_value()) << t.name;
            if (t.frame) {
                EXPECT_EQ(st.attribute("frameX").as_int(), (*t.frame)[0]);
                EXPECT_EQ(st.attribute("frameY").as_int(), (*t.frame)[1]);
                EXPECT_EQ(st.attribute("frameWidth").as_int(), (*t.frame)[2]);
                EXPECT_EQ(st.attribute("frameHeight").as_int(), (*t.frame)[3]);
            }
            // The region is painted, not left empty: opaque in the middle, or along the outline of
            // an overlay.
            int px = x + (t.overlay ? 0 : t.size.width / 2), py = y + t.size.height / 2;
            EXPECT_EQ(sheet.rgba[(static_cast<size_t>(py) * sheet.width + px) * 4 + 3], 255) << t.name;
            for (const auto& r : rects)
                EXPECT_FALSE(x < r[0] + r[2] && r[0] < x + t.size.width && y < r[1] + r[3] && r[1] < y + t.size.height)
                    << t.name << " overlaps another region";
            rects.push_back({x, y, t.size.width, t.size.height});
        }
    }
}

TEST(MediaGenerator, PicturesHaveTheirSizeAndDistinctColours) {
    const Files& sink = sharedRepoMedia();
    Decoded bg = decodePicture(file(sink, "graphics/InGame/TestRoom/testRoom_bg.jpg"));
    EXPECT_EQ(bg.width, 800);
    EXPECT_EQ(bg.height, 512);
    const auto& jpg = file(sink, "graphics/InGame/TestRoom/testRoom_bg.jpg");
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

TEST(MediaGenerator, SoundsDecodeToTheirLength) {
    Manifest m = loadManifest(repoManifestDir());
    const Files& sink = sharedRepoMedia();
    for (const auto& s : m.sounds) {
        SCOPED_TRACE(s.path);
        DecodedSound d = decodeMp3(file(sink, s.path));
        ASSERT_EQ(d.rate, kSampleRate);
        ASSERT_EQ(d.channels, 2);
        double expected = s.duration.value_or(durationForName(s.soundClass, assetName(s.path)));
        if (s.morse) {
            std::string text, error;
            ASSERT_TRUE(repoAnswers().expand(*s.morse, text, error)) << error;
            expected = 0;
            for (const auto& seg : morseSegments(text, s.morseUnit, error)) expected += seg.seconds;
        }
        EXPECT_EQ(static_cast<long>(d.samples.size()), std::lround(expected * kSampleRate));
        if (s.soundClass == SoundClass::Effect && !s.morse) {
            EXPECT_GE(expected, 0.1);
            EXPECT_LE(expected, 0.5);
        }
    }
}

TEST(MediaGenerator, MorseSoundSpellsItsText) {
    const Files& sink = sharedRepoMedia();
    DecodedSound d = decodeMp3(file(sink, "audio/SoundFX/MorseTest.mp3"));
    // "he" = .... . at 100 ms a unit: tones of 1 unit, gaps of 1 unit inside a letter, 3 between.
    std::string code;
    for (const auto& [on, windows] : toneRuns(d.samples)) {
        int units = static_cast<int>(std::lround(windows / 10.0));
        if (on) code += units >= 2 ? "-" : ".";
        else if (units >= 2) code += " ";
    }
    EXPECT_EQ(code, ".... .");
    EXPECT_EQ(morseCode("he"), ".... .");
}

TEST(MediaGenerator, RuleFailureStopsBeforeAnythingIsWritten) {
    Manifest m = parse(R"({"atlases": [
            {"path": "graphics/A/A_Sprite_01.png", "textures": [{"name": "knob", "size": [10, 10]}]},
            {"path": "graphics/B/B_Sprite_01.png", "textures": [{"name": "knob", "size": [12, 10]}]}],
        "loadGroups": [{"name": "A", "sheets": ["graphics/A/A_Sprite_01.png"], "walksTo": ["B"]},
                       {"name": "B", "sheets": ["graphics/B/B_Sprite_01.png"]}],
        "sounds": [{"path": "audio/SoundFX/Clue.mp3", "morse": "{PushBoxCode[0:2]}"}]})");
    MemorySink sink;
    try {
        generateMedia(m, Constants::fromHeaderFile("/nonexistent/PuzzleAnswers.h"), GeneratorOptions(), sink);
        FAIL() << "the manifest was accepted";
    } catch (const ManifestError& e) {
        std::string all = joined(e.problems());
        EXPECT_NE(all.find("\"knob\" is 10x10 in graphics/A/A_Sprite_01.png but 12x10 in graphics/B/B_Sprite_01.png"),
                  std::string::npos) << all;
        EXPECT_NE(all.find("sound \"audio/SoundFX/Clue.mp3\""), std::string::npos) << all;
    }
    EXPECT_TRUE(sink.files.empty());
}

TEST(MediaGenerator, ClueTextAndMorseComeFromTheAnswersHeader) {
    fs::path dir = fs::temp_directory_path() / ("mediagen_answers_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        std::ofstream(dir / "PuzzleAnswers.h") << "inline constexpr std::string_view PushBoxCode = \"helix7\";\n";
    }
    Manifest m = parse(R"({"sounds": [{"path": "audio/SoundFX/MorseTwo.mp3", "morse": "{PushBoxCode[2:4]}", "unit": 0.05}],
        "pictures": [{"path": "graphics/X/page.png", "size": [200, 60], "text": ["{PushBoxCode}"]}]})");
    MemorySink sink;
    generateMedia(m, Constants::fromHeaderFile(dir / "PuzzleAnswers.h"), GeneratorOptions(), sink);
    fs::remove_all(dir);
    DecodedSound d = decodeMp3(file(sink, "audio/SoundFX/MorseTwo.mp3"));
    // "li" = .-.. .. : 1+1+3+1+1+1+1 units, a 3-unit gap, 1+1+1 units = 15 units of 50 ms.
    EXPECT_EQ(static_cast<long>(d.samples.size()), std::lround(15 * 0.05 * kSampleRate));
    // The same picture with another text looks different: the label carries the answer.
    Manifest plain = parse(R"({"pictures": [{"path": "graphics/X/page.png", "size": [200, 60], "text": ["------"]}]})");
    MemorySink other;
    generateMedia(plain, Constants(), GeneratorOptions(), other);
    EXPECT_NE(file(sink, "graphics/X/page.png"), file(other, "graphics/X/page.png"));
}

TEST(MediaGenerator, RealFilesAreCopiedInsteadOfGenerated) {
    fs::path real = fs::temp_directory_path() / ("mediagen_real_" + std::to_string(::getpid()));
    fs::create_directories(real / "audio/SoundFX");
    fs::create_directories(real / "graphics/A");
    {
        std::ofstream(real / "audio/SoundFX/Click.mp3", std::ios::binary) << "real sound bytes";
        std::ofstream(real / "graphics/A/A_Sprite_01.png", std::ios::binary) << "real sheet";
    }
    GeneratorOptions options;
    options.overrideDir = real;
    Manifest m = parse(R"({"sounds": [{"path": "audio/SoundFX/Click.mp3"}, {"path": "audio/SoundFX/Other.mp3"}]})");
    MemorySink sink;
    Report report = generateMedia(m, Constants(), options, sink);
    std::string copied(file(sink, "audio/SoundFX/Click.mp3").begin(), file(sink, "audio/SoundFX/Click.mp3").end());
    EXPECT_EQ(copied, "real sound bytes");
    EXPECT_EQ(decodeMp3(file(sink, "audio/SoundFX/Other.mp3")).rate, kSampleRate);
    EXPECT_EQ(report.copied, 1);
    EXPECT_NE(joined(report.warnings).find("media/graphics/A/A_Sprite_01.png is not in the manifest"), std::string::npos);

    // A real sheet without its real descriptor cannot be used.
    Manifest sheet = parse(R"({"atlases": [{"path": "graphics/A/A_Sprite_01.png", "textures": [{"name": "t", "size": [4, 4]}]}]})");
    MemorySink none;
    try {
        generateMedia(sheet, Constants(), options, none);
        ADD_FAILURE() << "a half-replaced atlas was accepted";
    } catch (const ManifestError& e) {
        EXPECT_NE(joined(e.problems()).find("replace the sheet and its descriptor together"), std::string::npos);
    }
    fs::remove_all(real);
}

TEST(MediaGenerator, FolderSinkRemovesFilesDroppedFromTheManifest) {
    fs::path out = fs::temp_directory_path() / ("mediagen_out_" + std::to_string(::getpid()));
    fs::path record = out / "record.txt";
    {
        FolderSink first(out / "media", record);
        first.write("audio/a.mp3", {1, 2}, 7);
        first.write("audio/b.mp3", {3}, 8);
        first.removeStale();
    }
    FolderSink second(out / "media", record);
    second.write("audio/a.mp3", {1, 2}, 7);
    EXPECT_EQ(second.removeStale(), 1);
    EXPECT_TRUE(fs::exists(out / "media/audio/a.mp3"));
    EXPECT_FALSE(fs::exists(out / "media/audio/b.mp3"));
    fs::remove_all(out);
}

TEST(MediaGenerator, ParticleTexturesAreSoftWhiteDotsWithoutLabels) {
    const Files& sink = sharedRepoMedia();
    struct Case {
        const char* path;
        int width, height;
    } cases[] = {{"particles/rain/texture2.png", 8, 64},
                 {"particles/wormhole/vortex.png", 32, 32},
                 {"particles/wormhole2/wormhole.png", 32, 32}};
    for (const auto& c : cases) {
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
    }
}

TEST(MediaGenerator, ParticlePicturesTakeNoLabelAndNeedTransparency) {
    Manifest m;
    std::vector<std::string> problems;
    parseManifestText(R"({"pictures": [
        {"path": "particles/a/dot.jpg", "size": [8, 8], "particle": true},
        {"path": "particles/a/dot.png", "size": [8, 8], "particle": true, "text": ["x"]},
        {"path": "particles/a/ok.png", "size": [8, 8], "particle": true}]})",
                      "test.json", m, problems);
    EXPECT_EQ(problems.size(), 2u);
    ASSERT_EQ(m.pictures.size(), 1u);
    EXPECT_TRUE(m.pictures[0].particle);
}

namespace {

// A folder sink that notes which files it was asked to write.
class NotingFolderSink : public FolderSink {
public:
    using FolderSink::FolderSink;
    void write(const std::string& relPath, const std::vector<uint8_t>& bytes, uint64_t key) override {
        rewritten.insert(relPath);
        FolderSink::write(relPath, bytes, key);
    }
    std::set<std::string> rewritten;
};

} // namespace

// The build's up-to-date check: a run makes again only the files whose entry (or generator, or
// output) changed, and keeps the rest as they are.
TEST(MediaGenerator, ASecondRunRewritesOnlyWhatChanged) {
    const fs::path dir = fs::temp_directory_path() / ("mediagen_incremental_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "manifest");
    auto writeManifest = [&](const std::string& name, const std::string& json) { std::ofstream(dir / "manifest" / name) << json; };
    const std::string room = R"({"pictures": [{"path": "graphics/R/room_bg.jpg", "background": true},
                                              {"path": "graphics/R/note.png", "size": [40, 30], "text": ["%s"]}],
                                 "sounds": [{"path": "audio/SoundFX/Knock.mp3"}],
                                 "files": [{"path": "particles/r/fx.pex", "content": "<particleEmitterConfig/>"}]})";
    auto roomWith = [&](const std::string& note) {
        std::string json = room;
        json.replace(json.find("%s"), 2, note);
        return json;
    };
    writeManifest("room.json", roomWith("first"));
    writeManifest("hud.json", R"({"atlases": [{"path": "graphics/HUD/HUD_Sprite.png", "textures": [
                                      {"name": "button", "size": [20, 20]}, {"name": "arrow", "size": [10, 10]}]}],
                                  "sounds": [{"path": "audio/SoundFX/Beep.mp3", "duration": 0.1}]})");
    GeneratorOptions options;
    options.generatorKey = "generator one";
    const std::set<std::string> all{"graphics/R/room_bg.jpg", "graphics/R/note.png", "audio/SoundFX/Knock.mp3",
                                    "particles/r/fx.pex",     "graphics/HUD/HUD_Sprite.png",
                                    "graphics/HUD/HUD_Sprite.xml", "audio/SoundFX/Beep.mp3"};
    // One build: returns the files written, after checking every file is there and recorded.
    auto build = [&](Report* report = nullptr) {
        NotingFolderSink sink(dir / "media", dir / "record.txt");
        Report r = generateMedia(loadManifest(dir / "manifest"), Constants(), options, sink);
        sink.removeStale();
        const std::vector<std::string> produced = sink.written();
        EXPECT_EQ(std::set<std::string>(produced.begin(), produced.end()), all);
        for (const auto& path : all) EXPECT_TRUE(fs::exists(dir / "media" / path)) << path;
        if (report) *report = r;
        return sink.rewritten;
    };

    Report report;
    EXPECT_EQ(build(&report), all);
    EXPECT_EQ(report.generated, 7);
    EXPECT_EQ(report.upToDate, 0);
    const auto firstNote = readFile(dir / "media/graphics/R/note.png");

    // Nothing changed (the manifest files touched, say): nothing is rewritten.
    EXPECT_TRUE(build(&report).empty());
    EXPECT_EQ(report.generated, 0);
    EXPECT_EQ(report.upToDate, 7);

    // One entry of one manifest file changed: only its file.
    writeManifest("room.json", roomWith("second"));
    EXPECT_EQ(build(), std::set<std::string>{"graphics/R/note.png"});
    EXPECT_NE(readFile(dir / "media/graphics/R/note.png"), firstNote);

    // A file gone from the output, or one whose size no longer matches the record: made again.
    fs::remove(dir / "media/audio/SoundFX/Knock.mp3");
    std::ofstream(dir / "media/particles/r/fx.pex", std::ios::app) << "x";
    EXPECT_EQ(build(), (std::set<std::string>{"audio/SoundFX/Knock.mp3", "particles/r/fx.pex"}));

    // Another generator: everything.
    options.generatorKey = "generator two";
    EXPECT_EQ(build(), all);
    // No generator key: no up-to-date check.
    options.generatorKey.clear();
    EXPECT_EQ(build(), all);
    fs::remove_all(dir);
}

TEST(MediaGenerator, OverlaysAreTransparentInsideWithAnOutlineAndTheirLabel) {
    Manifest m = parse(R"({"pictures": [{"path": "graphics/X/letter_page.png", "size": [300, 200], "overlay": true,
                                        "text": ["a second line"]}],
        "atlases": [{"path": "graphics/X/X_Sprite_01.png", "textures": [
            {"name": "book_page_", "size": [160, 120], "frames": 2, "overlay": true},
            {"name": "lamp", "size": [160, 120]}]}]})");
    MemorySink sink;
    generateMedia(m, Constants(), GeneratorOptions(), sink);

    struct Region { std::string name; Decoded picture; int x, y, width, height; };
    std::vector<Region> overlays{{"letter_page", decodePicture(file(sink, "graphics/X/letter_page.png")), 0, 0, 300, 200}};
    Decoded sheet = decodePicture(file(sink, "graphics/X/X_Sprite_01.png"));
    const auto& xmlBytes = file(sink, "graphics/X/X_Sprite_01.xml");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(xmlBytes.data(), xmlBytes.size()));
    std::map<std::string, std::array<int, 2>> at;
    for (pugi::xml_node st : doc.document_element().children("SubTexture"))
        at[st.attribute("name").as_string()] = {st.attribute("x").as_int(), st.attribute("y").as_int()};
    for (const char* name : {"book_page_00", "book_page_01"})
        overlays.push_back({name, sheet, at[name][0], at[name][1], 160, 120});

    for (const auto& r : overlays) {
        SCOPED_TRACE(r.name);
        ASSERT_GT(r.picture.width, 0);
        auto pixel = [&](int x, int y) { return &r.picture.rgba[(static_cast<size_t>(r.y + y) * r.picture.width + r.x + x) * 4]; };
        // The outline is opaque on all four sides.
        for (auto [x, y] : {std::pair{0, r.height / 2}, {r.width - 1, r.height / 2}, {r.width / 2, 0}, {r.width / 2, r.height - 1}})
            EXPECT_EQ(pixel(x, y)[3], 255) << x << "," << y;
        // Inside, most of the picture lets what lies beneath show; the label is drawn there.
        int clear = 0, lit = 0, inside = 0;
        for (int y = 5; y < r.height - 5; ++y)
            for (int x = 5; x < r.width - 5; ++x, ++inside) {
                clear += pixel(x, y)[3] == 0;
                lit += pixel(x, y)[3] == 255 && pixel(x, y)[0] > 200;
            }
        EXPECT_GT(clear, inside * 3 / 4);
        EXPECT_GT(lit, 30) << "no label drawn";
    }
    // An opaque picture beside them stays opaque.
    auto lamp = at["lamp"];
    EXPECT_EQ(sheet.rgba[(static_cast<size_t>(lamp[1] + 20) * sheet.width + lamp[0] + 20) * 4 + 3], 255);

    // The label is the overlay's own: another name gives another picture.
    Manifest renamed = parse(R"({"pictures": [{"path": "graphics/X/letter_pages.png", "size": [300, 200], "overlay": true,
                                              "text": ["a second line"]}]})");
    MemorySink other;
    generateMedia(renamed, Constants(), GeneratorOptions(), other);
    EXPECT_NE(file(other, "graphics/X/letter_pages.png"), file(sink, "graphics/X/letter_page.png"));
}
