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

// The record of the picture of that name and size (the first of that name when none has it), or none.
const Recorded* recordOf(const std::string& name, const Texture* texture) {
    const auto [from, to] = recorded().equal_range(name);
    for (auto it = from; texture && it != to; ++it) {
        const Rectangle frame = texture->frame();
        if (it->second.size.width == static_cast<int>(frame.width) && it->second.size.height == static_cast<int>(frame.height))
            return &it->second;
    }
    return from == to ? nullptr : &from->second;
}

using Named = std::vector<std::pair<std::string, AssetManager::TexturePtr>>;

Named texturesOf(const AssetManager& assets) {
    Named textures;
    for (const std::string& name : assets.getTextureNames()) textures.emplace_back(name, assets.getTexture(name));
    return textures;
}

ShownPicture pictureOf(const Named& textures, const Texture* shown) {
    for (const auto& [name, texture] : textures)
        if (sameTexture(shown, texture.get())) {
            const Recorded* record = recordOf(name, texture.get());
            return {name, record ? record->words : std::vector<std::string>{}};
        }
    return {};
}

void collect(const DisplayObject& object, const Named& textures, std::vector<ShownPicture>& out) {
    if (!object.visible() || object.alpha() <= 0) return;
    if (const auto* image = dynamic_cast<const Image*>(&object))
        if (ShownPicture picture = pictureOf(textures, image->texture().get()); !picture.name.empty())
            out.push_back(std::move(picture));
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object))
        for (int i = 0; i < container->numChildren(); ++i) collect(*container->getChildAt(i), textures, out);
}

} // namespace

std::vector<std::string> recordedWords(std::string_view picture) {
    const Recorded* record = recordOf(std::string(picture), nullptr);
    return record ? record->words : std::vector<std::string>{};
}

ShownPicture shownPicture(const AssetManager& assets, const Texture* texture) { return pictureOf(texturesOf(assets), texture); }

std::vector<ShownPicture> shownPictures(const AssetManager& assets, const DisplayObject& root) {
    std::vector<ShownPicture> out;
    collect(root, texturesOf(assets), out);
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
