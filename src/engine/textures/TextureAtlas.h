#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "engine/geom/Rectangle.h"

namespace vantrel {

class Texture;

// One large texture (a sprite sheet) with a table of named regions, read from an XML descriptor:
//
//   <TextureAtlas imagePath="...">
//     <SubTexture name="walk_01" x="0" y="0" width="32" height="48"
//                 frameX="-2" frameY="-3" frameWidth="36" frameHeight="52"/>
//   </TextureAtlas>
//
// Only SubTexture elements directly under the root are read. Numbers are pixels of the atlas image and
// are stored in points (divided by the texture's scale). The frame attributes are optional; a frame
// needs a width and height above 0. An element whose x, y, width or height is missing or not a number,
// whose frame position is not a number, or whose region lies outside the texture, is skipped with a log
// line. A region that overhangs an edge of the texture by a pixel at most (exporters round their
// numbers) is cut to the texture, with a log line. A later element of the same name replaces an
// earlier one.
class TextureAtlas {
public:
    // atlasXml: the descriptor's root element (or its document); an empty node reads nothing.
    // source: where the descriptor came from, named in the log lines (empty: not named).
    explicit TextureAtlas(std::shared_ptr<Texture> texture, const pugi::xml_node& atlasXml = pugi::xml_node(),
                          std::string source = {});
    virtual ~TextureAtlas();

    // Disposes the atlas texture; textures handed out before must not be drawn afterwards.
    virtual void dispose();
    // Adds one region per SubTexture element.
    void parseAtlasXml(const pugi::xml_node& atlasXml);

    // A new sub-texture of the region (sharing its frame), or null for an unknown name.
    std::shared_ptr<Texture> getTexture(const std::string& name) const;
    // The textures of every region whose name starts with prefix (case-sensitive), appended to result in
    // name order (names compared without regard to case).
    std::vector<std::shared_ptr<Texture>>& getTextures(const std::string& prefix,
                                                       std::vector<std::shared_ptr<Texture>>& result) const;
    std::vector<std::shared_ptr<Texture>> getTextures(const std::string& prefix = "") const {
        std::vector<std::shared_ptr<Texture>> result;
        return getTextures(prefix, result);
    }
    // The names starting with prefix appended to result; the whole vector is then sorted without regard
    // to case (entries it held before included).
    std::vector<std::string>& getNames(const std::string& prefix, std::vector<std::string>& result) const;
    std::vector<std::string> getNames(const std::string& prefix = "") const {
        std::vector<std::string> result;
        return getNames(prefix, result);
    }
    // The stored rectangles themselves (not copies), or null.
    Rectangle* getRegion(const std::string& name);
    std::shared_ptr<Rectangle> getFrame(const std::string& name) const;
    // Stores both under name, replacing a region of that name.
    void addRegion(const std::string& name, const Rectangle& region, std::shared_ptr<Rectangle> frame = nullptr);
    // Removes the region and its frame; disposes nothing.
    void removeRegion(const std::string& name);

    const std::shared_ptr<Texture>& texture() const { return mAtlasTexture; }

    // The number at the start of the text as the descriptor's numbers are read: leading white space
    // skipped, then the longest decimal literal (sign, fraction and exponent allowed, or Infinity);
    // NaN when there is none.
    static double parseFloat(const char* text);
    // The order of getNames: lower-case forms compared character by character.
    static bool compareNamesIgnoringCase(const std::string& a, const std::string& b);

private:
    void log(const std::string& name, const std::string& what) const;

    std::shared_ptr<Texture> mAtlasTexture;
    std::string mSource;
    std::unordered_map<std::string, Rectangle> mTextureRegions;
    std::unordered_map<std::string, std::shared_ptr<Rectangle>> mTextureFrames;
};

} // namespace vantrel
