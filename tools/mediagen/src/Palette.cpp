/*
 * Translates between colour words and RGBA values through one fixed table. namedColour and
 * paletteWordOf search it from either side, and paletteWords lists it in table order. colourWordIn
 * cuts a picture's name into lower-case words and tests each with namedColour.
 */
#include "Palette.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vantrel::mediagen {

namespace {

// The size must match the number of rows: a spare entry would have an empty word, which the empty
// words colourWordIn tests would then match.
constexpr std::array<std::pair<std::string_view, Rgba>, 17> kPalette{{
    {"red", {220, 30, 30, 255}},
    {"green", {40, 170, 60, 255}},
    {"blue", {40, 80, 230, 255}},
    {"yellow", {250, 220, 30, 255}},
    {"magenta", {230, 40, 210, 255}},
    {"cyan", {0, 235, 235, 255}},
    {"white", {250, 250, 250, 255}},
    {"black", {20, 20, 20, 255}},
    {"orange", {250, 130, 20, 255}},
    {"purple", {120, 50, 170, 255}},
    {"teal", {0, 128, 128, 255}},
    {"deepblue", {20, 25, 120, 255}},
    {"lightblue", {150, 195, 255, 255}},
    {"puke", {160, 170, 40, 255}},
    {"pink", {255, 150, 190, 255}},
    {"grey", {128, 128, 128, 255}},
    {"brown", {130, 80, 40, 255}},
}};

} // namespace

std::optional<Rgba> namedColour(std::string_view word) {
    auto it = std::find_if(kPalette.begin(), kPalette.end(), [&](const auto& entry) { return entry.first == word; });
    if (it == kPalette.end()) return std::nullopt;
    return it->second;
}

std::string paletteWordOf(Rgba colour) {
    auto it = std::find_if(kPalette.begin(), kPalette.end(), [&](const auto& entry) { return entry.second == colour; });
    return it == kPalette.end() ? std::string() : std::string(it->first);
}

std::string colourWordIn(std::string_view name) {
    std::string found, word;
    auto endWord = [&] {
        if (word == "gray") word = "grey";
        // A later match replaces an earlier one. "light_blue" gives "blue", because "light" is no
        // entry, while "lightblue" stays one word and matches itself.
        if (namedColour(word)) found = word;
        word.clear();
    };
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter) { endWord(); continue; }
        const bool capital = c >= 'A' && c <= 'Z';
        if (capital && i > 0 && name[i - 1] >= 'a' && name[i - 1] <= 'z') endWord();
        word += static_cast<char>(capital ? c - 'A' + 'a' : c);
    }
    // The last word has no separator behind it, so it is closed here.
    endWord();
    return found;
}

std::string paletteWords() {
    std::string out;
    for (const auto& [word, colour] : kPalette) out += (out.empty() ? "" : ", ") + std::string(word);
    return out;
}

} // namespace vantrel::mediagen
