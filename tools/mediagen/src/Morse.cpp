/*
 * Turns text into Morse in two steps: morseCode joins the signs that morseSign finds for single
 * characters, and drawnMorse swaps the plain dots and dashes of such a string for the marks a
 * picture shows.
 */
#include "Morse.h"

#include <cctype>
#include <map>

namespace vantrel::mediagen {

const char* morseSign(char c) {
    static const std::map<char, const char*> table = {
        {'a', ".-"},    {'b', "-..."},  {'c', "-.-."},  {'d', "-.."},   {'e', "."},     {'f', "..-."},
        {'g', "--."},   {'h', "...."},  {'i', ".."},    {'j', ".---"},  {'k', "-.-"},   {'l', ".-.."},
        {'m', "--"},    {'n', "-."},    {'o', "---"},   {'p', ".--."},  {'q', "--.-"},  {'r', ".-."},
        {'s', "..."},   {'t', "-"},     {'u', "..-"},   {'v', "...-"},  {'w', ".--"},   {'x', "-..-"},
        {'y', "-.--"},  {'z', "--.."},  {'0', "-----"}, {'1', ".----"}, {'2', "..---"}, {'3', "...--"},
        {'4', "....-"}, {'5', "....."}, {'6', "-...."}, {'7', "--..."}, {'8', "---.."}, {'9', "----."},
    };
    // tolower is undefined for negative values, so a char with its high bit set has to pass
    // through unsigned char first.
    auto it = table.find(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return it == table.end() ? nullptr : it->second;
}

std::string morseCode(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Only the slash and the space before it go in here; the next sign brings its own space,
        // so "a b" becomes ".- / -...".
        if (c == ' ') { out += " /"; continue; }
        const char* sign = morseSign(c);
        if (!sign) continue;
        if (!out.empty()) out += ' ';
        out += sign;
    }
    return out;
}

std::string drawnMorse(const std::string& signs) {
    std::string out;
    for (char c : signs) {
        if (c == '.') out += "\u2022";      // bullet
        else if (c == '-') out += "\u25AC"; // black rectangle
        else out += c;
    }
    return out;
}

} // namespace vantrel::mediagen
