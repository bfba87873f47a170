#include "ShownLabels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/SubTexture.h"
#include "engine/textures/TextureAtlas.h"
#include "engine/utils/AssetManager.h"
#include "engine/utils/VertexData.h"
#include "game/Game.h"
#include "platform/BitmapData.h"
#include "platform/DecodedMedia.h"
#include "rooms/kit/Room.h"
#include "services/SheetGroup.h"

#ifndef VANTREL_MEDIA_DIR
#error "VANTREL_MEDIA_DIR names the build tree's media (the generator's record of words lies beside it)"
#endif

namespace vantrel::testing {

namespace fs = std::filesystem;

namespace {

struct Mark {
    bool area = false; // an area box (its name is `text`), else a row of words
    int left = 0, top = 0, right = 0, bottom = 0;
    std::string text;
};

struct Recorded {
    std::string name;
    int width = 0, height = 0;
    std::vector<Mark> marks;
};

int channelDistance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16}) d += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    return d;
}

bool inside(const Mark& row, const Mark& box) {
    return row.left >= box.left && row.right <= box.right && row.top >= box.top && row.bottom <= box.bottom;
}

// Rows that stand one under the other, overlapping across: one label wrapped.
bool continues(const Mark& above, const Mark& below) {
    return below.top >= above.top && below.top - above.bottom <= 4 && below.left < above.right && above.left < below.right;
}

// The picture's labels: each run of rows that continue one another, as the indexes of its first and
// its last row.
std::vector<std::pair<size_t, size_t>> runsOf(const std::vector<Mark>& marks) {
    std::vector<std::pair<size_t, size_t>> runs;
    for (size_t i = 0; i < marks.size(); ++i) {
        if (marks[i].area) continue;
        if (!runs.empty() && runs.back().second + 1 == i && continues(marks[i - 1], marks[i])) runs.back().second = i;
        else runs.emplace_back(i, i);
    }
    return runs;
}

std::string wordsOf(const std::vector<Mark>& marks, std::pair<size_t, size_t> run) {
    std::string words;
    // A word wrapped at its hyphen stays one word.
    for (size_t j = run.first; j <= run.second; ++j)
        words += (j == run.first || words.back() == '-' ? "" : " ") + marks[j].text;
    return words;
}

} // namespace

struct ShownLabels::State {
    const Game* game = nullptr;
    fs::path media;
    std::map<std::string, std::vector<Recorded>> files;            // by media path
    std::map<std::string, std::string> fileNamed;                  // media path by file name without extension
    mutable std::map<std::string, std::shared_ptr<const platform::BitmapData>> decoded;

    std::vector<const AssetManager*> managers() const {
        std::vector<const AssetManager*> all;
        if (game->assets) all.push_back(game->assets.get());
        for (const auto& [name, sheet] : game->sheets)
            if (sheet && sheet->assets && sheet->assets != game->assets) all.push_back(sheet->assets.get());
        return all;
    }

    static std::array<long, 4> regionOf(const Texture& t) {
        const ConcreteTexture* root = t.root();
        Rectangle clip(0, 0, 1, 1);
        if (const auto* sub = dynamic_cast<const SubTexture*>(&t)) clip = sub->rootClipping();
        return {std::lround(clip.x * root->nativeWidth()), std::lround(clip.y * root->nativeHeight()),
                std::lround(clip.width * root->nativeWidth()), std::lround(clip.height * root->nativeHeight())};
    }

    // The loaded textures' names by root and region, and the files of the roots.
    struct Index {
        std::map<std::pair<const ConcreteTexture*, std::array<long, 4>>, std::string> names;
        std::map<const ConcreteTexture*, std::string> files;
    };
    Index index() const {
        Index index;
        for (const AssetManager* m : managers())
            for (const auto& [base, path] : fileNamed) {
                if (const auto atlas = m->getTextureAtlas(base); atlas && atlas->texture() && atlas->texture()->root()) {
                    index.files[atlas->texture()->root()] = path;
                    for (const std::string& name : atlas->getNames())
                        if (const auto texture = atlas->getTexture(name); texture && texture->root())
                            index.names[{texture->root(), regionOf(*texture)}] = name;
                } else if (const auto loose = m->getTexture(base); loose && loose->root() && regionOf(*loose)[0] == 0 &&
                                                                 regionOf(*loose)[1] == 0) {
                    index.files.emplace(loose->root(), path);
                    index.names.emplace(std::make_pair(loose->root(), regionOf(*loose)), base);
                }
            }
        return index;
    }

