/*
 * Drives the asset manager from file names to finished stores and checks names, progress reports,
 * stored assets and exact log lines. The naming tests call its name functions directly; the others
 * use a fixture that writes small media files into a temporary root, queues their addresses, calls
 * loadQueue and then advances a fake host frame by frame until the load reports 1. Loading needs a
 * running engine with a granted context, so the fixture sets these up before the test body and
 * takes them down in reverse. The media root, log sink, debug switch and lost-context flag are
 * shared by the whole process and are put back after each fixture test. Bitmap fonts register with
 * TextField rather than with the manager, so the font tests unregister what they loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <stb/stb_image_write.h>

#include "engine/core/Engine.h"
#include "engine/errors/Errors.h"
#include "engine/events/Event.h"
#include "engine/text/BitmapChar.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextField.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureAtlas.h"
#include "engine/utils/AssetManager.h"
#include "game/Game.h"
#include "platform/BitmapData.h"
#include "platform/File.h"
#include "platform/Log.h"
#include "platform/MediaRoot.h"
#include "platform/fake/FakeHost.h"
#include "platform/fake/FakeTexture3D.h"
#include "platform/Sound.h"
#include "platform/SoundChannel.h"
#include "platform/sdl/Mpg123Decoder.h"
#include "support/EachRow.h"
#include "support/FileSoundAssets.h"

using namespace vantrel;
using vantrel::testing::eachRow;
namespace fs = std::filesystem;
using platform::FakeHost;

namespace {

// Encodes a bitmap filled with one ARGB colour. savePng writes to a path, so the bytes take a
// detour through a temporary file; the process id in its name keeps test processes running side by
// side from overwriting each other's file.
std::vector<uint8_t> pngBytes(int w, int h, uint32_t argb) {
    platform::BitmapData bitmap(w, h, true, argb);
    fs::path tmp = fs::temp_directory_path() / ("vantrel-png-" + std::to_string(::getpid()) + ".png");
    bitmap.savePng(tmp.c_str());
    std::ifstream in(tmp, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The stream is still open at this point, which POSIX allows: the name goes at once and the
    // data when the stream closes.
    fs::remove(tmp);
    return bytes;
}

// Encodes a w by h RGB picture in memory. The samples follow i * 7 cut to eight bits, so they
// wrap: i = 36 gives 252 and i = 37 gives 259 - 256 = 3.
std::vector<uint8_t> jpegBytes(int w, int h) {
    std::vector<uint8_t> rgb(size_t(w) * h * 3, 0);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(i * 7);
    std::vector<uint8_t> out;
    // stb hands over the encoded data in several chunks, so the callback has to append to the
    // vector behind ctx; assigning would keep just the last chunk. The 3 is the number of channels
    // and 90 the quality.
    stbi_write_jpg_to_func(
        [](void* ctx, void* data, int size) {
            auto* v = static_cast<std::vector<uint8_t>*>(ctx);
            v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &out, w, h, 3, rgb.data(), 90);
    return out;
}

// Describes two regions of a 16 by 8 picture: "door" covers x 0 to 8, "lamp" x 8 to 16 in the
// upper half. Tests using it must name their picture sheet.png, because imagePath is how the
// descriptor finds its texture.
const std::string kAtlasXml = R"(<TextureAtlas imagePath="sheet.png">
  <SubTexture name="door" x="0" y="0" width="8" height="8"/>
  <SubTexture name="lamp" x="8" y="0" width="8" height="4"/>
</TextureAtlas>)";

// A media root in a temporary folder, an engine with a fake GPU context (lost-context handling on)
// and the log captured.
struct AssetLoading : ::testing::Test {
    fs::path base;
    std::string previousRoot;
    std::unique_ptr<FakeHost> host;
    std::unique_ptr<Engine> engine;
    // Every line the log sink received since SetUp installed it. Tests that run several cases
    // clear it between them so that counts belong to one case.
    std::vector<std::string> lines;
    platform::LogSink previousSink;
    bool debugBefore = false;

    void SetUp() override {
        previousRoot = platform::MediaRoot::get();
        // mkdtemp overwrites the six X characters in place, so the template must be a modifiable
        // string and not a literal.
        std::string templ = (fs::temp_directory_path() / "vantrel-assets-XXXXXX").string();
        base = fs::path(mkdtemp(templ.data()));
        fs::create_directories(base / "app" / "media");
        // The root is the app folder inside base, not base itself, so an address such as
        // "media/a.json" resolves below app, while "../outside.png" points out of the root.
        platform::MediaRoot::set((base / "app").string());
        Engine::setHandleLostContext(true);
        host = std::make_unique<FakeHost>();
        engine = std::make_unique<Engine>(RootClass::of<Game>("Game"), &host->stage());
        engine->start();
        host->grantContext();
        // The sink goes in after the engine has started and received its context, so start-up
        // lines stay out of the captured list. Several tests compare the whole list and would fail
        // on extra lines.
        previousSink = platform::setLogSink([this](const std::string& l) { lines.push_back(l); });
        // The per-file lines are on the debug channel.
        debugBefore = platform::debugEnabled();
        platform::setDebugEnabled(true);
    }
    // The sink captures this fixture, so it is replaced before anything is destroyed. The engine
    // holds the address of the host's stage and therefore has to go before the host.
    void TearDown() override {
        platform::setDebugEnabled(debugBefore);
        platform::setLogSink(previousSink);
        engine.reset();
        host.reset();
        Engine::setHandleLostContext(false);
        platform::MediaRoot::set(previousRoot);
        fs::remove_all(base);
    }

    // Writes media/<rel> and returns its relative address.
    std::string put(const std::string& rel, const std::vector<uint8_t>& bytes) {
        fs::path p = base / "app" / "media" / rel;
        // Lets a test name nested paths such as "set/sub/b.json" without making the folders first.
        fs::create_directories(p.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the bytes are in
        // the file before the address is returned.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return "media/" + rel;
    }
    // Copies by the string's length and not up to a zero byte, so text with embedded zeros is
    // written whole.
    std::string put(const std::string& rel, const std::string& text) {
        return put(rel, std::vector<uint8_t>(text.begin(), text.end()));
    }

    // Loads the queue frame by frame (1 ms each) until it reports 1; returns every report.
    std::vector<double> load(AssetManager& assets, int maxFrames = 200) {
        std::vector<double> reports;
        assets.loadQueue([&](double r) { reports.push_back(r); });
        // The empty check guards back() until the first report has come. The frame limit makes a
        // load that never finishes end as a failed expectation on the last report instead of an
        // endless loop.
        for (int i = 0; i < maxFrames && (reports.empty() || reports.back() != 1.0); ++i) host->advance(1);
        return reports;
    }

    // Matches a whole line exactly; use linesStartingWith when the end of the message comes from a
    // decoder or parser.
    bool logged(const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l == text; });
    }
    // Searching backwards from position 0 can match only at the start of the line, which makes
    // rfind a prefix test.
    std::vector<std::string> linesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
};

// Goes through the root because an atlas region has no pixels of its own: coordinates read from
// the result are those of the whole sheet. The cast gives null if the base is not a fake texture.
platform::FakeTexture3D* gpuTexture(const Texture& texture) {
    return dynamic_cast<platform::FakeTexture3D*>(texture.root()->base());
}

} // namespace

// ---- naming ----------------------------------------------------------------------------------

TEST(AssetNaming, NamesComeFromTheFileNameWithoutFolderAndExtension) {
    // The last dot that is followed by a word character starts the extension, so "archive.tar.gz"
    // keeps ".tar". In "a.b/c" nothing after the slash has an extension, so the match falls back
    // to "a" before ".b". "a/.png" has no character between slash and dot, so the slash becomes
    // part of the name. Up to four extension characters count, which is why "a.toolongext" still
    // gives "a". Where the first line has no extension, as with "README", the next line is tried.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"./media/graphics/InGame/ContainmentInterior/ContainmentInterior_Sprite_01.png",
         "ContainmentInterior_Sprite_01"},
        {"archive.tar.gz", "archive.tar"},
        {"a.b/c", "a"},
        {"app:/media/a%20b.xml", "a b"},
        {"%20x.png", " x"},
        {"Lab_01.PNG?v=2", "Lab_01"},
        {"C:\\media\\pic.jpeg", "pic"},
        {"dir/.hidden.png", ".hidden"},
        {"a/.png", "a/"},
        {"a.toolongext", "a"},
        {"x.png\ny.jpg", "x"},
        {"README\nnotes/b.txt", "b"},
    };
    for (const auto& [url, name] : cases) EXPECT_EQ(AssetManager::getName(url), name) << url;
    EXPECT_EQ(AssetManager::getName(platform::File("/tmp/some%20dir/a b.mp3")), "a b");
}

TEST(AssetNaming, NamesAgreeWithTheNamePattern) {
    // The regular expression serves as the reference: group 1 is the folder, group 2 the name,
    // group 3 a dot with one to four word characters. The groups are greedy, so "q/w.e?x=1.2"
    // gives "w.e?x=1". The dot does not match a line break, so "x.\ny.z" gives "y".
    const std::regex pattern(R"((.*[\\\/])?(.+)(\.[\w]{1,4}))");
    // None of these inputs holds a percent escape, since the bare pattern would not decode it.
    // "/a./b" has no dot before a word character and takes the throwing branch.
    const std::vector<std::string> inputs = {"a/b/c.d/e.f", "..x", "a..b", "/.a.b", "a\\b/c.x_y", "x.\ny.z",
                                             "q/w.e?x=1.2", "a.b.c.d", "\r.a/b.c", "/a./b", "ab.c/d.e/"};
    for (const std::string& input : inputs) {
        std::smatch m;
        if (std::regex_search(input, m, pattern))
            EXPECT_EQ(AssetManager::getName(input), m[2].str()) << input;
        else
            EXPECT_THROW(AssetManager::getName(input), ArgumentError) << input;
    }
}

TEST(AssetNaming, UnnamableAssetsThrowWithTheirText) {
    struct Case {
        AssetManager::RawAsset asset;
        std::string message;
    };
    auto embedded = std::make_shared<EmbeddedAssets>();
    embedded->qualifiedName = "game::Media";
    // The message quotes the text as it was passed in, so "a%20" keeps its escape. ".png" fails
    // because at least one character must stand before the extension. Embedded assets have no file
    // name and are reported by their qualified name.
    const std::vector<Case> cases = {
        {std::string("README"), "Could not extract name from String 'README'"},
        {std::string("a%20"), "Could not extract name from String 'a%20'"},
        {std::string(".png"), "Could not extract name from String '.png'"},
        {std::shared_ptr<const EmbeddedAssets>(embedded), "Cannot extract names for objects of type 'game::Media'"},
    };
    for (const Case& c : cases) {
        try {
            AssetManager::getName(c.asset);
            // Reached only when getName returned without throwing. The failure is not fatal, so
            // the remaining cases still run.
            ADD_FAILURE() << c.message;
        } catch (const ArgumentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(AssetNaming, FirstMeaningfulByteSkipsMarksAndBlankBytes) {
    auto bytes = [](std::initializer_list<int> v) {
        std::vector<uint8_t> out;
        for (int b : v) out.push_back(uint8_t(b));
        return out;
    };
    // After the UTF-8 mark come a line feed, a carriage return, a space and a zero byte, all
    // skipped before the brace is compared. The next two lines do the same with a UTF-16 and a
    // UTF-32 mark.
    EXPECT_TRUE(AssetManager::byteArrayStartsWith(bytes({0xEF, 0xBB, 0xBF, '\n', '\r', ' ', 0, '{'}), '{'));
    EXPECT_TRUE(AssetManager::byteArrayStartsWith(bytes({0xFF, 0xFE, '<'}), '<'));
    EXPECT_TRUE(AssetManager::byteArrayStartsWith(bytes({0x00, 0x00, 0xFE, 0xFF, '['}), '['));
    EXPECT_FALSE(AssetManager::byteArrayStartsWith(bytes({'\t', '{'}), '{')); // tabs are not skipped
    // With nothing but a mark and blanks the search runs to the end of the array and answers
    // false, as it does for the empty array below.
    EXPECT_FALSE(AssetManager::byteArrayStartsWith(bytes({0xEF, 0xBB, 0xBF, ' '}), '{'));
    EXPECT_FALSE(AssetManager::byteArrayStartsWith({}, '<'));
}

// ---- stores ----------------------------------------------------------------------------------

TEST_F(AssetLoading, TexturesListInCaseInsensitiveOrderAndLooseTexturesWin) {
    AssetManager assets;
    auto walk02 = Texture::fromColor(4, 4);
    assets.addTexture("walk_02", walk02);
    assets.addTexture("Walk_01", Texture::fromColor(4, 4));
    auto atlas = std::make_shared<TextureAtlas>(Texture::fromColor(16, 16));
    atlas->addRegion("walk_03", Rectangle(0, 0, 2, 2));
    atlas->addRegion("walk_02", Rectangle(0, 0, 3, 3));
    assets.addTextureAtlas("sheet", atlas);

    // "walk_02" stands twice because the loose texture and the atlas region are both listed; names
    // are not merged across the stores. Case is ignored for the order, so "Walk_01" comes first.
    EXPECT_EQ(assets.getTextureNames(), (std::vector<std::string>{"Walk_01", "walk_02", "walk_02", "walk_03"}));
    EXPECT_EQ(assets.getTextureNames("walk_"), (std::vector<std::string>{"walk_02", "walk_02", "walk_03"}));
    EXPECT_EQ(assets.getTexture("walk_02"), walk02); // the loose texture before the region
    EXPECT_DOUBLE_EQ(assets.getTexture("walk_03")->width(), 2);

    std::vector<std::string> earlier = {"zebra", "apple"};
    // With a vector passed in, the matches are added to what it holds and the whole vector is
    // sorted, so the earlier "zebra" and "apple" change places around "Walk_01".
    assets.getTextureNames("Walk_", earlier);
    EXPECT_EQ(earlier, (std::vector<std::string>{"apple", "Walk_01", "zebra"}));

    std::vector<AssetManager::TexturePtr> textures = {walk02};
    assets.getTextures("W", textures); // the prefix test is case-sensitive
    ASSERT_EQ(textures.size(), 2u);
    // Unlike the names above, the textures already in the vector keep their place and the matches
    // follow them.
    EXPECT_EQ(textures[0], walk02);
    EXPECT_EQ(textures[1], assets.getTexture("Walk_01"));
}

// The two "door" regions are 4 and 8 wide, so the width tells which atlas answered.
TEST_F(AssetLoading, TheNewestAtlasAnswersFirst) {
    AssetManager assets;
    auto older = std::make_shared<TextureAtlas>(Texture::fromColor(16, 16));
    older->addRegion("door", Rectangle(0, 0, 4, 4));
    auto newer = std::make_shared<TextureAtlas>(Texture::fromColor(16, 16));
    newer->addRegion("door", Rectangle(0, 0, 8, 8));
    assets.addTextureAtlas("Room_A", older);
    assets.addTextureAtlas("Room_B", newer);
    EXPECT_DOUBLE_EQ(assets.getTexture("door")->width(), 8);
    assets.addTextureAtlas("Room_A", older); // added again: now the newest
    EXPECT_DOUBLE_EQ(assets.getTexture("door")->width(), 4);
    // Taking out the newest entry uncovers the region of the same name in the atlas that remains.
    assets.removeTextureAtlas("Room_A", false);
    EXPECT_DOUBLE_EQ(assets.getTexture("door")->width(), 8);
}

TEST_F(AssetLoading, AddingAndRemovingWriteTheirLines) {
    AssetManager assets;
    assets.setVerbose(true);
    auto texture = Texture::fromColor(4, 4);
    assets.addTexture("t", texture);
    assets.addTexture("t", texture);
    assets.addByteArray("b", std::make_shared<AssetManager::Bytes>(3, 1));
    assets.addByteArray("b", std::make_shared<AssetManager::Bytes>(2, 1));
    assets.removeTexture("t", false);
    assets.removeTexture("none");
    // The list is compared whole, so both wording and order are fixed: the line for the action
    // comes first and the warning about a replaced name after it. Adding a texture under a used
    // name writes two more lines than a byte array does, and removing an unknown name writes the
    // same two lines as a real removal without throwing.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "[AssetManager] Adding texture 't'",
                         "[AssetManager] Adding texture 't'",
                         "ALREADY IN TEXTURES",
                         "t in mTextures already",
                         "[AssetManager] Warning: name was already in use; the previous texture will be replaced.",
                         "[AssetManager] Adding byte array 'b'",
                         "[AssetManager] Adding byte array 'b'",
                         "[AssetManager] Warning: name was already in use; the previous byte array will be replaced.",
                         "[AssetManager] Removing texture 't'",
                         "TEXTURE_NAME: t",
                         "[AssetManager] Removing texture 'none'",
                         "TEXTURE_NAME: none",
                     }));
    EXPECT_NE(texture->base(), nullptr); // removed without disposing: still usable
    // The first array had three bytes and the second two, so a size of 2 shows that the later one
    // took the name.
    EXPECT_EQ(assets.getByteArray("b")->size(), 2u);
}

// Without the debug channel the per-file lines stay quiet while a missing file is still reported.
TEST_F(AssetLoading, PerFileLinesAreDebugLinesAndAMissingFileStillShows) {
    // SetUp has switched debug lines on; TearDown restores the value from before SetUp, so this
    // change does not leak into other tests.
    platform::setDebugEnabled(false);
    AssetManager assets;
    assets.enqueue(put("a.json", "{}"));
    assets.enqueue(platform::File::applicationDirectory().resolvePath("./media/nothing.png"));
    load(assets);
    EXPECT_TRUE(linesStartingWith("RAW ASSET").empty());
    EXPECT_TRUE(linesStartingWith("ENQUE NAME").empty());
    // The comparison covers the whole log, so loading a.json must not have written a line either.
    EXPECT_EQ(lines, std::vector<std::string>{"[AssetManager] File or directory not found: 'app:/media/nothing.png'"});
}

// ---- the queue -------------------------------------------------------------------------------

TEST_F(AssetLoading, ThreeFilesLoadLastFirstWithTheProgressSequence) {
    AssetManager assets;
    assets.setVerbose(true);
    for (const char* n : {"a", "b", "c"}) assets.enqueue(put(std::string(n) + ".json", "{\"n\": \"" + std::string(n) + "\"}"));
    const std::vector<double> reports = load(assets);

    const double step = 0.99 / 3;
    // Each file gives two reports: its start at 1 - remaining / 3, then the same plus 0.33. The
    // sequence is 0, 0.33, 0.3333, 0.6633, 0.6667, 0.9967, 1. Because the step is 0.99 / 3 and not
    // 1 / 3, a file's second report stays below the start of the next one and 1 is left for the
    // real end.
    const std::vector<double> expected = {0, step, 1 - 2.0 / 3, 1 - 2.0 / 3 + step, 1 - 1.0 / 3, 1 - 1.0 / 3 + step, 1};
    ASSERT_EQ(reports.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_DOUBLE_EQ(reports[i], expected[i]) << i;
    // Files are taken from the end of the queue, so the last one queued is stored first.
    EXPECT_EQ(linesStartingWith("[AssetManager] Adding object"),
              (std::vector<std::string>{"[AssetManager] Adding object 'c'", "[AssetManager] Adding object 'b'",
                                        "[AssetManager] Adding object 'a'"}));
    EXPECT_EQ((*assets.getObject("b"))["n"], "b");
    EXPECT_FALSE(assets.isLoading());
    EXPECT_EQ(assets.Loaded.size(), 3u);
}

TEST_F(AssetLoading, EmptyQueueReportsOneBeforeLoadQueueReturns) {
    AssetManager assets;
    std::vector<std::pair<double, bool>> reports;
    // No frame is advanced here: the report has to arrive inside the call, with isLoading already
    // false when the callback runs.
    assets.loadQueue([&](double r) { reports.emplace_back(r, assets.isLoading()); });
    EXPECT_EQ(reports, (std::vector<std::pair<double, bool>>{{1.0, false}}));
}

TEST_F(AssetLoading, SecondLoadDuringALoadThrowsAndTheFirstGoesOn) {
    AssetManager assets;
    assets.enqueue(put("a.json", "[1]"));
    std::vector<double> reports;
    bool reloadedAtOne = false;
    assets.loadQueue([&](double r) {
        reports.push_back(r);
        if (r == 1.0 && !reloadedAtOne) {
            reloadedAtOne = true;
            // Shows that the loading state is cleared before the final report goes out; otherwise
            // this call would throw like the one below. The queue is empty by now, and a null
            // callback is accepted.
            assets.loadQueue(nullptr); // allowed: the load is over
        }
    });
    try {
        assets.loadQueue(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "The queue is already being processed");
    }
    // Calling back() unchecked relies on the first report being made inside loadQueue, before any
    // frame passes.
    for (int i = 0; i < 10 && reports.back() != 1.0; ++i) host->advance(1);
    EXPECT_EQ(reports.back(), 1.0);
    EXPECT_TRUE(reloadedAtOne);
    EXPECT_NE(assets.getObject("a"), nullptr);
}

TEST_F(AssetLoading, LoadingNeedsAContext) {
    AssetManager assets;
    engine.reset();
    try {
        // The queue is empty and the call throws all the same, so the check for an engine comes
        // before the shortcut for an empty queue.
        assets.loadQueue(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "The Engine instance needs to be ready before textures can be loaded.");
    }
}

TEST_F(AssetLoading, PurgeMidLoadStopsReportsAndDropsTheFileInFlight) {
    AssetManager assets;
    for (const char* n : {"a", "b", "c"}) assets.enqueue(put(std::string(n) + ".json", "{}"));
    std::vector<double> reports;
    assets.loadQueue([&](double r) { reports.push_back(r); });
    host->advance(1); // "c" is being read now
    assets.purgeQueue();
    EXPECT_EQ(assets.numQueuedAssets(), 0u);
    EXPECT_FALSE(assets.isLoading());

    // A new load starts before the old read arrives: the old one must not file into it.
    assets.enqueue(put("d.json", "{}"));
    std::vector<double> second;
    assets.loadQueue([&](double r) { second.push_back(r); });
    // Runs a fixed number of frames instead of stopping at 1, so that a late arrival from the
    // purged load would still show up in the checks below.
    for (int i = 0; i < 20; ++i) host->advance(1);
    // The first callback received its opening 0 and nothing after the purge, not even a closing 1.
    EXPECT_EQ(reports, (std::vector<double>{0}));
    EXPECT_EQ(second.front(), 0);
    EXPECT_EQ(second.back(), 1.0);
    EXPECT_EQ(std::count(second.begin(), second.end(), 1.0), 1);
    // "a" and "b" left the queue with the purge and the read of "c" was dropped on arrival, so
    // just the new load's file is stored.
    EXPECT_EQ(assets.getObjectNames(), (std::vector<std::string>{"d"}));
}

TEST_F(AssetLoading, EntriesQueuedDuringALoadJoinIt) {
    AssetManager assets;
    assets.enqueue(put("a.json", "{}"));
    std::vector<double> reports;
    assets.loadQueue([&](double r) {
        reports.push_back(r);
        // Queues the second file during the first report, when the load has started with a single
        // entry.
        if (reports.size() == 1) assets.enqueue(put("late.json", "{}"));
    });
    for (int i = 0; i < 20 && reports.back() != 1.0; ++i) host->advance(1);
    EXPECT_EQ(assets.getObjectNames(), (std::vector<std::string>{"a", "late"}));
    EXPECT_EQ(std::count(reports.begin(), reports.end(), 1.0), 1);
    // The queue can grow beyond the count it started with: with a total of 1 and 2 entries left, 1
    // - 2 / 1 would be -1. Reports must not fall below 0.
    for (double r : reports) EXPECT_GE(r, 0.0);
}

// ---- kinds -----------------------------------------------------------------------------------

TEST_F(AssetLoading, EachKindOfFileEndsInItsStore) {
    AssetManager assets;
    // A UTF-8 mark and blank lines stand before the brace. The same text is queued as .json and as
    // .txt to show that the first meaningful byte makes the .txt an object too.
    const std::string bomJson = "\xEF\xBB\xBF\n\r\n  {\"k\": 1}";
    assets.enqueue(put("bom.json", bomJson));
    assets.enqueue(put("bom.txt", bomJson));
    assets.enqueue(put("spark.pex", "<particleEmitterConfig><angle value=\"270\"/></particleEmitterConfig>"));
    assets.enqueue(put("raw.bin", "hello"));
    assets.enqueue(put("pic.png", pngBytes(3, 2, 0xFF00FF00)));
    assets.enqueue(put("photo.jpg", jpegBytes(16, 8)));
    load(assets);

    EXPECT_EQ((*assets.getObject("bom"))["k"], 1);
    EXPECT_EQ(assets.getObjectNames(), (std::vector<std::string>{"bom"})); // the .txt replaced the .json
    EXPECT_EQ(std::string(assets.getXml("spark")->document_element().name()), "particleEmitterConfig");
    // "hello" starts with neither a brace, a bracket nor an angle bracket, so the bytes are kept
    // as they are.
    EXPECT_EQ(*assets.getByteArray("raw"), (AssetManager::Bytes{'h', 'e', 'l', 'l', 'o'}));
    ASSERT_NE(assets.getTexture("pic"), nullptr);
    EXPECT_DOUBLE_EQ(assets.getTexture("pic")->width(), 3);
    // Reads the last pixel of the 3 by 2 picture, at x 2 and y 1, so a partial upload would be
    // noticed.
    EXPECT_EQ(gpuTexture(*assets.getTexture("pic"))->levels.at(0).getPixel32(2, 1), 0xFF00FF00u);
    ASSERT_NE(assets.getTexture("photo"), nullptr);
    EXPECT_DOUBLE_EQ(assets.getTexture("photo")->height(), 8);
}

TEST_F(AssetLoading, AFolderAddsItsVisibleFilesAndAMissingFileIsNotQueued) {
    AssetManager assets;
    put("set/a.json", "{}");
    put("set/.hidden.json", "{}");
    put("set/sub/b.json", "{}");
    platform::File app = platform::File::applicationDirectory();
    assets.enqueue(app.resolvePath("./media/set"));
    assets.enqueue(app.resolvePath("./media/nothing.png"));
    std::vector<std::string> names;
    for (const auto& e : assets.queue()) names.push_back(e.name);
    // The hidden file is left out, the subfolder is searched as well, and names carry no trace of
    // the folder.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
    // Checked before the load: a file that does not exist is reported when it is queued and gets
    // no entry.
    EXPECT_TRUE(logged("NOT FOUND"));
    EXPECT_TRUE(logged("[AssetManager] File or directory not found: 'app:/media/nothing.png'"));
    load(assets);
    EXPECT_EQ(assets.getObjectNames(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(AssetLoading, EmbeddedAssetsLoadFromTheirMembers) {
    // Members are given as functions that produce the asset. A bitmap becomes a texture, while raw
    // bytes are sorted by content, so the three bytes "[1]" end as a JSON array.
    auto media = std::make_shared<EmbeddedAssets>();
    media->qualifiedName = "game::EmbeddedMedia";
    media->constants.push_back({"logo", [] {
                                    return EmbeddedAssets::Instance(
                                        std::make_shared<platform::BitmapData>(2, 2, true, 0xFFFF0000));
                                }});
    media->variables.push_back({"config", [] {
                                    return EmbeddedAssets::Instance(
                                        std::make_shared<AssetManager::Bytes>(AssetManager::Bytes{'[', '1', ']'}));
                                }});
    AssetManager assets;
    assets.enqueue(AssetManager::RawAsset(std::shared_ptr<const EmbeddedAssets>(media)));
    ASSERT_EQ(assets.numQueuedAssets(), 2u);
    // Constants are queued ahead of variables.
    EXPECT_EQ(assets.queue()[0].name, "logo");
    load(assets);
    ASSERT_NE(assets.getTexture("logo"), nullptr);
    EXPECT_EQ(*assets.getObject("config"), nlohmann::json::array({1}));
}

TEST_F(AssetLoading, MusicFilesBecomeSoundsThatPlayByName) {
    platform::Mpg123Decoder::install();
    std::ifstream in(vantrel::testing::installDirectory() / "media/audio/SoundFX/TestClick.mp3", std::ios::binary);
    std::vector<uint8_t> mp3((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Stops the test here when the sample could not be read, as the later checks would then fail
    // for a reason unrelated to the manager.
    ASSERT_FALSE(mp3.empty());
    AssetManager assets;
    assets.enqueue(put("audio/Click_01.mp3", mp3));
    // Plain text under an .mp3 name: the extension leads it to the sound decoder, which refuses
    // it. The load must still reach 1, with one line logged and no sound stored.
    assets.enqueue(put("audio/Noise_01.mp3", "no sound in here"));
    EXPECT_EQ(load(assets).back(), 1.0);
    ASSERT_NE(assets.getSound("Click_01"), nullptr);
    EXPECT_GT(assets.getSound("Click_01")->length(), 50);
    EXPECT_EQ(assets.getSoundNames(), std::vector<std::string>{"Click_01"});
    EXPECT_EQ(linesStartingWith("[AssetManager] Cannot decode sound 'media/audio/Noise_01.mp3': ").size(), 1u);
    auto channel = assets.playSound("Click_01");
    ASSERT_NE(channel, nullptr);
    channel->stop();
    // Playing a name without a sound gives null and does not throw.
    EXPECT_EQ(assets.playSound("Noise_01"), nullptr);
}

// ---- atlases and fonts -----------------------------------------------------------------------

TEST_F(AssetLoading, AnAtlasIsTheSameWhicheverOfItsFilesIsQueuedFirst) {
    const std::string png = put("sheet.png", pngBytes(16, 8, 0xFF0000FF));
    const std::string xml = put("sheet.xml", kAtlasXml);
    // Both files are written once and every row uses a manager of its own, so nothing is carried
    // from one order to the other. A fatal assertion leaves just the lambda for that row.
    eachRow({true, false}, [&](bool xmlFirst) {
        SCOPED_TRACE(xmlFirst ? "xml first" : "png first");
        AssetManager assets;
        assets.enqueue(xmlFirst ? xml : png);
        assets.enqueue(xmlFirst ? png : xml);
        EXPECT_EQ(load(assets).back(), 1.0);
        ASSERT_NE(assets.getTextureAtlas("sheet"), nullptr);
        // The atlas takes over its picture and its descriptor: the region names remain, while
        // neither a loose texture nor an XML entry named "sheet" is left.
        EXPECT_EQ(assets.getTextureNames(), (std::vector<std::string>{"door", "lamp"})); // no loose "sheet"
        EXPECT_EQ(assets.getXmlNames(), std::vector<std::string>{});
        auto lamp = assets.getTexture("lamp");
        ASSERT_NE(lamp, nullptr);
        EXPECT_DOUBLE_EQ(lamp->height(), 4);
        // The region must share the atlas's root texture instead of holding a copy.
        EXPECT_EQ(lamp->root(), assets.getTextureAtlas("sheet")->texture()->root());
    });
}

TEST_F(AssetLoading, AnAtlasWithoutItsPictureIsLoggedAndTheRestLoads) {
    AssetManager assets;
    assets.enqueue(put("sheet.xml", kAtlasXml));
    assets.enqueue("media/sheet.png"); // never written
    assets.enqueue(put("other.json", "{}"));
    EXPECT_EQ(load(assets).back(), 1.0);
    // Two lines are expected for one cause: the failed read names the picture, and the atlas built
    // from the descriptor then names the descriptor and the texture it lacks.
    EXPECT_TRUE(logged("[AssetManager] IO error: Cannot read 'media/sheet.png': file not found"));
    EXPECT_TRUE(logged("[AssetManager] Cannot create atlas from 'media/sheet.xml': texture 'sheet' is missing."));
    EXPECT_EQ(assets.getTextureAtlas("sheet"), nullptr);
    EXPECT_NE(assets.getObject("other"), nullptr);
}

TEST_F(AssetLoading, AFontDescriptorRegistersItsPageTexture) {
    AssetManager assets;
    assets.enqueue(put("fonts/Mono.fnt", R"(<?xml version="1.0"?>
<font><info face="Mono" size="12"/><common lineHeight="14" base="11"/>
<pages><page id="0" file="Mono_0.png"/></pages>
<chars count="1"><char id="65" x="0" y="0" width="6" height="9" xoffset="0" yoffset="2" xadvance="7"/></chars>
</font>)"));
    assets.enqueue(put("fonts/Mono_0.png", pngBytes(32, 32, 0xFFFFFFFF)));
    load(assets);
    // The font is registered under the name of its page picture, "Mono_0", while name() returns
    // the face "Mono" from the descriptor.
    auto font = TextField::getBitmapFont("Mono_0");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->name(), "Mono");
    ASSERT_NE(font->getChar(65), nullptr);
    EXPECT_DOUBLE_EQ(font->getChar(65)->xAdvance(), 7);
    EXPECT_EQ(assets.getTexture("Mono_0"), nullptr); // the font owns it now
    // The registration would outlive this manager and be seen by later tests in the same process.
    TextField::unregisterBitmapFont("Mono_0");
}

// ---- faults ----------------------------------------------------------------------------------

TEST_F(AssetLoading, UnreadableFilesAreLoggedWithTheirAddressAndTheLoadEnds) {
    const std::vector<uint8_t> jpeg = jpegBytes(64, 64);
    struct Case {
        std::string address;
        std::string name;
        std::string logPrefix;
    };
    // put runs while this list is built, so all the written files exist before the first case
    // loads. The addresses without put stand for a file that does not exist, a path out of the
    // root and a network address. object.xml holds valid JSON but is still judged as XML because
    // of its extension. The string for fake.atf needs its explicit length of 10, since it would
    // otherwise end at the first zero byte.
    const std::vector<Case> cases = {
        {put("corrupt.png", "\x89PNG not really"), "corrupt", "[AssetManager] Cannot decode picture 'media/corrupt.png': "},
        {put("truncated.jpg", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2)), "truncated",
         "[AssetManager] Cannot decode picture 'media/truncated.jpg': "},
        {put("bad.xml", "<TextureAtlas><SubTexture name="), "bad",
         "[AssetManager] Cannot parse XML in 'media/bad.xml'"},
        {put("broken.json", "{\"a\": "), "broken", "[AssetManager] Cannot parse JSON in 'media/broken.json'"},
        {put("words.xml", "just words"), "words", "[AssetManager] Cannot parse XML in 'media/words.xml'"},
        {put("object.xml", "{\"a\": 1}"), "object", "[AssetManager] Cannot parse XML in 'media/object.xml'"},
        {"media/missing.png", "missing", "[AssetManager] IO error: Cannot read 'media/missing.png': file not found"},
        {"../outside.png", "outside",
         "[AssetManager] IO error: Cannot read '../outside.png': the path leaves the media root"},
        {"http://example.invalid/x.png", "x",
         "[AssetManager] IO error: Cannot read 'http://example.invalid/x.png': network addresses are not read"},
        {put("fake.atf", std::string("ATF\0\0\0\x02\x03\x03\x01", 10)), "fake", "[AssetManager] Cannot use 'media/fake.atf': "},
    };
    const std::string good = put("good.json", "{}");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        lines.clear();
        AssetManager assets; // not verbose: failures are written all the same
        // The queue is worked from the end, so the faulty file is handled first and the good one
        // has to load after the fault.
        assets.enqueue(good);
        assets.enqueue(c.address);
        const std::vector<double> reports = load(assets);
        EXPECT_EQ(reports.back(), 1.0);
        EXPECT_EQ(std::count(reports.begin(), reports.end(), 1.0), 1);
        EXPECT_EQ(linesStartingWith(c.logPrefix).size(), 1u);
        // The form with a colon straight after "picture" carries no address. A picture fault must
        // be written once, with its file, and not a second time without it.
        for (const std::string& line : lines) EXPECT_EQ(line.find("Cannot decode picture: "), std::string::npos) << line;
        EXPECT_NE(assets.getObject("good"), nullptr);
        // A failed file must leave nothing under its name in any of these stores, whichever kind
        // its extension suggests.
        EXPECT_EQ(assets.getTexture(c.name), nullptr);
        EXPECT_EQ(assets.getXml(c.name), nullptr);
        EXPECT_EQ(assets.getObject(c.name), nullptr);
        EXPECT_EQ(assets.getByteArray(c.name), nullptr);
    }
}

// A fault of a descriptor, or a folder where a media file should be, is logged with the file it
// came from.
TEST_F(AssetLoading, MediaFaultsAreLoggedWithTheirFile) {
    const std::string sheet = put("sheet.png", pngBytes(16, 16, 0xFFFFFFFF));
    // Inputs come either as File objects or as address strings. The expected line may match
    // anywhere in a log line, because the folder message begins with a part that the test does not
    // spell out. In the second case the region runs from x 12 to 20 in a picture 16 wide, so it is
    // skipped.
    struct Case {
        const char* name;
        std::vector<platform::File> files;
        std::vector<std::string> addresses;
        std::string line;
    } cases[] = {
        {"an atlas without its picture's name", {},
         {put("nameless.xml", "<TextureAtlas><SubTexture name='a' x='0' y='0' width='8' height='8'/></TextureAtlas>")},
         "[AssetManager] Cannot create atlas from 'media/nameless.xml': it names no picture (imagePath)"},
        {"a region outside the picture", {},
         {sheet, put("far.xml", "<TextureAtlas imagePath='sheet.png'>"
                                "<SubTexture name='far' x='12' y='0' width='8' height='8'/></TextureAtlas>")},
         "[Engine] Texture atlas 'media/far.xml': SubTexture 'far' skipped: its region lies outside the texture"},
        {"a font descriptor's fault", {},
         {put("fonts/Odd_0.png", pngBytes(32, 32, 0xFFFFFFFF)),
          put("fonts/Odd.fnt", R"(<font><info face="Odd" size="12"/><common lineHeight="14" base="11"/>
<pages><page id="0" file="Odd_0.png"/></pages><chars><char id="x" x="0" y="0" width="6" height="9"/></chars></font>)")},
         "[Engine] Warning: invalid character id 'x' in 'Odd' font ('media/fonts/Odd.fnt')."},
        {"a folder where a picture should be",
         {platform::File::applicationDirectory().resolvePath(
             (fs::path(put("folder.png/inside.json", "{}")).parent_path()).string())},
         {},
         "folder.png' is a folder, not a file: skipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        AssetManager assets;
        for (const auto& file : c.files) assets.enqueue(file);
        for (const auto& address : c.addresses) assets.enqueue(address);
        EXPECT_EQ(load(assets).back(), 1.0);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find(c.line) != std::string::npos; }),
                  1)
            << c.line;
        // A folder named like a picture is passed over whole; its contents are not queued the way
        // an ordinary folder's are.
        EXPECT_EQ(assets.getObject("inside"), nullptr);
    }
    // The font with the bad character is registered in spite of its warning, so its name has to be
    // released after the loop.
    TextField::unregisterBitmapFont("Odd_0");
}

TEST_F(AssetLoading, AManagerGoneMidLoadLeavesNothingBehind) {
    auto assets = std::make_unique<AssetManager>();
    assets->enqueue(put("a.json", "{}"));
    int reports = 0;
    assets->loadQueue([&](double) { ++reports; });
    host->advance(1); // the file is being read
    assets.reset();
    for (int i = 0; i < 5; ++i) host->advance(1);
    // The single report is the opening 0. The read that was under way may neither call back nor
    // reach the destroyed manager in the five frames above.
    EXPECT_EQ(reports, 1);
}

// ---- lost context ----------------------------------------------------------------------------

TEST_F(AssetLoading, TexturesAreReadAgainAfterALostContext) {
    AssetManager assets;
    assets.enqueue(put("pic.png", pngBytes(4, 4, 0xFFFF0000)));
    assets.enqueue(put("sheet.png", pngBytes(16, 8, 0xFF0000FF)));
    assets.enqueue(put("sheet.xml", kAtlasXml));
    load(assets);
    int restoredEvents = 0;
    assets.addEventListener(AssetManager::TEXTURES_RESTORED, [&](Event*) { ++restoredEvents; });

    host->loseContext();
    host->grantContext();
    auto pic = assets.getTexture("pic");
    auto door = assets.getTexture("door");
    EXPECT_EQ(gpuTexture(*pic)->uploadCount, 0); // a new GPU texture, empty until its file is back
    for (int i = 0; i < 10 && restoredEvents == 0; ++i) host->advance(1);

    EXPECT_EQ(restoredEvents, 1);
    // Two textures count as lost, not three: "door" is a region of the sheet and comes back with
    // it.
    EXPECT_EQ(assets.numLostTextures(), 2);
    EXPECT_EQ(assets.numRestoredTextures(), 2);
    EXPECT_EQ(gpuTexture(*pic)->levels.at(0).getPixel32(3, 3), 0xFFFF0000u);
    // The last pixel of "door", at 7 and 7, can be read directly from the sheet because the region
    // starts at its origin.
    EXPECT_EQ(gpuTexture(*door)->levels.at(0).getPixel32(7, 7), 0xFF0000FFu);
}

TEST_F(AssetLoading, ARestorationWhoseFileIsGoneStillEnds) {
    AssetManager assets;
    const std::string pic = put("pic.png", pngBytes(4, 4, 0xFFFF0000));
    assets.enqueue(pic);
    load(assets);
    int restoredEvents = 0;
    assets.addEventListener(AssetManager::TEXTURES_RESTORED, [&](Event*) { ++restoredEvents; });
    // Removed after loading, so the first read succeeds and the one after the lost context fails.
    fs::remove(base / "app" / pic);
    host->loseContext();
    host->grantContext();
    for (int i = 0; i < 10 && restoredEvents == 0; ++i) host->advance(1);
    // The event is sent even though nothing was restored; a listener that waits for it before
    // going on would otherwise wait for good.
    EXPECT_EQ(restoredEvents, 1);
    EXPECT_TRUE(logged("[AssetManager] IO error: Cannot read 'media/pic.png': file not found"));
    EXPECT_TRUE(logged("[AssetManager] Texture restoration failed: no picture data could be read again"));
}
