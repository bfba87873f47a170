/*
 * Holds a list of words in a set and tells whether a word is in it; the list's words and the word
 * asked for both go through inSmallLetters, so their case does not matter.
 */
#include "WordList.h"

#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace vantrel::mediagen {

namespace {

// Only A to Z change; other bytes, such as those of an accented letter in UTF-8, stay as they are.
std::string inSmallLetters(std::string_view word) {
    std::string out(word);
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace

WordList::WordList(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) mWords.insert(inSmallLetters(line));
    }
    // A file that cannot be opened gives no lines, so this one check covers it and an empty list
    // alike.
    if (mWords.empty())
        throw std::runtime_error("cannot read the word list " + file.string() +
                                 ", which tells English words from code names on the stand-ins' labels: install Debian's "
                                 "wamerican (see tools/setup/packages.txt)");
}

// The lock is held while a list is read, so two threads do not read it twice. If reading throws,
// the entry stays null and the next call tries again.
const WordList& WordList::at(const std::filesystem::path& file) {
    static std::mutex lock;
    static std::map<std::string, std::unique_ptr<const WordList>> lists;
    std::lock_guard<std::mutex> guard(lock);
    auto& list = lists[file.string()];
    if (!list) list = std::make_unique<const WordList>(file);
    return *list;
}

bool WordList::holds(std::string_view word) const { return mWords.count(inSmallLetters(word)) > 0; }

} // namespace vantrel::mediagen
