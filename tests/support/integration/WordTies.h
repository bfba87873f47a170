#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {
class Room;
}

namespace vantrel::testing {

// Which of a room's touch areas a box's words name: the areas whose own name holds some of the
// words (read as words: "hardDrive" is "hard drive", "door_02" is "door 2"; a number in the words
// must be the area's when the area's name has one; an exit named after the room it leads to is named
// by that room's screen name too), else those whose fixed or look-at lines hold the most of them,
// and half of them at least. Words are compared in small letters, a plural as its singular ("doors"
// is "door"), a word of three letters or more as the start of a longer one ("door" in "doorway",
// "sat" in "satellite"), and a long word misspelt by a letter or two ("contaiment", "asteriod") as
// the word; small words ("the", "of", "a" ...) do not count. The areas are read from the room once,
// by its name.
class WordTies {
public:
    // The other name of a touch area (an exit's: the screen name of the room it leads to), or "".
    using OtherName = std::function<std::string(const std::string& area)>;
    explicit WordTies(OtherName otherName = {}) : mOtherName(std::move(otherName)) {}

    // The areas named by `words` in `room`; none when no area's name or lines hold any of them.
    const std::vector<std::string>& areasNamedBy(const Room& room, const std::string& words) const;

    // The words as compared: small letters, singular, without the small words; numbers without
    // leading zeros.
    static std::vector<std::string> wordsOf(std::string_view text);

private:
    struct Area {
        std::string name;
        std::vector<std::string> ownWords, lineWords;
    };
    struct OfRoom {
        std::vector<Area> areas;
        std::map<std::string, std::vector<std::string>> named; // by the words asked
    };
    OtherName mOtherName;
    mutable std::map<std::string, OfRoom, std::less<>> mRooms;
};

} // namespace vantrel::testing
