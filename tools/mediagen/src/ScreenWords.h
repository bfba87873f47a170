#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "Manifest.h"
#include "WordList.h"

// The words the stand-ins show say what a player would call things: no file name, no identifier
// and no code name stands in a label, a text or an area's name.
namespace vantrel::mediagen {

// A text's own words: its references to the answers header ("{Name}") left out, as their values are
// the puzzles' and stay as they are, and "{{" and "}}" read as braces.
std::string ownWords(const std::string& text);

// What makes a word of the words a file name or an identifier ("\"containmentUlam_bg.jpg\" is a file
// name"), or "" when none is: a word with a file's extension; words joined by '_'; a word that starts
// small and holds a capital after a small letter; a room's class name as the code writes it; letters
// and digits in three runs or more (a version tag, "v003a001"; "3x3" is a size).
std::string fileOrIdentifierIn(const std::string& words, const std::vector<std::string>& roomClasses);

// The class names of the rooms, as the header that lists them (src/rooms/kit/RoomNames.h) gives them
// in its rows ("X(GeneticsRoomElectron, ROOM, true)"); throws std::runtime_error when it cannot be
// read or lists none.
std::vector<std::string> readRoomClassNames(const std::filesystem::path& header);

// Every label row, text and area's name of the manifest (read as written, before references are
// filled in) that shows a file name, an identifier or a code name, each naming its entry. A code
// name is a label made from a name (no "title"; on a background, no "screen" but its folder's name)
// whose words are not all English words (a number with a leading zero is a frame's), or are the
// first words of its own text lines (a page's key), or, in a screen's corner, are a room's class
// name of two words or more, in words ("genetics room electron").
std::vector<std::string> codeNamesOnScreen(const Manifest& manifest, const WordList& english,
                                           const std::vector<std::string>& roomClasses);

} // namespace vantrel::mediagen
