#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>

namespace vantrel::mediagen {

// The English words a label made from a name must be made of: a list of one word a line (Debian's
// wamerican gives /usr/share/dict/words), looked up without regard to case.
class WordList {
public:
    // Reads the list; throws std::runtime_error naming the file and the package that gives it when
    // it cannot be read or holds no words.
    explicit WordList(const std::filesystem::path& file);
    // The list at the path, read once for the whole program (the generator runs many times in one test
    // program); throws as the constructor does.
    static const WordList& at(const std::filesystem::path& file);

    bool holds(std::string_view word) const;
    size_t size() const { return mWords.size(); }

private:
    std::unordered_set<std::string> mWords; // in small letters
};

} // namespace vantrel::mediagen
