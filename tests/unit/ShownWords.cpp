#include "ShownWords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "WordsRecord.h" // the media generator's record of its words
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/textures/Texture.h"
#include "engine/utils/AssetManager.h"
#include "support/PlayRig.h"

namespace vantrel::testing {

namespace {

struct Recorded {
    mediagen::Size size;
    std::vector<std::string> words;
};

// Every picture of the record by texture name, with its size and its rows of words.
const std::multimap<std::string, Recorded>& recorded() {
    static const std::multimap<std::string, Recorded> pictures = [] {
        std::multimap<std::string, Recorded> all;
        const std::filesystem::path path = std::filesystem::path(VANTREL_BUILD_DIR) / "mediagen" / "words.json";
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        const std::optional<mediagen::WordsRecord> record = mediagen::WordsRecord::parse(text.str());
        if (!record) {
            ADD_FAILURE() << "no record of the stand-ins' words at " << path;
            return all;
        }
        for (const auto& [file, entry] : record->files())
            for (const auto& picture : entry.pictures) {
                Recorded one{picture.size, {}};
                for (const auto& mark : picture.marks)
                    if (mark.kind == mediagen::WordsAt::Kind::Words) one.words.push_back(mark.text);
                all.emplace(picture.name, std::move(one));
            }
        return all;
    }();
    return pictures;
}

// The recorded words of the picture of that name and size (of the first of that name when none has it).
std::vector<std::string> wordsOf(const std::string& name, const Texture* texture) {
    const auto [from, to] = recorded().equal_range(name);
    for (auto it = from; texture && it != to; ++it) {
        const Rectangle frame = texture->frame();
        if (it->second.size.width == static_cast<int>(frame.width) && it->second.size.height == static_cast<int>(frame.height))
            return it->second.words;
    }
    return from == to ? std::vector<std::string>{} : from->second.words;
}

void collect(const DisplayObject& object, const std::vector<std::pair<std::string, AssetManager::TexturePtr>>& textures,
             std::vector<ShownPicture>& out) {
    if (!object.visible() || object.alpha() <= 0) return;
    if (const auto* image = dynamic_cast<const Image*>(&object)) {
        for (const auto& [name, texture] : textures)
            if (sameTexture(image->texture().get(), texture.get())) {
                out.push_back({name, wordsOf(name, texture.get())});
                break;
            }
    }
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object))
        for (int i = 0; i < container->numChildren(); ++i) collect(*container->getChildAt(i), textures, out);
}

} // namespace

std::vector<std::string> recordedWords(std::string_view picture) { return wordsOf(std::string(picture), nullptr); }

std::vector<ShownPicture> shownPictures(const AssetManager& assets, const DisplayObject& root) {
    std::vector<std::pair<std::string, AssetManager::TexturePtr>> textures;
    for (const std::string& name : assets.getTextureNames()) textures.emplace_back(name, assets.getTexture(name));
    std::vector<ShownPicture> out;
    collect(root, textures, out);
    return out;
}

std::string shownWords(const std::vector<ShownPicture>& pictures) {
    std::string all;
    for (const auto& picture : pictures) {
        all += picture.name + ":";
        for (const auto& row : picture.words) all += " " + row + " /";
        all += "\n";
    }
    return all;
}

bool showsWords(const std::vector<ShownPicture>& pictures, std::string_view text) {
    for (const auto& picture : pictures)
        for (const auto& row : picture.words)
            if (row.find(text) != std::string::npos) return true;
    return false;
}

} // namespace vantrel::testing
