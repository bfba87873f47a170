#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Named values read from a C++ header of constants (the puzzle answers), so that clue pictures
// and clue sounds show the same answers as the code without restating them. Manifest text
// refers to them as {Name}, {Name[2]}, {Name[1][0]} or {Name[0:2]}; an index may itself be a
// reference ({Glyphs[Letters[0]]}); in a table whose rows start with a name, an index that is a
// text picks the row of that name ({Pieces['two'][1]}, {Pieces[Target[0][0]]}). Filters follow a
// bar: |join(separator) joins a list's items (or a text's characters), |morse writes the text in
// Morse, |morsekey lists each character with its Morse sign (both as pictures draw them: "•" short,
// "▬" long), |mid gives the middle of a window
// (low, high) or of each window of a list, |neg negates a number or each number of a list, |add(n) adds n to a number or to each number of
// a list. A
// 'quoted text' may stand in for a constant ({'abc'|morsekey}). "{{" and "}}" are literal braces.
namespace vantrel::mediagen {

struct ConstValue {
    bool isList = false;
    std::string scalar;              // text of a string, number, character or enumerator
    std::vector<ConstValue> items;   // elements of a braced list
    // A scalar's text; a list's items' text separated by spaces.
    std::string text() const;
};

class Constants {
public:
    Constants() = default;

    // Reads every `const`/`constexpr` declaration with an initializer: strings (including
    // adjacent literals and "..."sv), numbers, characters, enumerators and braced lists of them,
    // nested as deep as needed. Declarations it cannot read are remembered as unreadable.
    static Constants fromHeaderText(const std::string& text, const std::string& origin);
    // An absent file gives an empty set whose references fail with a message naming the file.
    static Constants fromHeaderFile(const std::filesystem::path& path);

    bool present() const { return mPresent; }
    const std::string& origin() const { return mOrigin; }
    const ConstValue* find(const std::string& name) const;
    // Why a declared constant could not be read; null when it was read or is not declared.
    const std::string* unreadable(const std::string& name) const;

    // Replaces each {reference}; on failure returns false with the reason in `error`.
    bool expand(const std::string& text, std::string& out, std::string& error) const;

private:
    bool mPresent = false;
    std::string mOrigin;
    std::map<std::string, ConstValue> mValues;
    std::map<std::string, std::string> mUnreadable; // name -> why
};

} // namespace vantrel::mediagen