    std::shared_ptr<const platform::BitmapData> pixelsOf(const std::string& file) const {
        if (auto it = decoded.find(file); it != decoded.end()) return it->second;
        std::shared_ptr<const platform::BitmapData> bitmap;
        if (std::ifstream in(media / file, std::ios::binary); in) {
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            try {
                bitmap = platform::DecodedMedia::picture(bytes);
            } catch (const std::exception&) {
                bitmap = nullptr;
            }
        }
        return decoded[file] = bitmap;
    }
};

ShownLabels::ShownLabels(const Game& game) : mState(std::make_unique<State>()) {
    mState->game = &game;
    mState->media = fs::path(VANTREL_MEDIA_DIR);
    const fs::path path = mState->media.parent_path() / "mediagen" / "words.json";
    std::ifstream in(path);
    if (!in) throw std::runtime_error("no record of the stand-ins' words at " + path.string() + " (build vantrel_media)");
    const nlohmann::json doc = nlohmann::json::parse(in);
    for (const auto& [file, entry] : doc.at("files").items()) {
        std::vector<Recorded>& pictures = mState->files[file];
        for (const auto& p : entry.at("pictures")) {
            Recorded picture{p.at("name").get<std::string>(), p.at("size").at(0).get<int>(), p.at("size").at(1).get<int>(), {}};
            for (const auto& m : p.at("marks")) {
                const std::string kind = m.at("kind").get<std::string>();
                if (kind == "box") continue;
                const auto& b = m.at("box");
                picture.marks.push_back({kind == "area", b.at(0).get<int>(), b.at(1).get<int>(), b.at(2).get<int>(),
                                         b.at(3).get<int>(), m.at("text").get<std::string>()});
            }
            pictures.push_back(std::move(picture));
        }
        mState->fileNamed.emplace(fs::path(file).stem().string(), file);
    }
}

ShownLabels::~ShownLabels() = default;

