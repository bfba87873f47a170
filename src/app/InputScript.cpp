/*
 * Turns a text of timed commands into an InputScript and hands the commands out as game time
 * passes. load checks the file and reads it within a size limit, then passes its text to parse,
 * which stops at the first bad line. The caller then polls takeDue with the game time. mNext, the
 * index of the first command not yet taken, only grows, so no command is handed out twice.
 */
#include "app/InputScript.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Printable.h"

namespace vantrel {

// stod alone would read "12px" as 12, so the word counts only when all of it was used. It also
// accepts "inf" and "nan", which isfinite refuses: a NaN time would pass both comparisons in
// parse. What stod throws, for no number or one out of range, becomes false.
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
        if (!readNumber(timeIn, c.time) || c.time < 0)
            return fail("expected a time in seconds, got '" + platform::printable(first) + "'");
        // Equal times are fine, so a down and an up may share one T. takeDue stops at the first
        // command not yet due and so relies on this order.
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
            return fail("unknown command '" + platform::printable(verb) + "'");
        }
        std::string extra;
        // A file name therefore cannot contain a space.
        if (in >> extra) return fail("unexpected '" + platform::printable(extra) + "'");
        script.mCommands.push_back(std::move(c));
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    // Only a regular file: a folder, a pipe or a device (/dev/zero) is no script.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec) {
        error = "cannot be read (" + ec.message() + ")";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = "is not a regular file";
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    // Reads until the end or one byte past the limit, so a file that grows meanwhile is refused too.
    std::string text;
    char chunk[65536];
    while (file && text.size() <= MAX_BYTES) {
        file.read(chunk, sizeof chunk);
        // The last read is usually short, so only the bytes it delivered are added.
        text.append(chunk, size_t(file.gcount()));
    }
    if (!file.eof() && text.size() <= MAX_BYTES) {
        error = "cannot be read";
        return std::nullopt;
    }
    if (text.size() > MAX_BYTES) {
        error = "is larger than " + std::to_string(MAX_BYTES / (1024 * 1024)) + " MiB";
        return std::nullopt;
    }
    return parse(text, error);
}

// The small tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to just
// under 1.0, yet a command at 1.0 is still taken then.
std::vector<InputScript::Command> InputScript::takeDue(double gameTime) {
    std::vector<Command> due;
    while (mNext < mCommands.size() && mCommands[mNext].time <= gameTime + 1e-9) due.push_back(mCommands[mNext++]);
    return due;
}

} // namespace vantrel
