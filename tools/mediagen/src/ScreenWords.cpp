/*
 * Finds words in labels and drawn lines that a player would read as code: file names, identifiers,
 * room class names, version tags, and labels made from names that are not English.
 * codeNamesOnScreen visits pictures, then sub-textures, and gives each an EntryWords that adds to
 * one shared list of problems. Words written in the manifest go through ownWords and
 * fileOrIdentifierIn; words derived from a name go through readableName and the word list instead.
 * The class names come in as a list, which readRoomClassNames can read from a header. Problems are
 * returned, not thrown, but a header that yields no names does throw.
 */
#include "ScreenWords.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Raster.h"

namespace vantrel::mediagen {

namespace {

// These four tests are ASCII only and independent of the locale, so the bytes of a multi-byte
// UTF-8 character are neither letters nor digits and act as separators below.
bool isSmall(char c) { return c >= 'a' && c <= 'z'; }
bool isCapital(char c) { return c >= 'A' && c <= 'Z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetterOrDigit(char c) { return isSmall(c) || isCapital(c) || isDigit(c); }

std::vector<std::string> spaced(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// A word without the punctuation around it: "(containmentUlam_bg.jpg)," reads "containmentUlam_bg.jpg".
std::string bare(const std::string& word) {
    // An underscore at the edge is kept. A word of punctuation alone ends up empty, which callers
    // have to expect.
    size_t first = 0, last = word.size();
    while (first < last && !isLetterOrDigit(word[first]) && word[first] != '_') ++first;
    while (last > first && !isLetterOrDigit(word[last - 1]) && word[last - 1] != '_') --last;
    return word.substr(first, last - first);
}

bool fileName(const std::string& word) {
    static constexpr std::array<std::string_view, 12> kExtensions{"png", "jpg", "jpeg", "mp3", "xml", "pex",
                                                                  "json", "ttf", "otf", "fnt", "wav", "ogg"};
    const auto dot = word.rfind('.');
    return dot != std::string::npos && dot > 0 &&
           std::find(kExtensions.begin(), kExtensions.end(), extensionOf(word)) != kExtensions.end();
}

bool joinedByUnderscores(const std::string& word) {
    // The bounds give each '_' two neighbours, and i + 1 avoids the underflow of size() - 1 on an
    // empty word. "a_b" counts, "_a" and "a__b" do not.
    for (size_t i = 1; i + 1 < word.size(); ++i)
        if (word[i] == '_' && isLetterOrDigit(word[i - 1]) && isLetterOrDigit(word[i + 1])) return true;
    return false;
}

bool capitalAfterSmall(const std::string& word) {
    for (size_t i = 1; i < word.size(); ++i)
        if (isCapital(word[i]) && isSmall(word[i - 1])) return true;
    return false;
}

// Letters and digits in three runs or more inside one piece of a word (pieces part at anything
// else): a version tag. Digits either side of one x are a size ("3x3").
bool holdsVersionTag(const std::string& word) {
    auto tagged = [](const std::string& piece) {
        // Counts the changes between letter and digit: "v003a001" has four runs (v, 003, a, 001)
        // and is a tag, "room2" has two and is not.
        int runs = piece.empty() ? 0 : 1;
        for (size_t i = 1; i < piece.size(); ++i) runs += isDigit(piece[i]) != isDigit(piece[i - 1]);
        const auto letters = std::count_if(piece.begin(), piece.end(), [](char c) { return !isDigit(c); });
        // Three runs that start with a digit and hold one letter must be digits, letter, digits,
        // so "12x8" is a size while "3b3" stays a tag.
        const bool size = runs == 3 && isDigit(piece.front()) && letters == 1 &&
                          (piece.find('x') != std::string::npos || piece.find('X') != std::string::npos);
        return runs >= 3 && !size;
    };
    std::string piece;
    // The added space ends the last piece, which would otherwise not be tested.
    for (char c : word + ' ') {
        if (isLetterOrDigit(c)) {
            piece += c;
            continue;
        }
        if (tagged(piece)) return true;
        piece.clear();
    }
    return false;
}

// In small letters, with letters and digits only, apostrophes left out and anything else a space
// between words: "There's a locked door." reads "theres a locked door".
std::string plain(const std::string& text) {
    // A separator adds a space only after a letter or digit, and a trailing one is cut, so "Old -
    // door!" and "old door" come out the same.
    std::string out;
    for (char c : text) {
        if (c == '\'') continue;
        const char small = isCapital(c) ? static_cast<char>(c - 'A' + 'a') : c;
        if (isLetterOrDigit(small)) out += small;
        else if (!out.empty() && out.back() != ' ') out += ' ';
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The words of a name in words that are not English words. Numbers are, but for one with a leading
// zero: a frame's number ("page 00").
std::vector<std::string> notEnglish(const std::string& words, const WordList& english) {
    std::vector<std::string> out;
    for (const auto& word : spaced(words)) {
        const std::string w = bare(word);
        // "0" and "12" are numbers; "00" and "007" are not and have to be in the word list to
        // pass.
        const bool number = !w.empty() && std::all_of(w.begin(), w.end(), isDigit) && (w.size() == 1 || w.front() != '0');
        if (w.empty() || number || english.holds(w)) continue;
        out.push_back(w);
    }
    return out;
}

std::string quotedList(const std::vector<std::string>& words) {
    std::string out;
    for (size_t i = 0; i < words.size(); ++i)
        out += (i == 0 ? "" : i + 1 == words.size() ? " and " : ", ") + ("\"" + words[i] + "\"");
    return out;
}

// Looks at the words of one entry, naming it in each problem.
class EntryWords {
public:
    // Keeps references to the problems, the word list and the class names, so it must not outlive
    // them; codeNamesOnScreen makes one per entry.
    EntryWords(std::vector<std::string>& problems, std::string where, const WordList& english,
               const std::vector<std::string>& roomClasses)
        : mProblems(problems), mWhere(std::move(where)), mEnglish(english), mRoomClasses(roomClasses) {}

    // Words the manifest gives (a title, a text line, a text, an area's name): no file name and no identifier.
    void given(const std::string& what, const std::string& text) {
        const std::string found = fileOrIdentifierIn(ownWords(text), mRoomClasses);
        if (!found.empty())
            fail(what + " \"" + text + "\" shows " + found + ", which a player does not read there: say what a player sees");
    }

    // A label's first line made from the picture's name: English words, and not the first words of
    // its own text (a page's key).
    void madeFromName(const std::string& name, const std::vector<std::string>& text) {
        const std::string words = readableName(name);
        if (const auto odd = notEnglish(words, mEnglish); !odd.empty()) {
            fail("the label \"" + words + "\" is made from the name \"" + name + "\", and " + quotedList(odd) +
                 (odd.size() == 1 ? " is not an English word" : " are not English words") +
                 ": a code name; give the picture a \"title\" in a player's words");
            // Ends here, so a label gets at most one of the two complaints.
            return;
        }
        const std::string key = plain(words);
        for (const auto& line : text) {
            const std::string own = plain(ownWords(line));
            // The match must stop at the end of a word. For the name "old_door" the key is "old
            // door": the text "Old door, shut." becomes "old door shut" and is reported, while
            // "Old doors creak" has an 's' after the key and is not.
            if (key.empty() || own.compare(0, key.size(), key) != 0 || (own.size() > key.size() && own[key.size()] != ' ')) continue;
            fail("the label's first line \"" + words + "\" is the picture's key \"" + name + "\", cut from its own text \"" + line +
                 "\": give it a \"title\" in a player's words, or \"title\": \"\" to show the text alone");
            return;
        }
    }

    // A screen's corner name made from a name (its `screen` written as a name, by default its folder's).
    void cornerFromName(const std::string& screen) {
        const std::string words = readableName(screen);
        for (const auto& room : mRoomClasses) {
            const std::string inWords = readableName(room);
            // A class name of one word, such as "Lobby", is left out, as it reads like an ordinary
            // word. "BoilerRoom" and a screen "boiler_room" both come down to "boiler room" and
            // match, which the English check below could not notice.
            if (inWords.find(' ') == std::string::npos || plain(inWords) != plain(words)) continue;
            fail("the screen's corner name \"" + words + "\" is the room " + room +
                 "'s class name in words: a code name; give the background a \"screen\" in a player's words (what a player "
                 "calls the place)");
            return;
        }
        if (const auto odd = notEnglish(words, mEnglish); !odd.empty())
            fail("the screen's corner name \"" + words + "\" is made from the name \"" + screen + "\", and " + quotedList(odd) +
                 (odd.size() == 1 ? " is not an English word" : " are not English words") +
                 ": a code name; give the background a \"screen\" in a player's words");
    }

    void lines(const std::vector<LineShape>& shapes) {
        for (size_t i = 0; i < shapes.size(); ++i) {
            const LineShape& s = shapes[i];
            const std::string at = "lines[" + std::to_string(i) + "]: ";
            if (s.kind == LineShape::Kind::Text) given(at + "the text", s.value);
            else if (s.kind == LineShape::Kind::Area) given(at + "the area", s.name);
        }
    }

    void textLines(const std::vector<std::string>& text) {
        for (const auto& line : text) given("the text line", line);
    }

private:
    void fail(const std::string& problem) { mProblems.push_back(mWhere + ": " + problem); }

    std::vector<std::string>& mProblems;
    std::string mWhere;
    const WordList& mEnglish;
    const std::vector<std::string>& mRoomClasses;
};

} // namespace

// Cuts out each "{...}" placeholder and turns a doubled brace into one: "Press {key}" keeps just
// "Press" and blanks, and "{{x}}" becomes "{x}".
std::string ownWords(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Must come before the test for a single '{', or "{{" would open a placeholder. The i++
        // here and the loop's own step pass both braces.
        if (text.compare(i, 2, "{{") == 0 || text.compare(i, 2, "}}") == 0) {
            out += text[i++];
            continue;
        }
        if (text[i] != '{') {
            out += text[i];
            continue;
        }
        const size_t end = text.find('}', i);
        // A '{' that is never closed ends the text; what follows it is not judged.
        if (end == std::string::npos) break;
        // The space keeps neighbours apart: "a{n}b" gives "a b", not the new word "ab".
        out += ' ';
        i = end;
    }
    return out;
}

std::string fileOrIdentifierIn(const std::string& words, const std::vector<std::string>& roomClasses) {
    for (const auto& raw : spaced(words)) {
        const std::string word = bare(raw);
        if (word.empty()) continue;
        // The order picks the description: "containmentUlam_bg.jpg" would also meet the next two
        // tests, but is reported as a file name.
        if (fileName(word)) return "\"" + word + "\", a file name";
        if (joinedByUnderscores(word)) return "\"" + word + "\", an identifier (words joined by '_')";
        if (isSmall(word.front()) && capitalAfterSmall(word)) return "\"" + word + "\", an identifier (a capital inside a word)";
        // A word that starts with a capital and has another inside may be a proper name, so it
        // counts only if it equals a class name exactly, case included.
        if (capitalAfterSmall(word) && std::find(roomClasses.begin(), roomClasses.end(), word) != roomClasses.end())
            return "\"" + word + "\", a room's class name";
        if (holdsVersionTag(word)) return "\"" + word + "\", a version tag (letters and digits mixed)";
    }
    return {};
}

std::vector<std::string> readRoomClassNames(const std::filesystem::path& header) {
    std::ifstream in(header);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> names;
    const std::string all = text.str();
    for (size_t at = all.find("X("); at != std::string::npos; at = all.find("X(", at + 2)) {
        if (at > 0 && (isLetterOrDigit(all[at - 1]) || all[at - 1] == '_')) continue; // part of a longer name
        size_t first = at + 2;
        while (first < all.size() && all[first] == ' ') ++first;
        size_t last = first;
        while (last < all.size() && isLetterOrDigit(all[last])) ++last;
        size_t comma = last;
        while (comma < all.size() && all[comma] == ' ') ++comma;
        // A row counts only with a name that does not start with a digit and a comma after it:
        // "X(Lobby, ROOM, true)" gives "Lobby", "X(name)" gives nothing.
        if (last > first && comma < all.size() && all[comma] == ',' && !isDigit(all[first]))
            names.push_back(all.substr(first, last - first));
    }
    // Also reached when the header cannot be opened, as the text is then empty. Returning an empty
    // list would silently switch off the class name checks.
    if (names.empty())
        throw std::runtime_error("cannot read the rooms' class names from " + header.string() +
                                 " (rows such as \"X(Lobby, ROOM, true)\")");
    return names;
}

std::vector<std::string> codeNamesOnScreen(const Manifest& m, const WordList& english, const std::vector<std::string>& roomClasses) {
    std::vector<std::string> problems;
    for (const auto& p : m.pictures) {
        if (p.particle) continue;
        EntryWords words(problems, p.source + ": picture \"" + p.path + "\"", english, roomClasses);
        if (p.label) {
            // Tests whether a title is present, not whether it has words: an empty one goes to
            // given, which finds nothing in it, and the picture's name is not judged.
            if (p.title) {
                words.given(p.background ? "the corner name" : "the title", *p.title);
            } else if (!p.background) {
                words.madeFromName(assetName(p.path), p.text);
            } else if (p.screen == std::filesystem::path(p.path).parent_path().filename().string()) {
                words.cornerFromName(p.screen); // no "screen" of its own (or one written as its folder's name)
            } else {
                words.given("the corner name", p.screen);
            }
            words.textLines(p.text);
        }
        // Checked even when the picture has no label.
        words.lines(p.lines);
    }
    for (const auto& a : m.atlases)
        for (const auto& t : a.textures) {
            // Sub-textures have no corner name to check, so there are just two cases here: a title
            // from the manifest or a label made from the name.
            EntryWords words(problems, a.source + ": atlas \"" + a.imagePath + "\", sub-texture \"" + t.name + "\"", english,
                             roomClasses);
            if (t.label) {
                if (t.title) words.given("the title", *t.title);
                else words.madeFromName(t.name, t.text);
                words.textLines(t.text);
            }
            words.lines(t.lines);
        }
    return problems;
}

} // namespace vantrel::mediagen
