/*
 * Finds which recorded picture a texture shows by matching its root texture and pixel region
 * against an index of the loaded files. `of` asks the index and rebuilds it through `index` on a
 * miss; `pixelsOf` keeps its own cache of decoded media files. Index and cache are mutable, so
 * these const methods change shared state without a lock. `quadOnStage` stands apart and works out
 * a drawn quad's geometry.
 */
#include "support/StandInPictures.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/SubTexture.h"
#include "engine/textures/TextureAtlas.h"
#include "engine/utils/AssetManager.h"
#include "engine/utils/VertexData.h"
#include "platform/BitmapData.h"
#include "platform/DecodedMedia.h"
#include "services/Services.h"
#include "services/SheetGroup.h"

namespace vantrel::testing {

namespace {

// Clipping is a fraction of the root, so it is scaled to pixels and rounded; whole numbers can be
// compared exactly as map keys. On a root 1024 wide, a clip x of 0.25 gives 256. A texture that is
// no SubTexture takes the whole root.
std::array<long, 4> regionOf(const Texture& t) {
    const ConcreteTexture* root = t.root();
    const double w = root->nativeWidth(), h = root->nativeHeight();
    Rectangle clip(0, 0, 1, 1);
    if (const auto* sub = dynamic_cast<const SubTexture*>(&t)) clip = sub->rootClipping();
    return {std::lround(clip.x * w), std::lround(clip.y * h), std::lround(clip.width * w), std::lround(clip.height * h)};
}

// The cast is there because the index stores pointers to non-const textures; the result serves
// just to tell whether the root still lives.
std::weak_ptr<Texture> held(const ConcreteTexture* root) { return const_cast<ConcreteTexture*>(root)->weak_from_this(); }

// A matching address is not enough: the entry counts only while its weak pointer still leads to
// this same root. An entry left by a destroyed root is therefore a miss, even if a new root has
// taken its address.
template <class Map, class Key>
const auto* lookUp(const Map& map, const Key& key, const ConcreteTexture* root) {
    const auto it = map.find(key);
    return it == map.end() || it->second.root.lock().get() != root ? nullptr : &it->second.value;
}

} // namespace

StandInPictures::StandInPictures(const Services& game, const StandInRecord& record) : mGame(game), mRecord(record) {}

// Starts from empty maps, so entries of roots that are gone do not pile up.
void StandInPictures::index() const {
    mNames.clear();
    mFiles.clear();
    std::vector<const AssetManager*> managers;
    if (mGame.assets) managers.push_back(mGame.assets.get());
    // The main manager is already in the list, so sheets that use it are passed over.
    for (const auto& [name, sheet] : mGame.sheets)
        if (sheet && sheet->assets && sheet->assets != mGame.assets) managers.push_back(sheet->assets.get());
    for (const AssetManager* m : managers) {
        // What a look-up by name finds (loose textures, else the newest sheet's), then each loaded
        // file's own names: every sheet's, an older one's too.
        for (const std::string& name : m->getTextureNames())
            if (const auto texture = m->getTexture(name); texture && texture->root())
                mNames[{texture->root(), regionOf(*texture)}] = {name, held(texture->root())};
        // Runs after the names found by look-up, so for the same root and region a file's own name
        // replaces the one entered before.
        for (const auto& [base, path] : mRecord.paths()) {
            if (const auto atlas = m->getTextureAtlas(base); atlas && atlas->texture() && atlas->texture()->root()) {
                const ConcreteTexture* root = atlas->texture()->root();
                // The address of the record's own string is kept, so the record has to outlive
                // this object.
                mFiles[root] = {&path, held(root)};
                for (const std::string& name : atlas->getNames())
                    if (const auto texture = atlas->getTexture(name); texture && texture->root() == root)
                        mNames[{root, regionOf(*texture)}] = {name, held(root)};
            } else if (const auto loose = m->getTexture(base); loose && loose->root()) {
                const auto region = regionOf(*loose);
                // A texture that starts away from the root's corner is a part of something larger
                // and cannot name the root's file. A root that already has a file keeps it.
                if (region[0] == 0 && region[1] == 0 && !lookUp(mFiles, loose->root(), loose->root()))
                    mFiles[loose->root()] = {&path, held(loose->root())};
            }
        }
    }
}

RecordedTexture StandInPictures::of(const Texture& texture, bool& indexed) const {
    RecordedTexture found;
    const ConcreteTexture* root = texture.root();
    if (!root) return found;
    found.region = regionOf(texture);
    const Key key{root, found.region};
    // Name and file must both be found, or the index is rebuilt. A hit leaves `indexed` false, so
    // the one rebuild stays available for a later texture in the same look.
    if ((!lookUp(mNames, key, root) || !lookUp(mFiles, root, root)) && !indexed) {
        index();
        indexed = true;
    }
    if (const std::string* name = lookUp(mNames, key, root)) found.name = *name;
    if (const std::string* const* file = lookUp(mFiles, root, root)) {
        found.file = *file;
        // The region's size is part of the search, so a recorded picture with the same name but
        // another size is not returned.
        const mediagen::Size size{static_cast<int>(found.region[2]), static_cast<int>(found.region[3])};
        if (!found.name.empty()) found.picture = mRecord.picture(**file, found.name, &size);
    }
    return found;
}

std::shared_ptr<const platform::BitmapData> StandInPictures::pixelsOf(const std::string& file) const {
    if (const auto it = mDecoded.find(file); it != mDecoded.end()) return it->second;
    std::shared_ptr<const platform::BitmapData> bitmap;
    if (std::ifstream in(std::filesystem::path(VANTREL_BUILD_DIR) / "media" / file, std::ios::binary); in) {
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that cannot be decoded is treated like one that cannot be opened: both give null.
        try {
            bitmap = platform::DecodedMedia::picture(bytes);
        } catch (const std::exception&) {
            bitmap = nullptr;
        }
    }
    // Null is stored as well, so a file that failed once is not tried again by this object.
    return mDecoded[file] = bitmap;
}

QuadOnStage quadOnStage(const Quad& quad, const Matrix& toStage, const ConcreteTexture* root) {
    VertexData vertices(4);
    quad.copyVertexDataTo(vertices);
    QuadOnStage on;
    Point t[3];
    // Three corners fix the quad, as long as it is a parallelogram: the fourth is top right plus
    // bottom left minus top left.
    for (int i = 0; i < 3; ++i) {
        vertices.getPosition(i, on.corners[i]);
        on.corners[i] = toStage.transformPoint(on.corners[i]);
        vertices.getTexCoords(i, t[i]);
    }
    if (root) {
        const double w = root->nativeWidth(), h = root->nativeHeight();
        // The quad's two edges in root pixels are the matrix's axes and its first corner the
        // offset, so a region turned within its sheet maps correctly too. On a 1024 by 512 root
        // with corners (0.25, 0), (0.5, 0) and (0.25, 0.5), the centre (0.5, 0.5) maps to pixel
        // (384, 128).
        on.rootFromSt = Matrix((t[1].x - t[0].x) * w, (t[1].y - t[0].y) * h, (t[2].x - t[0].x) * w, (t[2].y - t[0].y) * h,
                               t[0].x * w, t[0].y * h);
    }
    return on;
}

} // namespace vantrel::testing
