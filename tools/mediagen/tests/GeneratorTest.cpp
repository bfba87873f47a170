/*
 * Runs the media generator from manifest text to output bytes and checks what comes out. A parsed
 * JSON manifest goes to generateMedia() with the constants, the options and a sink: MemorySink
 * holds the files for inspection, while FolderSink writes them beneath a folder and keeps a record
 * by which a later run tells what is stale or unchanged. The results are decoded back to samples
 * or pixels, or compared as bytes. Tests that need a disk work in a temporary folder named after
 * the process id, so that two processes running at once do not share one. With a folder sink,
 * removeStale() comes after the writes.
 */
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
#include "support/EachRow.h"

using namespace vantrel::mediagen;
using namespace vantrel::mediagen::testing;
using vantrel::testing::eachRow;
namespace fs = std::filesystem;

// Two runs of the repository's manifest give the same bytes: the build's (the generator program, on
// its threads) and this library's, with the sanitizers, on three. (Where a real file takes a
// stand-in's place, the build copied it.)
TEST(MediaGenerator, SameManifestGivesTheSameBytes) {
    const Files& built = builtRepoMedia();
    const Files& shared = sharedRepoMedia();
    // Without a lower bound, an empty shared run would pass the loop below without comparing
    // anything.
    ASSERT_GE(shared.size(), 10u);
    size_t standIns = 0;
    // A return inside the lambda, the early one or the one in ASSERT_TRUE, ends the check of one
    // file and not the whole test.
    eachRow(shared, [&](const auto& file) {
        const auto& [path, bytes] = file;
        if (realFileAt(path)) return;
        // Counted before the lookup, so a file absent from the build still counts and shows up in
        // the size comparison at the end as well.
        ++standIns;
        // Must stop here when the path is missing, because at() on the next line would throw.
        ASSERT_TRUE(built.count(path)) << path << " is not in the build's media";
        EXPECT_TRUE(bytes == built.at(path)) << path << " differs between two runs";
        EXPECT_FALSE(bytes.empty()) << path;
    });
    // The loop finds shared files that the build lacks; this finds the reverse. It counts
    // generated files alone, so it holds only while builtRepoMedia() leaves out the paths for
    // which realFileAt() finds a real file.
    EXPECT_EQ(built.size(), standIns) << "the build's media hold files the manifest does not list";
}

TEST(MediaGenerator, RuleFailureStopsBeforeAnythingIsWritten) {
    // Two independent mistakes in one manifest: "knob" has different sizes in two sheets whose
    // load groups are joined by "walksTo", and the sound needs a constant that the header path
    // below cannot supply.
    Manifest m = parse(R"({"atlases": [
            {"path": "graphics/A/A_Sprite_01.png", "textures": [{"name": "knob", "size": [10, 10]}]},
            {"path": "graphics/B/B_Sprite_01.png", "textures": [{"name": "knob", "size": [12, 10]}]}],
        "loadGroups": [{"name": "A", "sheets": ["graphics/A/A_Sprite_01.png"], "walksTo": ["B"]},
                       {"name": "B", "sheets": ["graphics/B/B_Sprite_01.png"]}],
        "sounds": [{"path": "audio/SoundFX/Clue.mp3", "morse": "{PushBoxCode[0:2]}"}]})");
    MemorySink sink;
    try {
        // The header does not exist, yet that must surface as a problem of the sound that uses
        // PushBoxCode. Were it raised as an error of its own here, the message about "knob" would
        // be lost.
        generateMedia(m, Constants::fromHeaderFile("/nonexistent/PuzzleAnswers.h"), GeneratorOptions(), sink);
        FAIL() << "the manifest was accepted";
    } catch (const ManifestError& e) {
        // Both mistakes have to be in the one exception, so the generator gathers problems instead
        // of stopping at the first.
        std::string all = joined(e.problems());
        EXPECT_NE(all.find("\"knob\" is 10x10 in graphics/A/A_Sprite_01.png but 12x10 in graphics/B/B_Sprite_01.png"),
                  std::string::npos) << all;
        EXPECT_NE(all.find("sound \"audio/SoundFX/Clue.mp3\""), std::string::npos) << all;
    }
    // Holds only if the rules are checked before the first write; a sink on disk would otherwise
    // be left half filled.
    EXPECT_TRUE(sink.files.empty());
}

