#pragma once
#include <string>

// International Morse code for letters and digits: the one table behind the clue tones and the
// dots and dashes printed on clue pictures.
namespace vantrel::mediagen {

// The dots and dashes of a letter (either case) or digit, such as "-..-" for 'x'; null for
// anything else.
const char* morseSign(char c);

// The dots and dashes of a text, the characters' signs separated by a space and words by " /",
// such as ".... ." for "he". Characters without a sign are left out.
std::string morseCode(const std::string& text);

// Signs as a clue picture draws them: a short tone as a round dot, a long one as a bar more than twice
// as long ("•••• •" for ".... .", "•▬" for ".-"), so that the two never look alike, even where a clue
// holds only one of them; every other character stays.
std::string drawnMorse(const std::string& signs);

} // namespace vantrel::mediagen
