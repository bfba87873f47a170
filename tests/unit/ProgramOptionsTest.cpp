/*
 * Checks the text that comes in from outside: command line options, timed input scripts, and the
 * escaping used when such text is quoted in a message. The parsers return a value that tests false
 * on failure and put the reason in the error string passed to them, so the refusal tests compare
 * complete messages. Scripts are parsed from a string or loaded from a file, and their commands
 * are then handed out as time advances. One test also keeps the help text and the README in step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <unistd.h>

#include "app/InputScript.h"
#include "app/Options.h"
#include "platform/Printable.h"

using namespace vantrel;
namespace fs = std::filesystem;

TEST(ProgramOptions, ParsesAndRefuses) {
    std::string error;
    auto o = Options::parse({"--screen", "1136x640", "--headless", "--frames", "3", "--screenshot", "a.png",
                             "--fixed-step", "60", "--script", "s.txt", "--data-dir", "/tmp/saves", "--fullscreen",
                             "--draw-screenshots-only"},
                            error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->screenWidth, 1136);
    EXPECT_EQ(o->screenHeight, 640);
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->drawScreenshotsOnly);
    EXPECT_TRUE(o->fullscreen);
    EXPECT_EQ(o->frames, 3);
    EXPECT_EQ(o->screenshot, "a.png");
    EXPECT_EQ(o->fixedStepHz, 60);
    EXPECT_EQ(o->script, "s.txt");
    EXPECT_EQ(o->dataDir, "/tmp/saves");

    auto d = Options::parse({}, error);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->screenWidth, 1024);
    EXPECT_EQ(d->screenHeight, 768);
    EXPECT_EQ(d->dataDir, "");
    EXPECT_FALSE(d->fullscreen);
    EXPECT_FALSE(d->drawScreenshotsOnly);

    // The limits themselves are accepted: a side of 4096, a side of 1, and the largest 32-bit
    // signed frame count.
    auto edge = Options::parse({"--screen", "4096x1", "--frames", "2147483647", "--verbose", "--fullscreen"}, error);
    ASSERT_TRUE(edge) << error;
    EXPECT_EQ(edge->screenWidth, 4096);
    EXPECT_EQ(edge->frames, 2147483647);
    EXPECT_TRUE(edge->verbose);
    EXPECT_TRUE(edge->fullscreen);

    // Each bad argument has its full message. 4294967297 is 2^32 + 1, which would turn into 1 if
    // cut to 32 bits, and the 20-digit number does not fit 64 bits either. The last case is wrong
    // only as a combination of options.
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--screen", "1024"}, "--screen takes WxH, each side 1 to 4096, e.g. 1024x768, not 1024"},
        {{"--screen", "0x10"}, "--screen takes WxH, each side 1 to 4096, e.g. 1024x768, not 0x10"},
        {{"--screen", "4097x768"}, "--screen takes WxH, each side 1 to 4096, e.g. 1024x768, not 4097x768"},
        {{"--screen", "10x10x"}, "--screen takes WxH, each side 1 to 4096, e.g. 1024x768, not 10x10x"},
        {{"--frames", "-1"}, "--frames takes a whole number from 1 to 2147483647, not -1"},
        {{"--frames", "4294967297"}, "--frames takes a whole number from 1 to 2147483647, not 4294967297"},
        {{"--frames", "99999999999999999999"}, "--frames takes a whole number from 1 to 2147483647, not 99999999999999999999"},
        {{"--frames"}, "--frames takes a whole number from 1 to 2147483647"},
        {{"--fixed-step", "0"}, "--fixed-step takes frames per second, 1 to 1000, not 0"},
        {{"--screenshot", ""}, "--screenshot takes a file name"},
        {{"--script", ""}, "--script takes a file"},
        {{"--data-dir"}, "--data-dir takes a folder"},
        {{"--data-dir", ""}, "--data-dir takes a folder"},
        {{"--what\x1b[2J"}, "unknown argument: --what\\x1b[2J"},
        {{"--draw-screenshots-only", "--screenshot", "a.png"}, "--draw-screenshots-only needs --headless"},
    };
    for (const auto& c : cases) {
        // Clearing first keeps the message of the previous case from passing for this one.
        error.clear();
        EXPECT_FALSE(Options::parse(c.args, error)) << c.args[0];
        EXPECT_EQ(error, c.error);
    }
}

// The help names every option of the README's table and no other, each with its meaning.
TEST(ProgramOptions, HelpAndReadmeListTheSameOptions) {
    std::ifstream readme(fs::path(VANTREL_SOURCE_DIR) / "README.md");
    ASSERT_TRUE(readme);
    std::set<std::string> documented;
    // Matches a table row that starts with an option in backticks and captures the name alone,
    // ending at a space or the closing backtick, so an option's argument is left out.
    const std::regex row(R"(^\| `(--[a-z-]+)[ `])");
    for (std::string line; std::getline(readme, line);) {
        std::smatch m;
        if (std::regex_search(line, m, row)) documented.insert(m[1]);
    }
    std::set<std::string> helped;
    std::istringstream help(Options::helpText());
    // Option lines are indented by two spaces. For "  --screen WxH" the next space is at 10, so 10
    // - 2 = 8 characters are taken, giving "--screen".
    for (std::string line; std::getline(help, line);)
        if (line.rfind("  --", 0) == 0) helped.insert(line.substr(2, line.find(' ', 2) - 2));
    // Two empty sets would compare equal, so a minimum size makes sure that lines were really
    // found.
    EXPECT_GE(helped.size(), 12u);
    EXPECT_EQ(documented, helped);
    for (const auto& d : Options::descriptions()) EXPECT_NE(std::string(d.meaning), "") << d.option;
    EXPECT_EQ(Options::versionLine().rfind("vantrel ", 0), 0u);
}

TEST(ProgramOptions, PrintableEscapesControlBytesAndCutsAtEightyCharacters) {
    const std::string longWord(200, 'a');
    // The limit of 80 counts characters of the shown text, not input bytes. 76 letters, a control
    // byte and a letter would show as 76 + 4 + 1 = 81; the four-character escape does not fit
    // before the dots, so it is dropped whole. Five two-byte letters after 76 others also make 81,
    // and there one of them still fits. The string with a zero byte needs its explicit length, or
    // it would end at that byte.
    struct Case {
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain", "plain"},
        {"tab\there\x1b[31m\x7f", "tab\\x09here\\x1b[31m\\x7f"},
        {std::string("nul\0", 4), "nul\\x00"},
        {longWord, std::string(77, 'a') + "..."},
        {std::string(80, 'b'), std::string(80, 'b')},
        // A cut never splits an escape or a UTF-8 sequence.
        {std::string(76, 'c') + "\x01z", std::string(76, 'c') + "..."},
        {std::string(76, 'd') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", std::string(76, 'd') + "\xC3\xA9..."},
        // Bytes that are not well-formed UTF-8 are escaped one by one; what is well formed stays.
        {"\xff\xfekey", "\\xff\\xfekey"},
        {"caf\xE9 caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB2", "caf\\xe9 caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB2"},
        {"cut \xE2\x82", "cut \\xe2\\x82"},
        {"\x80 stray", "\\x80 stray"},
        {"overlong \xC0\xAF \xE0\x80\xAF", "overlong \\xc0\\xaf \\xe0\\x80\\xaf"},
        {"surrogate \xED\xA0\x80, past U+10FFFF \xF4\x90\x80\x80",
         "surrogate \\xed\\xa0\\x80, past U+10FFFF \\xf4\\x90\\x80\\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::printable(c.text), c.shown) << c.text;
}

TEST(InputScriptTest, ParsesCommandsAndHandsThemOutByTime) {
    std::string error;
    // Eight lines give six commands, since the comment and the blank line yield none. Equal times
    // are allowed and keep their order.
    auto script = InputScript::parse("# a comment\n"
                                     "0.5 tap 400 256\n"
                                     "\n"
                                     "1 down 10 20\n"
                                     "1 move 11.5 20\n"
                                     "1.25 up 12 20\n"
                                     "2 screenshot out.png\n"
                                     "2 quit\n",
                                     error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->commands().size(), 6u);
    EXPECT_TRUE(script->takeDue(0.4).empty());
    // A command is due once its time is not later than the one asked for, so the tap at 0.5 and
    // both commands at 1 come out together.
    auto due = script->takeDue(1.0);
    ASSERT_EQ(due.size(), 3u);
    EXPECT_EQ(due[0].kind, InputScript::Kind::Tap);
    EXPECT_EQ(due[0].x, 400);
    EXPECT_EQ(due[2].kind, InputScript::Kind::Move);
    EXPECT_EQ(due[2].x, 11.5);
    // Commands are handed out once; asking again for the same time gives nothing.
    EXPECT_EQ(script->takeDue(1.0).size(), 0u);
    due = script->takeDue(5);
    ASSERT_EQ(due.size(), 3u);
    EXPECT_EQ(due[1].file, "out.png");
    EXPECT_TRUE(script->finished());
}

TEST(InputScriptTest, OnlyARegularFileOfAtMostFourMiBIsAScript) {
    // The process id keeps test runs that share a temporary folder apart.
    const fs::path dir = fs::path(::testing::TempDir()) / ("vantrel-script-files-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the content is on file before
    // load opens it.
    std::ofstream(dir / "ok.txt") << "1 quit\n";
    std::ofstream(dir / "big.txt") << std::string(InputScript::MAX_BYTES + 1, '#');
    // A folder and a device are refused for their kind; /dev/zero would never reach an end if it
    // were read. The large file is over the limit by a single byte.
    struct Case {
        fs::path path;
        const char* error;
    } cases[] = {
        {dir, "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {dir / "big.txt", "is larger than 4 MiB"},
        {dir / "none.txt", "cannot be read (No such file or directory)"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::load(c.path.string(), error)) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
    }
    std::string error;
    auto ok = InputScript::load((dir / "ok.txt").string(), error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->commands().size(), 1u);
    fs::remove_all(dir);
}

TEST(InputScriptTest, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"x tap 1 2", "line 1: expected a time in seconds, got 'x'"},
        {"1 tap 1", "line 1: tap needs X Y in stage points"},
        {"1 jump 1 2", "line 1: unknown command 'jump'"},
        {"2 quit\n1 quit", "line 2: times must not go backwards"},
        {"1 screenshot", "line 1: screenshot needs a file name"},
        {"1 up 1 2 3", "line 1: unexpected '3'"},
        {"-1 quit", "line 1: expected a time in seconds, got '-1'"},
        {"nan quit", "line 1: expected a time in seconds, got 'nan'"},
        // Words quoted from the line: control bytes escaped, at most 80 characters.
        {"1 \x1b]0;pwned\x07 1 2", "line 1: unknown command '\\x1b]0;pwned\\x07'"},
        {"1 quit zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz",
         "line 1: unexpected 'zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz...'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(ProgramOptions, TestSceneByName) {
    std::string error;
    auto o = Options::parse({"--scene", "test-button"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->scene, "test-button");
    // Without the option the scene name is empty, which is how a caller can tell that none was
    // asked for.
    EXPECT_TRUE(Options::parse({}, error)->scene.empty());
    EXPECT_FALSE(Options::parse({"--scene", "lobby"}, error));
    EXPECT_EQ(error, "unknown scene: lobby");
}
