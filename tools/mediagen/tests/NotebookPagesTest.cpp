/*
 * Checks that the notebook pages and a few room pictures described in the media manifest show the
 * answers the program uses. The answers arrive by two routes: the expected words are built from
 * the compiled constants, while the manifest's text lines are filled in by Constants, which reads
 * the same header as a file. Labels and expectations are then reduced to lists of words, and a
 * page passes if its expected words occur in order, whatever stands between them. Two tables at
 * the top, of the pages rooms add and of the keys in the second sheet, tie the page keys to the
 * two sheets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Constants.h"
#include "Manifest.h"
#include "Morse.h"
#include "services/PuzzleAnswers.h"
#include "support/EachRow.h"

using namespace vantrel::mediagen;
using vantrel::testing::eachRow;
namespace answers = vantrel::answers;
namespace fs = std::filesystem;

namespace {

const fs::path kSourceRoot = MEDIAGEN_SOURCE_ROOT;
// Compared for exact equality with an atlas's imagePath, so these must be spelled as the loaded
// manifest spells them.
const std::string kSheetOne = "graphics/HUD/NoteBook/NoteBook_Sprite_01.png";
const std::string kSheetTwo = "graphics/HUD/NoteBook/NoteBook_Sprite_02.png";

// Every page key a room adds to the notebook, with the room that adds it.
const std::map<std::string, std::string> kRoomPages = {
    {"vantreldyne", "ExteriorCubeInfo"},
    {"morse_three", "ExteriorCarFront"},
    {"morse_one", "LobbyDesk"},
    {"hori_page_00", "BuildingOfficeComputer"},
    {"hori_page_01", "BuildingOfficeComputer"},
    {"morse_book_page_00", "BuildingOfficeDesk"},
    {"morse_book_page_01", "BuildingOfficeDesk"},
    {"drobelt", "BuildingOfficeCopier"},
    {"chalkboard", "BuildingOfficeChalkboard"},
    {"chemistry_page_00", "BuildingOfficeTablePaper"},
    {"chemistry_page_01", "BuildingOfficeTablePaper"},
    {"periodic_page_00", "LiftWall"},
    {"periodic_page_01", "LiftWall"},
    {"hex_painting", "SecondFloorPainting"},
    {"morse_two", "Elevator"},
    {"adimmzzz", "OfficeVerez"},
    {"korpy", "OfficeComputer"},
    {"hercy", "OfficeComputer"},
    {"pal", "OfficeComputer"},
    {"greekchart", "OfficeProgrammer"},
    {"splat", "OfficeSplatComputer"},
    {"computer_book", "OfficeDraftsman"},
    {"astry", "BathroomWall"},
    {"numbers_page_00", "OfficeKitchen"},
    {"numbers_page_01", "OfficeKitchen"},
    {"brevik", "OfficeKitchenSink"},
    {"onetime_caesar", "ServerRoomComputer"},
    {"whiteboard", "RocketRoomBoard"},
    {"regulas_page_00", "RocketRoomComputer"},
    {"regulas_page_01", "RocketRoomComputer"},
    {"crypto_book_page_00", "RocketRoomDesk"},
    {"crypto_book_page_01", "RocketRoomDesk"},
    {"dna", "Lab"},
    {"hex_notes", "GreenHouseTable"},
    {"gatc", "DeepLabDesk"},
    {"elements_page_00", "DeepLab"},
    {"elements_page_01", "DeepLab"},
};

// The keys whose pictures live in the second sheet; every other key, and the notebook's own
// placeholder "empty", is in the first.
const std::set<std::string> kSecondSheet = {"greekchart", "hex_notes",        "hex_painting",     "adimmzzz", "pal",
                                            "drobelt",    "brevik",           "periodic_page_00", "periodic_page_01",
                                            "gatc"};

// The words of a label: split at white space, with the punctuation that ends a phrase dropped.
std::vector<std::string> words(const std::string& text) {
    // Only spaces and newlines separate words. For example, "red, blue:\nred" gives "red", "blue",
    // "red".
    std::vector<std::string> out;
    std::string word;
    // Called at each separator and once at the end. Runs of separators, and words made only of
    // commas and colons, leave nothing to add, so the result never holds an empty word. Other
    // punctuation stays: "end." keeps its full stop.
    auto flush = [&] {
        while (!word.empty() && (word.back() == ',' || word.back() == ':')) word.pop_back();
        if (!word.empty()) out.push_back(word);
        word.clear();
    };
    for (char c : text) {
        if (c == ' ' || c == '\n') flush();
        else word += c;
    }
    // The last word has no separator behind it and would otherwise be lost.
    flush();
    return out;
}

// Whether `expected` appears among `found` in its order (other words may come between).
bool inOrder(const std::vector<std::string>& found, const std::vector<std::string>& expected) {
    // Takes the earliest match for each word and continues behind it, so a repeated word needs as
    // many occurrences: {"1", "1"} is not found in a label with a single "1". An empty expectation
    // always holds.
    auto at = found.begin();
    for (const auto& w : expected) {
        at = std::find(at, found.end(), w);
        if (at == found.end()) return false;
        ++at;
    }
    return true;
}

std::string str(std::string_view s) { return std::string(s); }

std::string number(double v) {
    // Window bounds are floating point, but a page shows them as whole numbers: 3.0 must be looked
    // for as "3", where to_string on the double would give "3.000000". A bound with a fraction is
    // reported here, because the cast would cut it off.
    EXPECT_EQ(v, static_cast<int>(v)) << "a window bound with a fraction";
    return std::to_string(static_cast<int>(v));
}

std::vector<std::string> signs(std::string_view letters) {
    std::vector<std::string> out;
    // The drawn signs pass through the same splitting as the labels, so both sides are compared in
    // the same pieces.
    for (const auto& w : words(drawnMorse(morseCode(str(letters))))) out.push_back(w);
    return out;
}

std::string date() {
    const auto& d = answers::SafeCombination;
    // Two digits on each side of the slash: a combination of 1, 2, 3, 4 reads "12/34".
    return std::to_string(d[0]) + std::to_string(d[1]) + "/" + std::to_string(d[2]) + std::to_string(d[3]);
}

std::string screenGlyph(size_t screen) {
    // Two lookups: the screen's entry in CalibratorLetters is itself an index into
    // CalibratorGlyphs. If the entry for screen 0 were 3, its glyph would be CalibratorGlyphs[3].
    return str(answers::CalibratorGlyphs[static_cast<size_t>(answers::CalibratorLetters[screen])]);
}

// What each clue page must show, in this order, word for word, computed from the answers as the
// program itself sees them.
std::map<std::string, std::vector<std::string>> clueWords() {
    std::map<std::string, std::vector<std::string>> clues;
    // The code is cut into three pairs at offsets 0, 2 and 4, one for each morse page. A code of
    // another length would need these offsets changed along with the pages.
    clues["morse_one"] = signs(answers::PushBoxCode.substr(0, 2));
    clues["morse_two"] = signs(answers::PushBoxCode.substr(2, 2));
    clues["morse_three"] = signs(answers::PushBoxCode.substr(4, 2));
    clues["whiteboard"] = {date()};
    clues["drobelt"] = {date()};
    clues["hex_painting"].assign(answers::ChainLockColours.begin(), answers::ChainLockColours.end());
    clues["onetime_caesar"] = {str(answers::PassCodeClue), "+" + std::to_string(answers::PassCodeShift)};
    clues["hex_notes"].assign(answers::SporeColours.begin(), answers::SporeColours.end());
    clues["brevik"].assign(answers::LensReadouts.begin(), answers::LensReadouts.end());
    // Both pages must show the complete sets, not half each; the nested sets are flattened strand
    // by strand.
    for (const char* page : {"dna", "gatc"})
        for (const auto& set : answers::MicroscopeSets)
            for (auto strand : set) clues[page].push_back(str(strand));
    // Each circuit must be followed by its own equation. The first two pairs belong on one page
    // and the third on the other.
    clues["numbers_page_00"] = {str(answers::FuseEquations[0].circuit), str(answers::FuseEquations[0].equation),
                                str(answers::FuseEquations[1].circuit), str(answers::FuseEquations[1].equation)};
    clues["numbers_page_01"] = {str(answers::FuseEquations[2].circuit), str(answers::FuseEquations[2].equation)};
    for (const char* page : {"greekchart", "splat"})
        clues[page].assign(answers::BugWireContactLegs.begin(), answers::BugWireContactLegs.end());
    // The centre is written between the arms: arms 0 to 4, then the centre, then arms 5 to 9,
    // eleven numbers in all. Listing it first or last would fail a correct page.
    const auto& wheel = answers::SpinWheelArrangement;
    for (size_t k = 0; k < 5; ++k) clues["chalkboard"].push_back(std::to_string(wheel.arms[k]));
    clues["chalkboard"].push_back(std::to_string(wheel.centre));
    for (size_t k = 5; k < 10; ++k) clues["chalkboard"].push_back(std::to_string(wheel.arms[k]));
    for (const auto& w : answers::AsteroidWindows) {
        clues["astry"].push_back(number(w.low));
        clues["astry"].push_back(number(w.high));
    }
    for (int prime : answers::NumberGridPrimes) clues["regulas_page_00"].push_back(std::to_string(prime));
    // Goes by screen. Screens 0 to 3 belong on the first periodic page and 4 to 7 on the second,
    // each glyph followed by its colour, while "vantreldyne" gets the eight glyphs without
    // colours.
    for (size_t screen = 0; screen < 8; ++screen) {
        clues["vantreldyne"].push_back(screenGlyph(screen));
        auto& poster = clues[screen < 4 ? "periodic_page_00" : "periodic_page_01"];
        poster.push_back(screenGlyph(screen));
        poster.push_back(str(answers::CalibratorColours[screen]));
    }
    // Goes by glyph index, not by screen, since this book is the table that the entries of
    // CalibratorLetters point into. Each number from 0 is followed by its glyph, with 0 to 4 on
    // the first page and the rest on the second.
    for (size_t index = 0; index < answers::CalibratorGlyphs.size(); ++index) {
        auto& book = clues[index < 5 ? "elements_page_00" : "elements_page_01"];
        book.push_back(std::to_string(index));
        book.push_back(str(answers::CalibratorGlyphs[index]));
    }
    return clues;
}

struct Page {
    // One of the two sheet constants, as notebookPages skips other atlases.
    std::string sheet;
    Size size;
    std::string label; // the expanded label lines, one per line
};

Manifest repoManifest() { return loadManifest(kSourceRoot / "media/manifest"); }
Constants repoAnswers() { return Constants::fromHeaderFile(kSourceRoot / "src/services/PuzzleAnswers.h"); }

// A picture's label as drawn: its name, then its text lines with the answers filled in.
std::string label(const std::string& name, const std::vector<std::string>& text, const Constants& constants) {
    // The name becomes the first line, so it is among the words that the clue searches see.
    std::string out = name + "\n";
    for (const auto& line : text) {
        std::string expanded, error;
        // A line that cannot be expanded is reported, and the loop goes on with whatever is in
        // `expanded`, so one run can show several bad lines.
        EXPECT_TRUE(constants.expand(line, expanded, error)) << name << ": " << error;
        out += expanded + "\n";
    }
    return out;
}

std::map<std::string, Page> notebookPages() {
    Manifest manifest = repoManifest();
    Constants constants = repoAnswers();
    std::map<std::string, Page> pages;
    for (const auto& atlas : manifest.atlases) {
        if (atlas.imagePath != kSheetOne && atlas.imagePath != kSheetTwo) continue;
        for (const auto& t : atlas.textures) {
            Page page{atlas.imagePath, t.size, label(t.name, t.text, constants)};
            // emplace keeps the first page when a name comes again and returns false, which is how
            // a name used twice, within one sheet or across both, is noticed.
            EXPECT_TRUE(pages.emplace(t.name, page).second) << t.name << " is in the notebook sheets twice";
        }
    }
    return pages;
}

// The labels of every sub-texture and picture of one screen's folder, by name.
std::map<std::string, std::string> screenLabels(const std::string& folder) {
    // A path belongs to the folder if the folder's text is found at position 0, so callers end it
    // with a slash to keep out folders whose names merely start the same. Pictures have no name of
    // their own and are keyed by assetName of their path. They are added after the sub-textures
    // and replace one of the same name.
    Manifest manifest = repoManifest();
    Constants constants = repoAnswers();
    std::map<std::string, std::string> labels;
    for (const auto& atlas : manifest.atlases)
        if (atlas.imagePath.rfind(folder, 0) == 0)
            for (const auto& t : atlas.textures) labels[t.name] = label(t.name, t.text, constants);
    for (const auto& p : manifest.pictures)
        if (p.path.rfind(folder, 0) == 0) labels[assetName(p.path)] = label(assetName(p.path), p.text, constants);
    return labels;
}

} // namespace

TEST(NotebookPages, EveryPageKeyHasItsPictureInItsSheet) {
    std::map<std::string, Page> pages = notebookPages();
    std::set<std::string> sheetOne, sheetTwo;
    for (const auto& [name, page] : pages) {
        (page.sheet == kSheetOne ? sheetOne : sheetTwo).insert(name);
        // Any page can take the place of another on either side of the open notebook.
        EXPECT_EQ(page.size, (Size{360, 496})) << name;
    }
    // Comparing whole sets catches a picture too many as well as one missing or placed in the
    // wrong sheet.
    EXPECT_EQ(sheetTwo, kSecondSheet);
    std::set<std::string> expectedOne{"empty"};
    for (const auto& [key, room] : kRoomPages) {
        if (!kSecondSheet.count(key)) expectedOne.insert(key);
        EXPECT_TRUE(pages.count(key)) << room << " adds \"" << key << "\", which has no picture";
    }
    EXPECT_EQ(sheetOne, expectedOne);
    // The 37 room pages less the 10 in the second sheet, plus "empty", make 28. Adding or moving a
    // page means changing this count too.
    EXPECT_EQ(expectedOne.size(), 28u);
    // The loop above starts from the room pages, so a key listed only in kSecondSheet would pass
    // it unnoticed; this is the check in the other direction.
    for (const auto& key : kSecondSheet) EXPECT_TRUE(kRoomPages.count(key)) << key << " is added by no room";
}

TEST(NotebookPages, CluePagesShowTheAnswersOfTheAnswersHeader) {
    std::map<std::string, Page> pages = notebookPages();
    eachRow(clueWords(), [&](const auto& clue) {
        const auto& [key, expected] = clue;
        // On failure ASSERT leaves only this lambda, before pages.at could throw for the missing
        // key.
        ASSERT_TRUE(pages.count(key)) << key;
        const std::string& label = pages.at(key).label;
        EXPECT_TRUE(inOrder(words(label), expected)) << key << " does not show its answer; its label reads:\n" << label;
    });
    // The booklet's two pages are a Morse key: every letter and digit with its sign, in order.
    std::vector<std::string> key;
    // Builds 72 words: 36 characters, each followed by its drawn sign.
    for (char c : std::string("abcdefghijklmnopqrstuvwxyz0123456789")) {
        key.push_back(std::string(1, c));
        key.push_back(drawnMorse(morseSign(c)));
    }
    // The labels are joined, so the key may break between the pages at any point. Each label ends
    // with a newline, which keeps the last word of one page apart from the name that opens the
    // next.
    EXPECT_TRUE(inOrder(words(pages.at("morse_book_page_00").label + pages.at("morse_book_page_01").label), key));
}

// The notebook's copy of the rocketry desk's cipher book says what the book says: each of its lines
// is (a part of) one of the book's lines, with the answers filled in, so it counts the shift the book
// and the passcode count, and no other.
TEST(NotebookPages, TheCipherBookCopySaysWhatTheBookSays) {
    Manifest manifest = repoManifest();
    Constants constants = repoAnswers();
    // Looks a texture up by name in all atlases, because the book and its copy lie in different
    // sheets. Unlike label, it leaves the name out and keeps the lines apart, since a name is not
    // something the book says. An unknown name gives an empty list.
    const auto expandedText = [&](const std::string& name) {
        std::vector<std::string> lines;
        for (const auto& atlas : manifest.atlases)
            for (const auto& t : atlas.textures)
                if (t.name == name)
                    for (const auto& line : t.text) {
                        std::string expanded, error;
                        EXPECT_TRUE(constants.expand(line, expanded, error)) << name << ": " << error;
                        lines.push_back(expanded);
                    }
        return lines;
    };
    std::vector<std::string> book;
    // The book's page numbers are not padded, CryptoBook_page_0 to CryptoBook_page_4, unlike those
    // of the notebook. A single missing page only removes its lines; the check below fires when no
    // page gives any.
    for (int page = 0; page < 5; ++page)
        for (const auto& line : expandedText("CryptoBook_page_" + std::to_string(page))) book.push_back(line);
    ASSERT_FALSE(book.empty()) << "no cipher book pages";
    const std::string shift = std::to_string(answers::PassCodeShift);
    const std::set<std::string> counts = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
    eachRow(std::vector<std::string>{"crypto_book_page_00", "crypto_book_page_01"}, [&](const std::string& page) {
        const std::vector<std::string> copy = expandedText(page);
        ASSERT_FALSE(copy.empty()) << page << " has no text";
        for (const auto& line : copy) {
            // The copied line must lie within one line of the book, so it may be shortened but may
            // not run on from one book line into the next.
            EXPECT_TRUE(std::any_of(book.begin(), book.end(), [&](const std::string& b) { return b.find(line) != std::string::npos; }))
                << page << ": \"" << line << "\" is not what the book says";
            for (const auto& word : words(line)) {
                // Only words made entirely of digits count as numbers, and each of them must equal
                // the shift. The test for an empty word matters to the condition, as all_of is
                // true for an empty range.
                const bool number = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
                EXPECT_TRUE(!number || word == shift) << page << " counts " << word << ", the book " << shift;
                // A number from one to ten spelled out is refused even if it equals the shift: the
                // copy has to state it in digits, where the check above can compare it.
                EXPECT_FALSE(counts.count(word)) << page << " counts \"" << word << "\", the book " << shift;
            }
        }
    });
    // Between them the two pages count the shift forward and back, as the book does.
    std::string copied;
    // The newline after each line stops its last word from merging with the first word of the
    // next.
    for (const char* page : {"crypto_book_page_00", "crypto_book_page_01"})
        for (const auto& line : expandedText(page)) copied += line + "\n";
    const std::vector<std::string> both = words(copied);
    // The checks above only forbid wrong numbers, so a copy with no numbers would pass them. These
    // two require the shift to be there, in both directions.
    EXPECT_TRUE(inOrder(both, {"forward", "by", shift, "places"}));
    EXPECT_TRUE(inOrder(both, {"back", shift, "places"}));
}

TEST(RoomClues, TheSculpturePlateAndTheVanBookShowTheirAnswers) {
    // The plate (the notebook's "vantreldyne" is its copy) gives the eight screens' glyphs in order.
    std::vector<std::string> glyphs;
    for (size_t screen = 0; screen < 8; ++screen) glyphs.push_back(screenGlyph(screen));
    // Indexing the map gives an empty label if the picture is absent, so that case fails in the
    // comparison below with nothing printed for the plate.
    std::string plate = screenLabels("graphics/InGame/ExteriorCubeInfo/")["exteriorCubeInfo_bg"];
    EXPECT_TRUE(inOrder(words(plate), glyphs)) << plate;

    // The van's book underlines the bookcase word on one of its pages.
    auto book = screenLabels("graphics/InGame/ExteriorCarRear/");
    // The pages are joined because the word may be on any of the three. "underlined" must come
    // somewhere after the word, so the label has to say how it is marked and not merely contain
    // it.
    std::string pages = book["ChaosBook_page_00"] + book["ChaosBook_page_01"] + book["ChaosBook_page_02"];
    EXPECT_TRUE(inOrder(words(pages), {str(answers::BookcaseWord), "underlined"})) << pages;
}
