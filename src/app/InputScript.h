#pragma once
#include <optional>
#include <string>
#include <vector>

namespace vantrel {

// A script of input for headless and end-to-end runs, one command a line:
//   T tap X Y | T down X Y | T move X Y | T up X Y | T screenshot FILE | T quit
// T is in seconds of game time, X Y in stage points. Blank lines and lines starting with '#' are
// skipped. Commands run in file order once the game time reaches their T.
class InputScript {
public:
    enum class Kind { Tap, Down, Move, Up, Screenshot, Quit };
    struct Command {
        double time = 0;
        Kind kind = Kind::Quit;
        double x = 0, y = 0;
        std::string file;
        int line = 0;
    };

    static constexpr size_t MAX_BYTES = 4 * 1024 * 1024;

    // Parses the text; on an error returns nullopt and sets error ("line N: ...", quoting at most
    // 80 characters of the line, control bytes escaped).
    static std::optional<InputScript> parse(const std::string& text, std::string& error);
    // Reads a regular file of at most MAX_BYTES and parses it; on an error returns nullopt and sets
    // error (what is wrong with the file, or the parse error).
    static std::optional<InputScript> load(const std::string& path, std::string& error);

    // The commands due at gameTime (seconds) that have not been taken yet, in order.
    std::vector<Command> takeDue(double gameTime);
    bool finished() const { return mNext >= mCommands.size(); }
    const std::vector<Command>& commands() const { return mCommands; }

private:
    std::vector<Command> mCommands;
    size_t mNext = 0;
};

} // namespace vantrel
