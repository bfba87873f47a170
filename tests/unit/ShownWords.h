#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {
class DisplayObject;
class Services;
class Texture;
} // namespace vantrel

namespace vantrel::testing {

// What the stand-in media say in words, as the generator recorded them when it drew them
// (`<build>/mediagen/words.json`, read through `StandInRecord`), and what a screen shows of them.
//
// A picture as a screen shows it: its texture name and its words (its rows of words and its touch
// areas' names, in the order drawn).
struct ShownPicture {
    std::string name;
    std::vector<std::string> words;
};

// The words the generator drew on the picture of that texture name ({} when it drew none; a name
// several files hold is read from the first that has it).
std::vector<std::string> recordedWords(std::string_view picture);

// The picture of the game's loaded files (the shared assets', the shared sheets') that shows the
// texture (an empty name when none does; see `StandInPictures`).
ShownPicture shownPicture(const Services& game, const Texture* texture);

// The pictures of the game's loaded files that a display tree shows now, bottom first: every image
// that is visible at some alpha along its whole parent chain up to `root`, with its texture's
// words. (Pictures wholly under others are listed too: the frames tell those apart.)
std::vector<ShownPicture> shownPictures(const Services& game, const DisplayObject& root);

// All their words, one a line ("picture: words").
std::string shownWords(const std::vector<ShownPicture>& pictures);

// Whether a row of words of the shown pictures holds the text.
bool showsWords(const std::vector<ShownPicture>& pictures, std::string_view text);

} // namespace vantrel::testing
