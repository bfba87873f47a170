#include "app/InputScript.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace vantrel {

static bool readNumber(std::istringstream& in, double& out) {
    std::string word;
    if (!(in >> word)) return false;
    try {
        size_t used = 0;
        out = std::stod(word, &used);
        return used == word.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

std::optional<InputScript> InputScript::parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    double lastTime = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream in(line);
        std::string first;
        if (!(in >> first) || first[0] == '#') continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        Command c;
        c.line = number;
        std::istringstream timeIn(first);
        if (!readNumber(timeIn, c.time) || c.time < 0) return fail("expected a time in seconds, got '" + first + "'");
        if (c.time < lastTime) return fail("times must not go backwards");
        lastTime = c.time;
        std::string verb;
        if (!(in >> verb)) return fail("missing command");
        if (verb == "tap" || verb == "down" || verb == "move" || verb == "up") {
            c.kind = verb == "tap" ? Kind::Tap : verb == "down" ? Kind::Down : verb == "move" ? Kind::Move : Kind::Up;
            if (!readNumber(in, c.x) || !readNumber(in, c.y)) return fail(verb + " needs X Y in stage points");
        } else if (verb == "screenshot") {
            c.kind = Kind::Screenshot;
            if (!(in >> c.file)) return fail("screenshot needs a file name");
        } else if (verb == "quit") {
            c.kind = Kind::Quit;
        } else {
            return fail("unknown command '" + verb + "'");
        }
        std::string extra;
        if (in >> extra) return fail("unexpected '" + extra + "'");
        script.mCommands.push_back(std::move(c));
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read script file " + path;
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << file.rdbuf();
    return parse(buffer.str(), error);
}

std::vector<InputScript::Command> InputScript::takeDue(double gameTime) {
    std::vector<Command> due;
    while (mNext < mCommands.size() && mCommands[mNext].time <= gameTime + 1e-9) due.push_back(mCommands[mNext++]);
    return due;
}

} // namespace vantrel
