#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/geom/Matrix.h"
#include "engine/geom/Point.h"
#include "support/StandInRecord.h"

namespace vantrel {
class ConcreteTexture;
class Quad;
class Services;
class Texture;
namespace platform {
class BitmapData;
}
} // namespace vantrel

namespace vantrel::testing {

// A texture as the stand-ins' record knows it.
struct RecordedTexture {
    std::string name;                                // its name in its file ("" when no loaded file names it)
    const std::string* file = nullptr;               // the media path of the file of its pixels (null: none of the record)
    const StandInRecord::Picture* picture = nullptr; // its record (null: its file holds none of its name and size)
    std::array<long, 4> region{};                    // where it lies in its root texture, in pixels: left, top, width, height
};

// Where a drawn quad lies: its first three corners on the stage (top left, top right, bottom left),
// and the map from its own unit square (0..1 along each edge) to the pixels of its texture's root.
struct QuadOnStage {
    std::array<Point, 3> corners;
    Matrix rootFromSt; // identity when there is no root
};
QuadOnStage quadOnStage(const Quad& quad, const Matrix& toStage, const ConcreteTexture* root);

// Which of the stand-ins' recorded pictures a texture on the stage shows: found by the loaded file
// its pixels come from (a loose picture, or a sheet and the region of it the texture takes), in
// whichever of the game's asset managers holds that file (the shared one, the shared sheets'), by
// that file's own names. So a picture of an older sheet is found whose name a newer sheet holds too
// (where a look-up by name finds the newer one).
class StandInPictures {
public:
    StandInPictures(const Services& game, const StandInRecord& record);

    // The texture's file, name and record. The loaded files are indexed anew when the texture is not
    // in the index, at most once while `indexed` is false (which this sets): a texture no loaded file
    // holds is not looked for again within one look at the screen.
    RecordedTexture of(const Texture& texture, bool& indexed) const;
    // The pixels of a file of the build's media (null when they cannot be read), decoded once.
    std::shared_ptr<const platform::BitmapData> pixelsOf(const std::string& file) const;

    const StandInRecord& record() const { return mRecord; }

private:
    void index() const;

    const Services& mGame;
    const StandInRecord& mRecord;
    // Names of the loaded textures by root and region (in root pixels), and the files of the roots.
    // (A root is held weakly: its address may be taken again by a later root once it is gone.)
    template <class T>
    struct OfRoot {
        T value;
        std::weak_ptr<Texture> root;
    };
    using Key = std::pair<const ConcreteTexture*, std::array<long, 4>>;
    mutable std::map<Key, OfRoot<std::string>> mNames;
    mutable std::map<const ConcreteTexture*, OfRoot<const std::string*>> mFiles;
    mutable std::map<std::string, std::shared_ptr<const platform::BitmapData>> mDecoded;
};

} // namespace vantrel::testing
