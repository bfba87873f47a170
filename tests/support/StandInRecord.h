#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "WordsRecord.h" // the media generator's record of its words, and its reader

namespace vantrel::testing {

// The stand-in media generator's record of what it drew into each picture
// (`<build>/mediagen/words.json`: rows of words, named areas and filled boxes, in the picture's own
// pixels and in drawing order), read with the generator's own reader: the one every test reads.
class StandInRecord {
public:
    using Picture = mediagen::WordsRecord::Picture;
    using Mark = mediagen::WordsAt;

    // The record the build wrote with the media, read once a process (throws when there is none).
    static const StandInRecord& built();
    static std::filesystem::path builtPath();
    // A record read from a file (one a test has planted a fault in); throws, naming the file, when
    // it holds none.
    explicit StandInRecord(const std::filesystem::path& path);

    // Every file by its media path ("graphics/InGame/Lobby/Lobby_Sprite_01.png").
    const std::map<std::string, mediagen::WordsRecord::File>& files() const { return mRecord.files(); }
    // The media paths of the files by their names without folder or extension ("Lobby_Sprite_01").
    const std::map<std::string, std::string, std::less<>>& paths() const { return mPaths; }
    // The picture of that name in the file at the media path (of that size, when one is given), or null.
    const Picture* picture(const std::string& path, std::string_view name, const mediagen::Size* size = nullptr) const;
    // Every picture of that name, in the order of their files' paths.
    std::vector<const Picture*> named(std::string_view name) const;

private:
    mediagen::WordsRecord mRecord;
    std::map<std::string, std::string, std::less<>> mPaths; // media paths by file name without extension
};

} // namespace vantrel::testing