TEST(MediaGenerator, ClueTextAndMorseComeFromTheAnswersHeader) {
    fs::path dir = fs::temp_directory_path() / ("mediagen_answers_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // fromHeaderFile() reads it.
        std::ofstream(dir / "PuzzleAnswers.h") << "inline constexpr std::string_view PushBoxCode = \"helix7\";\n";
    }
    // Slices count from 0 and leave out their end: characters 2 and 3 of "helix7" are "l" and "i".
    Manifest m = parse(R"({"sounds": [{"path": "audio/SoundFX/MorseTwo.mp3", "morse": "{PushBoxCode[2:4]}", "unit": 0.05}],
        "pictures": [{"path": "graphics/X/page.png", "size": [200, 60], "text": ["{PushBoxCode}"]}]})");
    MemorySink sink;
    generateMedia(m, Constants::fromHeaderFile(dir / "PuzzleAnswers.h"), GeneratorOptions(), sink);
    // The constants were read during the call above, so the folder can go before the checks, and a
    // failing check does not leave it behind.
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
        // The folder mirrors the manifest's paths; a real file is found by having the same
        // relative path.
        std::ofstream(real / "audio/SoundFX/Click.mp3", std::ios::binary) << "real sound bytes";
        std::ofstream(real / "graphics/A/A_Sprite_01.png", std::ios::binary) << "real sheet";
    }
    GeneratorOptions options;
    options.overrideDir = real;
    // Lists one sound with a real file and one without, and leaves out the sheet that also lies in
    // the override folder.
    Manifest m = parse(R"({"sounds": [{"path": "audio/SoundFX/Click.mp3"}, {"path": "audio/SoundFX/Other.mp3"}]})");
    MemorySink sink;
    Report report = generateMedia(m, Constants(), options, sink);
    std::string copied(file(sink, "audio/SoundFX/Click.mp3").begin(), file(sink, "audio/SoundFX/Click.mp3").end());
    // These bytes are no MP3 at all, so the match shows that a real file is passed through without
    // being decoded or encoded again.
    EXPECT_EQ(copied, "real sound bytes");
    EXPECT_EQ(decodeMp3(file(sink, "audio/SoundFX/Other.mp3")).rate, kSampleRate);
    // The unlisted sheet is not counted as copied; it gives a warning, and the run still succeeds.
    EXPECT_EQ(report.copied, 1);
    EXPECT_NE(joined(report.warnings).find("media/graphics/A/A_Sprite_01.png is not in the manifest"), std::string::npos);

    // A real sheet without its real descriptor cannot be used.
    Manifest sheet = parse(R"({"atlases": [{"path": "graphics/A/A_Sprite_01.png", "textures": [{"name": "t", "size": [4, 4]}]}]})");
    MemorySink none;
    try {
        generateMedia(sheet, Constants(), options, none);
        // ADD_FAILURE() lets the test go on to remove its folder, where FAIL() would return at
        // once.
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
        // The inner scope ends the first sink before a second one opens the same folder and
        // record, as two separate runs would.
        FolderSink first(out / "media", record);
        // The last argument is the file's key, which is kept apart from its bytes; "a.mp3" is
        // written with the same key in both runs.
        first.write("audio/a.mp3", {1, 2}, 7);
        first.write("audio/b.mp3", {3}, 8);
        first.removeStale();
    }
    FolderSink second(out / "media", record);
    second.write("audio/a.mp3", {1, 2}, 7);
    // The second sink has the record of two files but was given just "a.mp3", so "b.mp3" is stale
    // and the count is 1. Called before the write, it would have no way to know that "a.mp3" is
    // still wanted.
    EXPECT_EQ(second.removeStale(), 1);
    EXPECT_TRUE(fs::exists(out / "media/audio/a.mp3"));
    EXPECT_FALSE(fs::exists(out / "media/audio/b.mp3"));
    fs::remove_all(out);
}

TEST(MediaGenerator, ParticlePicturesTakeNoLabelAndNeedTransparency) {
    Manifest m;
    std::vector<std::string> problems;
    // Problems are added to the list and parsing goes on, so one bad entry does not hide the next.
    // The first is a JPEG, which cannot hold transparency, and the second has a text.
    parseManifestText(R"({"pictures": [
        {"path": "particles/a/dot.jpg", "size": [8, 8], "particle": true},
        {"path": "particles/a/dot.png", "size": [8, 8], "particle": true, "text": ["x"]},
        {"path": "particles/a/ok.png", "size": [8, 8], "particle": true}]})",
                      "test.json", m, problems);
    EXPECT_EQ(problems.size(), 2u);
    // Refused entries leave nothing in the manifest; the one picture left is "ok.png". The
    // assertion also guards the index below.
    ASSERT_EQ(m.pictures.size(), 1u);
    EXPECT_TRUE(m.pictures[0].particle);
}

