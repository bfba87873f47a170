/*
 * Replaces names in braces inside hint and solution texts with codes worded for the player. Small
 * helpers turn raw answers into speech (lists with commas and "and", digit runs, colour words),
 * and a table pairs each name with the function that builds its text. The filling walks the text
 * once from left to right and looks each name up in that table. The answers are constants of the
 * program except for the shape lock's code, which is computed from the saved server-room table at
 * each call.
 */
#include "screens/hint/HintCodes.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <vector>

#include "services/PuzzleAnswers.h"
#include "services/RoomRecord.h"
#include "services/ShapeLockCode.h"
#include "services/save/SaveValue.h"

namespace vantrel::hints {

namespace {

// Items as one says them: "a", "a and b", "a, b and c".
template <class Range>
std::string spoken(const Range& items) {
    // The items are copied into strings first so that the count is known when the separators are
    // chosen; emplace_back also lets string views through, which do not convert to std::string
    // implicitly.
    std::vector<std::string> words;
    for (const auto& item : items) words.emplace_back(item);
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The last item gets " and ", the earlier ones a comma. With three words, i = 1 adds ", "
        // and i = 2 adds " and "; a single word gets no separator and an empty list gives an empty
        // text.
        if (i > 0) text += i + 1 == words.size() ? " and " : ", ";
        text += words[i];
    }
    return text;
}

std::string numbers(std::span<const int> values) {
    std::vector<std::string> words;
    // The ints become strings here because spoken builds its words from string-like items only.
    std::transform(values.begin(), values.end(), std::back_inserter(words), [](int v) { return std::to_string(v); });
    return spoken(words);
}

std::string digits(std::span<const int> values) {
    std::string text;
    // Nothing is put between the values and nothing is padded: 4, 0, 7 gives "407", and a value of
    // 12 would add two characters.
    for (int v : values) text += std::to_string(v);
    return text;
}

std::string_view formColour(std::string_view form) {
    // The first entry with this name wins; a form that is not in the table gives an empty view,
    // which leaves an empty gap in the text.
    for (const auto& [name, colour] : answers::MicroscopeFormColours)
        if (name == form) return colour;
    return {};
}

// A slider's stored position as the player sees it: "2" is up.
std::string_view sliderWord(std::string_view position) {
    if (position == "2") return "up";
    if (position == "0") return "down";
    // Everything but "2" and "0" lands here, an empty or unknown position included.
    return "middle";
}

// "sphere_blue" -> "blue sphere".
std::string shapeAndColour(std::string_view cell) {
    const std::size_t cut = cell.find('_');
    // A cell without an underscore has no colour part and is returned whole.
    if (cut == std::string_view::npos) return std::string(cell);
    return std::string(cell.substr(cut + 1)) + " " + std::string(cell.substr(0, cut));
}

// "a red cube", "an orange sphere".
std::string withArticle(const std::string& words) {
    const bool vowel = !words.empty() && std::string_view("aeiou").find(words.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + words;
}

std::string_view colourOf(std::string_view cell) {
    const std::size_t cut = cell.find('_');
    return cut == std::string_view::npos ? std::string_view() : cell.substr(cut + 1);
}

std::array<std::string, ShapeLockCode::CELLS> shapeLock(const SaveValue& store) {
    // Read afresh from the store at each call, so the code follows the objects as the player moves
    // them.
    return ShapeLockCode::of(RoomRecord(store.get("ServerRoomTable")));
}

std::string shapeLockCode(const SaveValue& store) {
    const auto targets = shapeLock(store);
    std::vector<std::string> cells;
    for (const std::string& target : targets) cells.push_back(shapeAndColour(target));
    std::string text = spoken(cells);
    // A NoCell among the targets means that one object read by the lock cannot be entered on the
    // panel, so the text also says which object to move.
    if (std::find(targets.begin(), targets.end(), ShapeLockCode::NoCell) != targets.end())
        text += ". The panel has no yellow: put the cylinder back where it started on the table first";
    return text;
}

std::string shapeLockReading(const SaveValue&) {
    std::vector<std::string> readings;
    for (const auto& [object, cell] : answers::TableObjectTargets)
        readings.push_back("the " + std::string(object) + " " + withArticle(shapeAndColour(cell)));
    return spoken(readings);
}

// The colours of the lock's answer and the one it never uses. The lock opens only once the object
// no cell can show (the yellow cylinder) stands at the one position the lock does not read, and then
// its answer holds every other object, in whatever order: so the words follow the answers table, not
// the table as it stands (a moved cylinder is what the hint is for). Listed as the cells read the
// table at the start.
std::string shapeLockColourHint(const SaveValue&) {
    std::vector<std::string> used, unused;
    const auto colourOfObject = [](std::string_view object) {
        // Copied into a string in the same expression, because colourOf only returns a view into
        // what targetOf gave.
        return std::string(colourOf(ShapeLockCode::targetOf(object)));
    };
    for (std::string_view key : ShapeLockCode::TableKeys) {
        // The first character of a table key is the digit of its position and indexes TableStart,
        // so the keys must begin with a digit that lies within that array.
        const std::string colour = colourOfObject(ShapeLockCode::TableStart[std::size_t(key[0] - '0')]);
        if (std::find(used.begin(), used.end(), colour) == used.end()) used.push_back(colour);
    }
    // This second pass goes over all the starting objects, not just those at the keys, and keeps a
    // colour only if no key produced it. It has to run after the first pass is complete, or a
    // colour used by a later key would be listed as never used.
    for (std::string_view object : ShapeLockCode::TableStart) {
        const std::string colour = colourOfObject(object);
        if (std::find(used.begin(), used.end(), colour) == used.end() &&
            std::find(unused.begin(), unused.end(), colour) == unused.end())
            unused.push_back(colour);
    }
    std::string text = "The answer to this lock uses " + spoken(used);
    if (!unused.empty()) text += ", but never " + spoken(unused);
    return text + ".";
}

std::string microscopeSets(const SaveValue&) {
    constexpr std::string_view ordinal[] = {"first", "second", "third"};
    std::vector<std::string> sets;
    // Each set is a pair, upper part first: a first set of A and B is spoken as "the first set A
    // over B". The remainder keeps the index within the three ordinals.
    for (std::size_t set = 0; set < answers::MicroscopeSets.size(); ++set)
        sets.push_back("the " + std::string(ordinal[set % 3]) + " set " + std::string(answers::MicroscopeSets[set][0]) +
                       " over " + std::string(answers::MicroscopeSets[set][1]));
    return spoken(sets);
}

std::string calibratorScreens(const SaveValue&) {
    // The screens stand two, four and two to a row.
    constexpr std::size_t rows[] = {2, 4, 2};
    std::vector<std::string> lines;
    std::size_t screen = 0;
    // The screen counter is not reset between rows, so the rows take screens 0 to 1, 2 to 5 and 6
    // to 7. The check against the number of letters ends a row early rather than read past the
    // answers.
    for (std::size_t row : rows) {
        std::vector<std::string> cells;
        for (std::size_t i = 0; i < row && screen < answers::CalibratorLetters.size(); ++i, ++screen)
            cells.push_back(std::string(answers::CalibratorGlyphs[std::size_t(answers::CalibratorLetters[screen])]) + " in " +
                            std::string(answers::CalibratorColours[screen]));
        lines.push_back(spoken(cells));
    }
    std::string text;
    // Rows are parted by semicolons because the screens within a row already use commas and "and".
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "; " : "") + lines[i];
    return text;
}

std::string fuseEquations(const SaveValue&) {
    std::vector<std::string> parts;
    for (const auto& [circuit, equation] : answers::FuseEquations)
        parts.push_back(std::string(circuit) + " " + std::string(equation));
    return spoken(parts);
}

std::string sliderPattern(const SaveValue&) {
    std::vector<std::string_view> words;
    for (std::string_view position : answers::SliderPattern) words.push_back(sliderWord(position));
    return spoken(words);
}

// The formatter is a plain function pointer, so a lambda in the table cannot capture anything.
// Each one takes the store to share a signature, though only shapeLockCode reads it.
struct Code {
    std::string_view name;
    std::string (*format)(const SaveValue& store);
};

// The lookup takes the first entry whose name matches exactly, case included, so a name must stay
// unique, and renaming one leaves the texts that use the old name unfilled.
const Code kCodes[] = {
    {"ChainLockColours", [](const SaveValue&) { return spoken(answers::ChainLockColours); }},
    {"PassCode", [](const SaveValue&) { return std::string(answers::PassCode); }},
    {"PassCodeClue", [](const SaveValue&) { return std::string(answers::PassCodeClue); }},
    {"PassCodeShift", [](const SaveValue&) { return std::to_string(answers::PassCodeShift); }},
    {"PushBoxCode", [](const SaveValue&) { return std::string(answers::PushBoxCode); }},
    {"SafeCombination", [](const SaveValue&) { return digits(answers::SafeCombination); }},
    {"SafeDate",
     [](const SaveValue&) {
         // The first two dials go before the slash and the rest after it: dials 1, 2, 3, 4 would
         // read "12/34".
         const std::span<const int> dials(answers::SafeCombination);
         return digits(dials.first(2)) + "/" + digits(dials.subspan(2));
     }},
    {"SporeColours", [](const SaveValue&) { return spoken(answers::SporeColours); }},
    {"LensReadouts", [](const SaveValue&) { return spoken(answers::LensReadouts); }},
    {"MicroscopeSets", microscopeSets},
    {"SliderPattern", sliderPattern},
    {"CalibratorScreens", calibratorScreens},
    {"FuseEquations", fuseEquations},
    {"BugWireContactLegs", [](const SaveValue&) { return spoken(answers::BugWireContactLegs); }},
    {"WolfColour", [](const SaveValue&) { return std::string(formColour("wolf")); }},
    {"CabbageColour", [](const SaveValue&) { return std::string(formColour("cabbage")); }},
    {"GoatColour", [](const SaveValue&) { return std::string(formColour("goat")); }},
    {"SpinWheelArms", [](const SaveValue&) { return numbers(answers::SpinWheelArrangement.arms); }},
    {"SpinWheelCentre", [](const SaveValue&) { return std::to_string(answers::SpinWheelArrangement.centre); }},
    {"NumberGridPrimes", [](const SaveValue&) { return numbers(answers::NumberGridPrimes); }},
    {"BookcaseWord", [](const SaveValue&) { return std::string(answers::BookcaseWord); }},
    {"ShapeLockCode", shapeLockCode},
    {"ShapeLockReading", shapeLockReading},
    {"ShapeLockColourHint", shapeLockColourHint},
};

} // namespace

std::string fillCodes(std::string_view text, const SaveValue& store) {
    std::string filled;
    while (!text.empty()) {
        const std::size_t open = text.find('{');
        // With no opening brace, close takes the same npos, so the single test below ends the loop
        // both for plain text and for a brace that is never closed.
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) break;
        filled += text.substr(0, open);
        // In "Enter {PassCode}." the braces are at 6 and 15, so the name is the 8 characters from
        // 7.
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const auto code = std::find_if(std::begin(kCodes), std::end(kCodes), [&](const Code& c) { return c.name == name; });
        filled += code != std::end(kCodes) ? code->format(store) : std::string(text.substr(open, close - open + 1));
        // Only the rest of the source text is searched again, so braces inside a code's own output
        // would not be filled in turn.
        text.remove_prefix(close + 1);
    }
    // Whatever follows the last filled code is still in text, an unclosed brace included.
    return filled + std::string(text);
}

std::vector<std::string_view> codeNames() {
    std::vector<std::string_view> names;
    // The views point at string literals, so they stay valid after the vector is gone.
    for (const Code& code : kCodes) names.push_back(code.name);
    return names;
}

} // namespace vantrel::hints