std::vector<ShownLabel> ShownLabels::on(const Stage& stage, const Room* room, const platform::BitmapData& frame) const {
    const State& state = *mState;
    const State::Index index = state.index();
    std::vector<ShownLabel> labels;

    auto label = [&](const Recorded& picture, const platform::BitmapData& pixels, Point origin,
                     const Matrix& stageFromRoot, bool inRoom) {
        auto stageOf = [&](double x, double y) { return stageFromRoot.transformPoint(Point(origin.x + x, origin.y + y)); };
        const std::vector<Mark>& marks = picture.marks;
        for (const auto& run : runsOf(marks)) {
            ShownLabel shown;
            shown.picture = picture.name;
            shown.inRoom = inRoom;
            shown.words = wordsOf(marks, run);
            for (const Mark& box : marks)
                if (box.area && inside(marks[run.first], box)) shown.area = box.text;
            double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
            // Its letters (the pixels that stand out from the colour most of a row's box shows) and the
            // field between them: each counts as seen where the frame shows it as the picture has it.
            // (A dark word under a black picture still shows no field.) An overlay's field is clear.
            int ink = 0, seen = 0, field = 0, fieldSeen = 0;
            for (size_t j = run.first; j <= run.second; ++j) {
                const Mark& row = marks[j];
                for (const Point& c : {stageOf(row.left, row.top), stageOf(row.right, row.bottom)})
                    left = std::min(left, c.x), right = std::max(right, c.x), top = std::min(top, c.y), bottom = std::max(bottom, c.y);
                std::map<uint32_t, int> counts;
                for (int y = row.top; y < row.bottom; ++y)
                    for (int x = row.left; x < row.right; ++x)
                        ++counts[pixels.getPixel32(static_cast<int>(origin.x) + x, static_cast<int>(origin.y) + y)];
                if (counts.empty()) continue;
                const uint32_t most = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
                for (int y = row.top; y < row.bottom; ++y)
                    for (int x = row.left; x < row.right; ++x) {
                        const uint32_t own = pixels.getPixel32(static_cast<int>(origin.x) + x, static_cast<int>(origin.y) + y);
                        if ((own >> 24) < 200) continue;
                        const bool letter = channelDistance(own, most) + std::abs(static_cast<int>(own >> 24) - static_cast<int>(most >> 24)) > 96;
                        if (!letter && own != most) continue;
                        const Point p = stageOf(x + 0.5, y + 0.5);
                        const int fx = static_cast<int>(std::floor(p.x)), fy = static_cast<int>(std::floor(p.y));
                        // (within a pixel: a picture that floats lies between pixels)
                        bool shows = false;
                        for (int dy = -1; dy <= 1 && !shows; ++dy)
                            for (int dx = -1; dx <= 1 && !shows; ++dx) {
                                const int qx = fx + dx, qy = fy + dy;
                                shows = qx >= 0 && qy >= 0 && qx < frame.width() && qy < frame.height() &&
                                        channelDistance(frame.getPixel32(qx, qy), own) <= 60;
                            }
                        (letter ? ink : field) += 1;
                        (letter ? seen : fieldSeen) += shows;
                    }
            }
            shown.box = Rectangle(left, top, right - left, bottom - top);
            shown.seen = ink ? static_cast<double>(seen) / ink : 0;
            if (field) shown.seen = std::min(shown.seen, static_cast<double>(fieldSeen) / field);
            labels.push_back(std::move(shown));
        }
    };

    struct Walk {
        const State& state;
        const State::Index& index;
        const Stage& stage;
        const Room* room;
        const decltype(label)& labelOf;

        void visit(const DisplayObject& object, bool inRoom) {
            inRoom = inRoom || (room && &object == room);
            if (auto* image = dynamic_cast<const Image*>(&object); image && image->texture() && image->texture()->root()) {
                const ConcreteTexture* root = image->texture()->root();
                const auto name = index.names.find({root, State::regionOf(*image->texture())});
                const auto file = index.files.find(root);
                if (name == index.names.end() || file == index.files.end()) return;
                const auto region = State::regionOf(*image->texture());
                const Recorded* picture = nullptr;
                for (const Recorded& p : state.files.at(file->second))
                    if (p.name == name->second && p.width == region[2] && p.height == region[3]) picture = &p;
                const auto pixels = picture ? state.pixelsOf(file->second) : nullptr;
                if (!pixels) return;
                // The quad's corners on the stage and in the root's pixels: the map from one to the other.
                const Matrix toStage = object.getTransformationMatrix(&stage);
                VertexData vertices(4);
                image->copyVertexDataTo(vertices);
                Point p[3], t[3];
                for (int i = 0; i < 3; ++i) {
                    vertices.getPosition(i, p[i]);
                    p[i] = toStage.transformPoint(p[i]);
                    vertices.getTexCoords(i, t[i]);
                }
                const double w = root->nativeWidth(), h = root->nativeHeight();
                Matrix rootFromSt((t[1].x - t[0].x) * w, (t[1].y - t[0].y) * h, (t[2].x - t[0].x) * w, (t[2].y - t[0].y) * h,
                                  t[0].x * w, t[0].y * h);
                const Matrix stageFromSt(p[1].x - p[0].x, p[1].y - p[0].y, p[2].x - p[0].x, p[2].y - p[0].y, p[0].x, p[0].y);
                rootFromSt.invert();
                Matrix stageFromRoot = rootFromSt;
                stageFromRoot.concat(stageFromSt);
                labelOf(*picture, *pixels, Point(static_cast<double>(region[0]), static_cast<double>(region[1])),
                        stageFromRoot, inRoom);
                return;
            }
            if (auto* container = const_cast<DisplayObject&>(object).asContainer())
                for (const auto& child : container->children())
                    if (child && child->hasVisibleArea()) visit(*child, inRoom);
        }
    };
    Walk walk{state, index, stage, room, label};
    for (const auto& child : stage.children())
        if (child && child->hasVisibleArea()) walk.visit(*child, false);
    return labels;
}

std::vector<std::string> ShownLabels::recorded(const std::string& texture) const {
    std::vector<std::string> words;
    for (const auto& [file, pictures] : mState->files)
        for (const Recorded& picture : pictures)
            if (picture.name == texture)
                for (const auto& run : runsOf(picture.marks)) words.push_back(wordsOf(picture.marks, run));
    return words;
}

} // namespace vantrel::testing