namespace {

// A folder sink that notes which files it was asked to write.
class NotingFolderSink : public FolderSink {
public:
    using FolderSink::FolderSink;
    // Notes the path and then hands the write on, so the folder and the record behave as with a
    // plain FolderSink. Files found up to date do not come through here, although written() lists
    // them too; that difference is what the test below measures.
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
    // A record left by an earlier process with the same id would make the first build skip files,
    // so the test starts from nothing.
    fs::remove_all(dir);
    fs::create_directories(dir / "manifest");
    auto writeManifest = [&](const std::string& name, const std::string& json) { std::ofstream(dir / "manifest" / name) << json; };
    const std::string room = R"({"pictures": [{"path": "graphics/R/room_bg.jpg", "background": true},
                                              {"path": "graphics/R/note.png", "size": [40, 30], "text": ["%s"]}],
                                 "sounds": [{"path": "audio/SoundFX/Knock.mp3"}],
                                 "files": [{"path": "particles/r/fx.pex", "content": "<particleEmitterConfig/>"}]})";
    // Puts the note's text in place of the "%s" in a copy of the template, so two versions of the
    // room differ in a single entry.
    auto roomWith = [&](const std::string& note) {
        std::string json = room;
        json.replace(json.find("%s"), 2, note);
        return json;
    };
    writeManifest("room.json", roomWith("first"));
    writeManifest("hud.json", R"({"atlases": [{"path": "graphics/HUD/HUD_Sprite.png", "textures": [
                                      {"name": "button", "size": [40, 20]}, {"name": "arrow", "size": [10, 10], "label": false}]}],
                                  "sounds": [{"path": "audio/SoundFX/Beep.mp3", "duration": 0.1}]})");
    GeneratorOptions options;
    options.generatorKey = "generator one";
    // Seven files from six entries: four from the room, the beep, and an atlas that gives both a
    // sheet and its descriptor.
    const std::set<std::string> all{"graphics/R/room_bg.jpg", "graphics/R/note.png", "audio/SoundFX/Knock.mp3",
                                    "particles/r/fx.pex",     "graphics/HUD/HUD_Sprite.png",
                                    "graphics/HUD/HUD_Sprite.xml", "audio/SoundFX/Beep.mp3"};
    // One build, handed the record of the words the one before made, as the program does: returns
    // the files written, after checking every file is there and recorded, with every picture's words.
    WordsRecord words;
    // Takes options and words by reference, so a change made to either between two calls reaches
    // the next build.
    auto build = [&](Report* report = nullptr) {
        NotingFolderSink sink(dir / "media", dir / "record.txt");
        options.earlierWords = &words;
        Report r = generateMedia(loadManifest(dir / "manifest"), Constants(), options, sink);
        sink.removeStale();
        const std::vector<std::string> produced = sink.written();
        // written() has to include the files that were kept, or removeStale() would delete them as
        // dropped.
        EXPECT_EQ(std::set<std::string>(produced.begin(), produced.end()), all);
        for (const auto& path : all) EXPECT_TRUE(fs::exists(dir / "media" / path)) << path;
        std::set<std::string> pictures;
        // Words are recorded for pictures and sheets; the descriptor, the sounds and the particle
        // file have none.
        for (const auto& [path, file] : r.words.files()) pictures.insert(path);
        EXPECT_EQ(pictures, (std::set<std::string>{"graphics/R/room_bg.jpg", "graphics/R/note.png", "graphics/HUD/HUD_Sprite.png"}));
        // Replaced after the run, because options.earlierWords points at this same object while
        // generateMedia() works.
        words = r.words;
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
    // The three other files of room.json stay, so the check goes by entry and not by manifest
    // file.
    EXPECT_EQ(build(), std::set<std::string>{"graphics/R/note.png"});
    EXPECT_NE(readFile(dir / "media/graphics/R/note.png"), firstNote);

    // A file gone from the output, or one whose size no longer matches the record: made again.
    fs::remove(dir / "media/audio/SoundFX/Knock.mp3");
    // One byte more changes the size, which is enough to have the file made again although its
    // entry is the same.
    std::ofstream(dir / "media/particles/r/fx.pex", std::ios::app) << "x";
    EXPECT_EQ(build(), (std::set<std::string>{"audio/SoundFX/Knock.mp3", "particles/r/fx.pex"}));

    // A picture whose words the earlier record lacks: made again, so that its words are known.
    WordsRecord without;
    for (const auto& [path, file] : words.files())
        if (path != "graphics/HUD/HUD_Sprite.png") without.add(path, file);
    // Overwrites the object that options.earlierWords points to, so the next build sees a record
    // without the sheet.
    words = without;
    // The descriptor comes along although nothing is missing for it: a sheet and its descriptor
    // are made as a pair.
    EXPECT_EQ(build(), (std::set<std::string>{"graphics/HUD/HUD_Sprite.png", "graphics/HUD/HUD_Sprite.xml"}));
    // Two textures give two records in manifest order, including "arrow", which carries no label.
    ASSERT_EQ(words.files().at("graphics/HUD/HUD_Sprite.png").pictures.size(), 2u);
    EXPECT_EQ(words.files().at("graphics/HUD/HUD_Sprite.png").pictures[0].name, "button");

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
            {"name": "book_page_", "title": "page", "size": [160, 120], "frames": 2, "overlay": true},
            {"name": "lamp", "size": [160, 120]}]}]})");
    MemorySink sink;
    generateMedia(m, Constants(), GeneratorOptions(), sink);

    // A rectangle within a decoded picture, so the same checks serve a picture file of its own and
    // a texture packed into a sheet.
    struct Region { std::string name; Decoded picture; int x, y, width, height; };
    std::vector<Region> overlays{{"letter_page", decodePicture(file(sink, "graphics/X/letter_page.png")), 0, 0, 300, 200}};
    Decoded sheet = decodePicture(file(sink, "graphics/X/X_Sprite_01.png"));
    const auto& xmlBytes = file(sink, "graphics/X/X_Sprite_01.xml");
    // Where a texture lies in the sheet is the packer's choice, so positions are read from the
    // descriptor instead of being assumed.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(xmlBytes.data(), xmlBytes.size()));
    std::map<std::string, std::array<int, 2>> at;
    for (pugi::xml_node st : doc.document_element().children("SubTexture"))
        at[st.attribute("name").as_string()] = {st.attribute("x").as_int(), st.attribute("y").as_int()};
    for (const char* name : {"book_page_00", "book_page_01"})
        overlays.push_back({name, sheet, at[name][0], at[name][1], 160, 120});

    eachRow(overlays, [&](const auto& r) {
        SCOPED_TRACE(r.name);
        ASSERT_GT(r.picture.width, 0);
        // Points at the four bytes of a pixel, red first and alpha at index 3, with x and y
        // counted from the region's corner. In the 300-wide letter page, pixel(5, 5) starts at
        // byte (5 * 300 + 5) * 4 = 6020.
        auto pixel = [&](int x, int y) { return &r.picture.rgba[(static_cast<size_t>(r.y + y) * r.picture.width + r.x + x) * 4]; };
        // The outline is opaque on all four sides.
        for (auto [x, y] : {std::pair{0, r.height / 2}, {r.width - 1, r.height / 2}, {r.width / 2, 0}, {r.width / 2, r.height - 1}})
            EXPECT_EQ(pixel(x, y)[3], 255) << x << "," << y;
        // Inside, most of the picture lets what lies beneath show; the label is drawn there.
        int clear = 0, lit = 0, inside = 0;
        // The margin of 5 pixels keeps the outline out of the counts. The letter page leaves 290 x
        // 190 = 55100 pixels, of which more than 41325 must be clear.
        for (int y = 5; y < r.height - 5; ++y)
            for (int x = 5; x < r.width - 5; ++x, ++inside) {
                clear += pixel(x, y)[3] == 0;
                lit += pixel(x, y)[3] == 255 && pixel(x, y)[0] > 200;
            }
        EXPECT_GT(clear, inside * 3 / 4);
        EXPECT_GT(lit, 30) << "no label drawn";
    });
    // An opaque picture beside them stays opaque.
    auto lamp = at["lamp"];
    // Looks 20 pixels in from the lamp's corner: transparency belongs to a texture and does not
    // spread to its neighbours in the sheet.
    EXPECT_EQ(sheet.rgba[(static_cast<size_t>(lamp[1] + 20) * sheet.width + lamp[0] + 20) * 4 + 3], 255);

    // The label is the overlay's own: another name gives another picture.
    Manifest renamed = parse(R"({"pictures": [{"path": "graphics/X/letter_pages.png", "size": [300, 200], "overlay": true,
                                              "text": ["a second line"]}]})");
    // The second line of text is the same in both pictures, so it is the part of the label taken
    // from the name that makes them differ.
    MemorySink other;
    generateMedia(renamed, Constants(), GeneratorOptions(), other);
    EXPECT_NE(file(other, "graphics/X/letter_pages.png"), file(sink, "graphics/X/letter_page.png"));
}
