/*
 * Turns what a display tree shows into the words recorded for its pictures. A walk down the tree
 * takes the texture of each shown image, looks it up among the game's loaded files and pairs the
 * picture's name with its rows of words. The resulting list can then be printed or searched.
 * Textures that match no picture are left out of the list.
 */
#include "ShownWords.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/textures/Texture.h"
#include "support/StandInPictures.h"

namespace vantrel::testing {

namespace {

// A picture's rows of words, in the order drawn.
std::vector<std::string> wordsOf(const StandInRecord::Picture* picture) {
    std::vector<std::string> words;
    if (picture)
        for (const auto& mark : picture->marks)
            if (mark.kind == StandInRecord::Mark::Kind::Words) words.push_back(mark.text);
    return words;
}

// `indexed` belongs to the caller and is passed on to each lookup, so one walk shares it across
// all its textures. An empty name means no picture was found.
ShownPicture pictureOf(const StandInPictures& pictures, const Texture* shown, bool& indexed) {
    if (!shown) return {};
    const RecordedTexture found = pictures.of(*shown, indexed);
    if (found.name.empty()) return {};
    return {found.name, wordsOf(found.picture)};
}

void collect(const DisplayObject& object, const StandInPictures& pictures, bool& indexed, std::vector<ShownPicture>& out) {
    // Returning here cuts off the whole subtree, so children of a hidden parent are not listed.
    if (!object.visible() || object.alpha() <= 0) return;
    if (const auto* image = dynamic_cast<const Image*>(&object))
        if (ShownPicture picture = pictureOf(pictures, image->texture().get(), indexed); !picture.name.empty())
            out.push_back(std::move(picture));
    // Children come after the object itself and in child order, which gives the bottom-first list.
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object))
        for (int i = 0; i < container->numChildren(); ++i) collect(*container->getChildAt(i), pictures, indexed, out);
}

} // namespace

std::vector<std::string> recordedWords(std::string_view picture) {
    const std::vector<const StandInRecord::Picture*> named = StandInRecord::built().named(picture);
    return wordsOf(named.empty() ? nullptr : named.front());
}

ShownPicture shownPicture(const Services& game, const Texture* texture) {
    bool indexed = false;
    return pictureOf(StandInPictures(game, StandInRecord::built()), texture, indexed);
}

std::vector<ShownPicture> shownPictures(const Services& game, const DisplayObject& root) {
    const StandInPictures pictures(game, StandInRecord::built());
    bool indexed = false;
    std::vector<ShownPicture> out;
    collect(root, pictures, indexed, out);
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

// Looks within single rows: a text that runs over two rows is not found.
bool showsWords(const std::vector<ShownPicture>& pictures, std::string_view text) {
    for (const auto& picture : pictures)
        for (const auto& row : picture.words)
            if (row.find(text) != std::string::npos) return true;
    return false;
}

} // namespace vantrel::testing
