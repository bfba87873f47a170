/*
 * Turns the text of a walkthrough part into a list of checked steps. Loading reads the whole file
 * into one string and hands it to the parser, which takes it line by line: the first word is
 * looked up in a table that gives the step's kind and how many words may follow. The words are
 * then turned into points, counts or seconds as that kind needs. The first line that does not fit
 * ends the parse with a message, so a caller gets a whole script or none.
 */
#include "StepScript.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

namespace vantrel::testing {

namespace {

// The whole word must be a number: "12x" stops before the end and is refused, as is an empty word.
std::optional<double> number(const std::string& word) {
    double value = 0;
    const char* end = word.data() + word.size();
    auto [at, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || at != end) return std::nullopt;
    return value;
}

// "400,256" as a stage point.
std::optional<Point> point(const std::string& word) {
    const auto comma = word.find(',');
    if (comma == std::string::npos) return std::nullopt;
    // The split is at the first comma, so "1,2,3" leaves "2,3" as y, which is no number, and the
    // word is refused.
    const auto x = number(word.substr(0, comma)), y = number(word.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return Point{*x, *y};
}

struct Shape {
    Step::Kind kind;
    // Both ends are allowed: drag takes from 2 to 64 words.
    int least, most; // how many words it takes after its name
};

const std::map<std::string, Shape, std::less<>>& shapes() {
    static const std::map<std::string, Shape, std::less<>> table = {
        {"stage", {Step::Kind::Stage, 1, 1}},    {"in", {Step::Kind::In, 1, 1}},
        {"tap", {Step::Kind::Tap, 1, 2}},        {"drag", {Step::Kind::Drag, 2, 64}},
        {"slide", {Step::Kind::Slide, 2, 2}},
        {"use", {Step::Kind::Use, 1, 1}},        {"close", {Step::Kind::Close, 0, 0}},
        {"combine", {Step::Kind::Combine, 2, 2}},
        {"wait", {Step::Kind::Wait, 1, 1}},      {"record", {Step::Kind::Record, 3, 3}},
        {"carries", {Step::Kind::Carries, 1, 1}}, {"lacks", {Step::Kind::Lacks, 1, 1}},
        {"menu", {Step::Kind::Menu, 0, 0}},      {"resume", {Step::Kind::Resume, 0, 0}},
        {"solve", {Step::Kind::Solve, 1, 1}},    {"swipe", {Step::Kind::Swipe, 2, 2}},
    };
    return table;
}

} // namespace

std::string Step::label(int index) const {
    std::string name = std::to_string(index);
    // Pads to three digits, so 7 gives "007" and 1000 stays whole. The size test comes first
    // because the unsigned subtraction would wrap for longer numbers.
    name.insert(0, name.size() < 3 ? 3 - name.size() : 0, '0');
    std::string said = text.substr(0, 48);
    for (char& c : said)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
    return name + "-" + said;
}

std::optional<StepScript> StepScript::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, error);
}

std::optional<StepScript> StepScript::parse(const std::string& text, const std::string& name, std::string& error) {
    StepScript script;
    std::istringstream lines(text);
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        std::string verb;
        std::istringstream first(line);
        if (!(first >> verb) || verb[0] == '#') continue;
        // Cutting at the first '#' means no argument can hold one. The verb is read again from the
        // cut line, so "close#x" gives "close".
        std::istringstream words(line.substr(0, line.find('#')));
        words >> verb;
        auto fail = [&](const std::string& why) {
            error = name + ":" + std::to_string(lineNumber) + ": " + why + ": " + line;
            return std::nullopt;
        };
        const auto shape = shapes().find(verb);
        if (shape == shapes().end()) return fail("not a step");
        Step step;
        step.kind = shape->second.kind;
        step.line = lineNumber;
        for (std::string word; words >> word;) step.words.push_back(word);
        // Rebuilt from the words, so comments and extra spaces are gone.
        step.text = verb;
        for (const std::string& word : step.words) step.text += " " + word;
        const int count = static_cast<int>(step.words.size());
        // The code below indexes words by position and relies on this check having passed.
        if (count < shape->second.least || count > shape->second.most) return fail("wrong number of words");
        if (step.kind == Step::Kind::Tap && count == 2) {
            const auto times = number(step.words[1]);
            // The range is tested before the cast; 2.5 is refused because it differs from 2.
            if (!times || *times < 1 || *times > 100 || *times != static_cast<int>(*times))
                return fail("not a count of touches from 1 to 100");
            step.times = static_cast<int>(*times);
        }
        // Must follow the count above, which looks for Tap: an area's name changes the kind to
        // TapArea here.
        if (step.kind == Step::Kind::Tap) {
            if (auto at = point(step.words[0])) step.points.push_back(*at);
            else if (step.words[0].find(',') != std::string::npos) return fail("not a stage point");
            else step.kind = Step::Kind::TapArea;
        }
        if (step.kind == Step::Kind::Drag || step.kind == Step::Kind::Slide) {
            for (const std::string& word : step.words) {
                const auto at = point(word);
                if (!at) return fail("not a stage point: " + word);
                step.points.push_back(*at);
            }
        }
        if (step.kind == Step::Kind::Swipe) {
            // Stage y grows downwards, so up is -1.
            static const std::map<std::string, Point, std::less<>> directions = {
                {"up", {0, -1}}, {"down", {0, 1}}, {"left", {-1, 0}}, {"right", {1, 0}}};
            const auto direction = directions.find(step.words[1]);
            if (direction == directions.end()) return fail("not a direction (up, down, left, right)");
            step.points.push_back(direction->second);
        }
        if (step.kind == Step::Kind::Wait) {
            const auto seconds = number(step.words[0]);
            if (!seconds || *seconds < 0 || *seconds > 600) return fail("not a time from 0 to 600 s");
            step.seconds = *seconds;
        }
        script.mSteps.push_back(std::move(step));
    }
    return script;
}

} // namespace vantrel::testing
