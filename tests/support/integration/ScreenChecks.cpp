#include "support/integration/ScreenChecks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/graphics/Fill.h"
#include "engine/display/graphics/VertexList.h"
#include "engine/extensions/ParticleSystem.h"
#include "engine/text/TextField.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/SubTexture.h"
#include "engine/textures/TextureAtlas.h"
#include "engine/utils/AssetManager.h"
#include "game/Game.h"
#include "platform/BitmapData.h"
#include "platform/DecodedMedia.h"
#include "rooms/kit/Room.h"
#include "screens/PlayScreen.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/InventoryBar.h"
#include "services/SheetGroup.h"
#include "support/integration/DeepestPoint.h"

#ifndef VANTREL_BUILD_DIR
#error "VANTREL_BUILD_DIR names the build tree (its media and the generator's record of words)"
#endif

namespace vantrel::testing {

namespace fs = std::filesystem;

namespace {

constexpr double kStageWidth = 800, kStageHeight = 512;
// From this alpha on a pixel hides what lies beneath it; a dim of one half does not.
constexpr double kHides = 0.6;

// ---- the generator's record ------------------------------------------------------------------------

struct Mark {
    enum class Kind { Words, Area, Box } kind = Kind::Words;
    int left = 0, top = 0, right = 0, bottom = 0;
    std::string text;
};

struct RecordedPicture {
    std::string name, file;
    int width = 0, height = 0;
    std::vector<Mark> marks;
};

struct Record {
    std::map<std::string, std::vector<RecordedPicture>> files;   // by media path
    std::map<std::string, std::vector<std::string>> filesNamed;  // media paths by file name without extension
};

Record readRecord(const fs::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("no record of the stand-ins' words at " + path.string() + " (build vantrel_media)");
    const nlohmann::json doc = nlohmann::json::parse(in);
    Record record;
    for (const auto& [file, entry] : doc.at("files").items()) {
        std::vector<RecordedPicture>& pictures = record.files[file];
        for (const auto& p : entry.at("pictures")) {
            RecordedPicture picture{p.at("name").get<std::string>(), file, p.at("size").at(0).get<int>(),
                                    p.at("size").at(1).get<int>(), {}};
            for (const auto& m : p.at("marks")) {
                const std::string kind = m.at("kind").get<std::string>();
                const auto& b = m.at("box");
                picture.marks.push_back({kind == "area" ? Mark::Kind::Area : kind == "box" ? Mark::Kind::Box : Mark::Kind::Words,
                                         b.at(0).get<int>(), b.at(1).get<int>(), b.at(2).get<int>(), b.at(3).get<int>(),
                                         m.at("text").get<std::string>()});
            }
            pictures.push_back(std::move(picture));
        }
        record.filesNamed[fs::path(file).stem().string()].push_back(file);
    }
    return record;
}

// ---- geometry ----------------------------------------------------------------------------------------

// A parallelogram on the stage: the image of the unit square (s, t) under `toStage`.
struct Spread {
    Matrix toStage, fromStage;
    bool valid = false;

    static Spread of(const Point& origin, const Point& alongS, const Point& alongT) {
        Spread spread;
        spread.toStage = Matrix(alongS.x, alongS.y, alongT.x, alongT.y, origin.x, origin.y);
        const double det = alongS.x * alongT.y - alongS.y * alongT.x;
        if (std::abs(det) < 1e-9) return spread;
        spread.fromStage = spread.toStage;
        spread.fromStage.invert();
        spread.valid = true;
        return spread;
    }
    bool holds(const Point& stagePoint, Point* st = nullptr) const {
        if (!valid) return false;
        const Point p = fromStage.transformPoint(stagePoint);
        if (st) *st = p;
        return p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1;
    }
    Rectangle bounds() const {
        double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
        for (const Point& c : {Point(0, 0), Point(1, 0), Point(0, 1), Point(1, 1)}) {
            const Point p = toStage.transformPoint(c);
            left = std::min(left, p.x), right = std::max(right, p.x), top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        }
        return Rectangle(left, top, right - left, bottom - top);
    }
};

Point minus(const Point& a, const Point& b) { return Point(a.x - b.x, a.y - b.y); }

bool onStage(const Point& p) { return p.x >= 0 && p.y >= 0 && p.x < kStageWidth && p.y < kStageHeight; }

std::string corners(const Rectangle& r) {
    std::ostringstream out;
    out << "(" << std::lround(r.left()) << ", " << std::lround(r.top()) << ")-(" << std::lround(r.right()) << ", "
        << std::lround(r.bottom()) << ")";
    return out.str();
}

std::string inQuotes(std::string_view text) {
    std::string shown(text.substr(0, 48));
    for (char& c : shown)
        if (c == '\n' || c == '\r') c = ' ';
    return "\"" + shown + (text.size() > 48 ? "...\"" : "\"");
}

// ---- what the stage draws ----------------------------------------------------------------------------

// One thing the stage draws, in draw order.
struct Drawn {
    enum class Kind { Picture, Flat, Fill, Text } kind = Kind::Flat;
    const DisplayObject* object = nullptr;
    double alpha = 1;                 // the alpha it is drawn with (its own and its parents')
    Rectangle bounds;                 // on the stage
    std::optional<Rectangle> clip;    // the clips of its parents, on the stage
    bool inRoom = false;              // part of the room's own tree
    Spread spread;                    // pictures, flat quads and texts: where they lie
    // Pictures: the root texture's pixels (null: unknown, drawn as a flat quad) and how the unit
    // square maps into them; the generator's record of the picture, and where it lies in the root.
    std::shared_ptr<const platform::BitmapData> pixels;
    Matrix rootFromSt, stFromRoot;
    const RecordedPicture* record = nullptr;
    std::string name;                 // the texture's name ("" unknown)
    Point origin;                     // the picture's top-left corner in root pixels
    std::string text;                 // texts: what they say
};

// The letters of one row of words: its pixels (in the picture's own pixels) that stand out from the
// colour most of its box shows.
std::vector<std::pair<int, int>> lettersOf(const platform::BitmapData& root, int originX, int originY, const Mark& m) {
    std::map<uint32_t, int> counts;
    for (int y = m.top; y < m.bottom; ++y)
        for (int x = m.left; x < m.right; ++x) ++counts[root.getPixel32(originX + x, originY + y)];
    if (counts.empty()) return {};
    const uint32_t field = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    auto channel = [](uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
    std::vector<std::pair<int, int>> ink;
    for (int y = m.top; y < m.bottom; ++y)
        for (int x = m.left; x < m.right; ++x) {
            const uint32_t c = root.getPixel32(originX + x, originY + y);
            int d = 0;
            for (int shift : {0, 8, 16, 24}) d += std::abs(channel(c, shift) - channel(field, shift));
            if (d > 96) ink.emplace_back(x, y);
        }
    if (ink.empty())
        for (int y = m.top; y < m.bottom; ++y)
            for (int x = m.left; x < m.right; ++x) ink.emplace_back(x, y);
    return ink;
}

int distance(uint32_t a, uint32_t b) {
    auto channel = [](uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
    int d = 0;
    for (int shift : {0, 8, 16}) d += std::abs(channel(a, shift) - channel(b, shift));
    return d;
}

// The colour most of the frame shows (on a 5-point grid): the room's plain field.
uint32_t plainField(const platform::BitmapData& frame) {
    constexpr int step = 5;
    std::vector<uint32_t> colours;
    colours.reserve(static_cast<size_t>(frame.width() / step + 1) * static_cast<size_t>(frame.height() / step + 1));
    const std::vector<uint32_t>& pixels = frame.pixels();
    const size_t width = static_cast<size_t>(frame.width());
    for (size_t y = 0; y < static_cast<size_t>(frame.height()); y += step)
        for (size_t x = 0; x < width; x += step) colours.push_back(pixels[y * width + x] & 0xFFFFFF);
    if (colours.empty()) return 0;
    std::sort(colours.begin(), colours.end());
    uint32_t best = colours.front();
    size_t most = 0;
    for (size_t i = 0; i < colours.size();) {
        size_t j = i;
        while (j < colours.size() && colours[j] == colours[i]) ++j;
        if (j - i > most) most = j - i, best = colours[i];
        i = j;
    }
    return best;
}

// The room's touch areas, read once for many points: each hotspot's fill, as its hit test reads it
// (the shape's latest fill, in its own space), tested without asking for its transformation again.
struct Areas {
    struct One {
        std::string name;
        const Fill* fill = nullptr;
        Matrix fromTop;
        Rectangle bounds;
        std::vector<double> outline; // its corners where the stage shows them, x y x y ...
    };
    std::vector<One> reachable; // the touch table's, in its order
    std::vector<One> all;       // every hotspot of the room

    Areas(const Room& room, const std::vector<std::string>& reach) {
        auto read = [&](const std::string& name, std::vector<One>& into) {
            if (!room.hotspots().isEnabled(name)) return;
            const std::shared_ptr<Shape> shape = room.hotspots().shape(name);
            if (!shape) return;
            const Fill* fill = nullptr;
            for (const auto& child : shape->children())
                if (auto* f = dynamic_cast<const Fill*>(child.get()); f && !f->isDisposed() && f->numVertices() > 2) fill = f;
            if (!fill || !fill->fillVertices) return;
            // A hotspot in a part of the room shown at no alpha (a form not come yet) is hidden with it.
            for (const DisplayObject* o = shape->parent(); o && o != &room; o = o->parent())
                if (!o->visible() || o->alpha() == 0) return;
            One one{name, fill, fill->getTransformationMatrix(nullptr), {}, {}};
            double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
            const VertexList* v = fill->fillVertices;
            do {
                const Point p = one.fromTop.transformPoint(Point((*v->vertex)[0], (*v->vertex)[1]));
                one.outline.push_back(p.x);
                one.outline.push_back(p.y);
                left = std::min(left, p.x), right = std::max(right, p.x), top = std::min(top, p.y), bottom = std::max(bottom, p.y);
                v = v->next;
            } while (v && v != fill->fillVertices);
            one.bounds = Rectangle(left, top, right - left, bottom - top);
            one.fromTop.invert();
            into.push_back(std::move(one));
        };
        for (const std::string& name : reach) read(name, reachable);
        for (const std::string& name : room.hotspots().names()) read(name, all);
    }
    static bool hits(const One& one, double x, double y) {
        if (x < one.bounds.left() || x > one.bounds.right() || y < one.bounds.top() || y > one.bounds.bottom()) return false;
        const Point p = one.fromTop.transformPoint(Point(x, y));
        return Fill::windingNumberAroundPoint(one.fill->fillVertices, p.x, p.y) != 0;
    }
    const One* find(const std::string& name) const {
        for (const One& one : reachable)
            if (one.name == name) return &one;
        for (const One& one : all)
            if (one.name == name) return &one;
        return nullptr;
    }
    bool hit(const std::string& name, double x, double y) const {
        const One* one = find(name);
        return one && hits(*one, x, y);
    }
    // The touch area that answers a touch at the point: the first of those a touch can reach now
    // that holds it, as the touch table is read; else a hotspot of the room that holds it (one the
    // room reads itself, or one its state does not answer yet); "" for none.
    std::string answering(double x, double y) const {
        for (const One& one : reachable)
            if (hits(one, x, y)) return one.name;
        for (const One& one : all)
            if (hits(one, x, y)) return one.name;
        return {};
    }
};

using Middle = DeepestPoint;

// The point of the area farthest from its edges; with `reaches`, of the part of it where a touch
// reaches the room.
std::optional<Middle> middleOf(const Areas& room, const std::string& area, const Rectangle& bounds,
                               const std::function<bool(double, double)>& reaches = {}) {
    return deepestPointOf(bounds, [&](double x, double y) { return room.hit(area, x, y) && (!reaches || reaches(x, y)); });
}

// What the frame shows around a point: how many of the points there (inside the area, when one is
// named) differ from the field.
struct Look {
    int points = 0, unlike = 0;
    bool showsSomething() const { return unlike >= std::max(3, points / 20); }
};
Look lookAround(const platform::BitmapData& frame, const Areas& room, const std::string& area, int cx, int cy, int reach,
                uint32_t field) {
    Look look;
    const Areas::One* one = area.empty() ? nullptr : room.find(area);
    for (int y = cy - reach; y <= cy + reach; ++y)
        for (int x = cx - reach; x <= cx + reach; ++x) {
            if (x < 0 || y < 0 || x >= frame.width() || y >= frame.height()) continue;
            if (!area.empty() && !(one && Areas::hits(*one, x, y))) continue;
            ++look.points;
            look.unlike += distance(frame.pixels()[static_cast<size_t>(y) * static_cast<size_t>(frame.width()) + static_cast<size_t>(x)], field) > 48;
        }
    return look;
}

bool within(const DisplayObject* object, const DisplayObject* ancestor) {
    for (const DisplayObject* o = object; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

} // namespace

// ---- the checker's state -------------------------------------------------------------------------------

struct ScreenChecks::State {
    const Game* game = nullptr;
    fs::path media;
    Record record;
    mutable Counts counts;

    // What each texture shows, found once.
    struct Facts {
        std::weak_ptr<Texture> texture;
        std::string name;
        const RecordedPicture* record = nullptr;
        std::shared_ptr<const platform::BitmapData> pixels;
        Point origin;
    };
    mutable std::map<const Texture*, Facts> textures;
    // Regions of the loaded textures by root and rectangle (in root pixels), and the files of roots.
    // (A root is held weakly: its address may be taken again by a later root once it is gone.)
    template <class T>
    struct OfRoot {
        T value;
        std::weak_ptr<Texture> root;
    };
    mutable std::map<std::pair<const ConcreteTexture*, std::array<long, 4>>, OfRoot<std::string>> regions;
    mutable std::map<const ConcreteTexture*, OfRoot<std::string>> rootFiles;
    static std::weak_ptr<Texture> held(const ConcreteTexture* root) { return const_cast<ConcreteTexture*>(root)->weak_from_this(); }
    template <class Map, class Key>
    static const std::string* lookUp(const Map& map, const Key& key, const ConcreteTexture* root) {
        auto it = map.find(key);
        if (it == map.end() || it->second.root.lock().get() != root) return nullptr;
        return &it->second.value;
    }
    mutable std::map<std::string, std::shared_ptr<const platform::BitmapData>> decoded;
    mutable std::map<std::pair<const RecordedPicture*, size_t>, std::vector<std::pair<int, int>>> inks;
    // The middles of the touch areas found so far, by their outlines on the stage (an area keeps its
    // middle until it is reshaped or moved).
    mutable std::map<std::vector<double>, std::optional<Middle>> middles;

    static std::array<long, 4> regionOf(const Texture& t) {
        const ConcreteTexture* root = t.root();
        const double w = root->nativeWidth(), h = root->nativeHeight();
        Rectangle clip(0, 0, 1, 1);
        if (const auto* sub = dynamic_cast<const SubTexture*>(&t)) clip = sub->rootClipping();
        return {std::lround(clip.x * w), std::lround(clip.y * h), std::lround(clip.width * w), std::lround(clip.height * h)};
    }

    std::vector<const AssetManager*> managers() const {
        std::vector<const AssetManager*> all;
        if (game->assets) all.push_back(game->assets.get());
        for (const auto& [name, sheet] : game->sheets)
            if (sheet && sheet->assets && sheet->assets != game->assets) all.push_back(sheet->assets.get());
        return all;
    }

    void index() const {
        regions.clear();
        rootFiles.clear();
        for (const AssetManager* m : managers()) {
            for (const std::string& name : m->getTextureNames()) {
                const auto texture = m->getTexture(name);
                if (!texture || !texture->root()) continue;
                regions[{texture->root(), regionOf(*texture)}] = {name, held(texture->root())};
            }
            for (const auto& [base, paths] : record.filesNamed) {
                if (const auto atlas = m->getTextureAtlas(base); atlas && atlas->texture() && atlas->texture()->root()) {
                    rootFiles[atlas->texture()->root()] = {paths.front(), held(atlas->texture()->root())};
                } else if (const auto loose = m->getTexture(base); loose && loose->root()) {
                    const auto region = regionOf(*loose);
                    if (region[0] == 0 && region[1] == 0 && !lookUp(rootFiles, loose->root(), loose->root()))
                        rootFiles[loose->root()] = {paths.front(), held(loose->root())};
                }
            }
        }
    }

    std::shared_ptr<const platform::BitmapData> pixelsOf(const std::string& file) const {
        auto it = decoded.find(file);
        if (it != decoded.end()) return it->second;
        std::shared_ptr<const platform::BitmapData> bitmap;
        std::ifstream in(media / file, std::ios::binary);
        if (in) {
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            try {
                bitmap = platform::DecodedMedia::picture(bytes);
            } catch (const std::exception&) {
                bitmap = nullptr;
            }
        }
        return decoded[file] = bitmap;
    }

    const Facts& factsOf(const std::shared_ptr<Texture>& texture, bool& indexed) const {
        auto it = textures.find(texture.get());
        if (it != textures.end() && it->second.texture.lock() == texture) return it->second;
        Facts facts;
        facts.texture = texture;
        const ConcreteTexture* root = texture->root();
        const auto region = regionOf(*texture);
        const std::pair<const ConcreteTexture*, std::array<long, 4>> key{root, region};
        if ((!lookUp(regions, key, root) || !lookUp(rootFiles, root, root)) && !indexed) {
            index();
            indexed = true;
        }
        if (const std::string* name = lookUp(regions, key, root)) facts.name = *name;
        if (const std::string* file = lookUp(rootFiles, root, root)) {
            facts.pixels = pixelsOf(*file);
            if (!facts.name.empty())
                for (const RecordedPicture& p : record.files.at(*file))
                    if (p.name == facts.name && p.width == region[2] && p.height == region[3]) facts.record = &p;
        }
        facts.origin = Point(static_cast<double>(region[0]), static_cast<double>(region[1]));
        return textures[texture.get()] = std::move(facts);
    }

    const std::vector<std::pair<int, int>>& inkOf(const Drawn& d, size_t mark) const {
        auto key = std::make_pair(d.record, mark);
        auto it = inks.find(key);
        if (it != inks.end()) return it->second;
        return inks[key] = lettersOf(*d.pixels, static_cast<int>(d.origin.x), static_cast<int>(d.origin.y), d.record->marks[mark]);
    }

    // Everything the stage draws, in draw order, but the inventory bar.
    std::vector<Drawn> drawnOn(const Stage& stage, const Room* room) const;
    // The alpha a thing draws at a stage point (0 where it draws nothing).
    double alphaAt(const Drawn& d, const Point& p) const;
};

std::vector<Drawn> ScreenChecks::State::drawnOn(const Stage& stage, const Room* room) const {
    std::vector<Drawn> all;
    const DisplayObject* bar = nullptr;
    if (PlayScreen* play = PlayScreen::current(); play && play->InventoryObj) bar = play->InventoryObj->inventoryBarObj.get();
    bool indexed = false;
    struct Walk {
        const State& state;
        const Stage& stage;
        const Room* room;
        const DisplayObject* bar;
        bool& indexed;
        std::vector<Drawn>& all;

        void visit(const DisplayObject& object, double alpha, std::optional<Rectangle> clip) {
            if (&object == bar) return;
            alpha *= object.alpha();
            if (auto* sprite = dynamic_cast<const Sprite*>(&object))
                if (auto own = sprite->getClipRect(&stage)) clip = clip ? clip->intersection(*own) : *own;
            Drawn d;
            d.object = &object;
            d.alpha = alpha;
            d.clip = clip;
            d.inRoom = room && within(&object, room);
            const Matrix toStage = object.getTransformationMatrix(&stage);
            if (auto* text = dynamic_cast<const TextField*>(&object)) {
                if (text->text().empty()) return;
                const Rectangle b = const_cast<TextField*>(text)->textBounds();
                if (b.width <= 0 || b.height <= 0) return;
                d.kind = Drawn::Kind::Text;
                d.text = text->text();
                const Point origin = toStage.transformPoint(Point(b.x, b.y));
                d.spread = Spread::of(origin, minus(toStage.transformPoint(Point(b.right(), b.y)), origin),
                                      minus(toStage.transformPoint(Point(b.x, b.bottom())), origin));
                d.bounds = d.spread.bounds();
                all.push_back(std::move(d));
                return; // its glyphs are the text
            }
            if (auto* quad = dynamic_cast<const Quad*>(&object)) {
                VertexData vertices(4);
                quad->copyVertexDataTo(vertices);
                Point p[3], t[3];
                for (int i = 0; i < 3; ++i) {
                    vertices.getPosition(i, p[i]);
                    p[i] = toStage.transformPoint(p[i]);
                    vertices.getTexCoords(i, t[i]);
                }
                d.alpha *= vertices.getAlpha(0);
                d.spread = Spread::of(p[0], minus(p[1], p[0]), minus(p[2], p[0]));
                d.bounds = d.spread.bounds();
                if (auto* image = dynamic_cast<const Image*>(&object); image && image->texture() && image->texture()->root()) {
                    const State::Facts& facts = state.factsOf(image->texture(), indexed);
                    d.kind = Drawn::Kind::Picture;
                    d.name = facts.name;
                    d.pixels = facts.pixels;
                    d.record = facts.pixels ? facts.record : nullptr;
                    d.origin = facts.origin;
                    const ConcreteTexture* root = image->texture()->root();
                    const double w = root->nativeWidth(), h = root->nativeHeight();
                    d.rootFromSt = Matrix((t[1].x - t[0].x) * w, (t[1].y - t[0].y) * h, (t[2].x - t[0].x) * w,
                                          (t[2].y - t[0].y) * h, t[0].x * w, t[0].y * h);
                    d.stFromRoot = d.rootFromSt;
                    d.stFromRoot.invert();
                }
                if (d.alpha > 0 && d.spread.valid) all.push_back(std::move(d));
                return;
            }
            if (auto* fill = dynamic_cast<const Fill*>(&object)) {
                if (!fill->fillVertices || !fill->fillVertices->vertex || fill->numVertices() < 3) return;
                d.kind = Drawn::Kind::Fill;
                d.alpha *= (*fill->fillVertices->vertex)[6];
                d.bounds = fill->getBounds(&stage);
                if (d.alpha > 0) all.push_back(std::move(d));
                return;
            }
            // Particles are sparks and glows: they hide nothing. Strokes and other shapes neither.
            if (auto* container = const_cast<DisplayObject&>(object).asContainer())
                for (const auto& child : container->children())
                    if (child && child->hasVisibleArea()) visit(*child, alpha, clip);
        }
    };
    Walk walk{*this, stage, room, bar, indexed, all};
    for (const auto& child : stage.children())
        if (child && child->hasVisibleArea()) walk.visit(*child, 1, std::nullopt);
    return all;
}

double ScreenChecks::State::alphaAt(const Drawn& d, const Point& p) const {
    if (!d.bounds.contains(p.x, p.y) && !(p.x == d.bounds.right() || p.y == d.bounds.bottom())) return 0;
    if (d.clip && !d.clip->contains(p.x, p.y)) return 0;
    if (d.kind == Drawn::Kind::Fill) {
        auto* fill = const_cast<Fill*>(static_cast<const Fill*>(d.object));
        return fill->shapeHitTest(p.x, p.y) ? d.alpha : 0;
    }
    Point st;
    if (!d.spread.holds(p, &st)) return 0;
    if (d.kind != Drawn::Kind::Picture || !d.pixels) return d.alpha;
    const Point root = d.rootFromSt.transformPoint(st);
    const int x = static_cast<int>(std::floor(root.x)), y = static_cast<int>(std::floor(root.y));
    if (x < 0 || y < 0 || x >= d.pixels->width() || y >= d.pixels->height()) return 0;
    const uint32_t pixel = d.pixels->pixels()[static_cast<size_t>(y) * static_cast<size_t>(d.pixels->width()) + static_cast<size_t>(x)];
    return d.alpha * ((pixel >> 24) & 0xFF) / 255.0;
}

// ---- the checks --------------------------------------------------------------------------------------

ScreenChecks::ScreenChecks(const Game& game) : mState(std::make_unique<State>()) {
    mState->game = &game;
    mState->media = fs::path(VANTREL_BUILD_DIR) / "media";
    mState->record = readRecord(fs::path(VANTREL_BUILD_DIR) / "mediagen" / "words.json");
}

ScreenChecks::~ScreenChecks() = default;

ScreenChecks::Counts ScreenChecks::counts() const { return mState->counts; }

std::vector<std::string> ScreenChecks::check(const Stage& stage, const platform::BitmapData& frame, const Room* room) const {
    const State& state = *mState;
    std::vector<std::string> faults;
    const std::string where = room ? std::string(room->roomName()) : std::string("screen");
    ++state.counts.screens;
    const std::vector<Drawn> drawn = state.drawnOn(stage, room);
    const std::vector<std::string> areas = room ? room->touchAreasNow() : std::vector<std::string>();
    const std::optional<Areas> shapes = room ? std::optional<Areas>(std::in_place, *room, areas) : std::nullopt;

    // The things drawn after `index` whose bounds meet the rectangle.
    auto above = [&](size_t index, const Rectangle& bounds) {
        std::vector<const Drawn*> found;
        for (size_t j = index + 1; j < drawn.size(); ++j)
            if (drawn[j].bounds.intersects(bounds) || drawn[j].bounds.containsRect(bounds)) found.push_back(&drawn[j]);
        return found;
    };
    // Whether a point of picture `d` (its own pixels) lies in a mark of its own drawn after `mark`
    // that hides it: a box, an area, or (unless `boxesOnly`) words over words.
    auto ownAbove = [&](const Drawn& d, size_t mark, int x, int y, bool boxesOnly) -> const Mark* {
        for (size_t k = mark + 1; k < d.record->marks.size(); ++k) {
            const Mark& m = d.record->marks[k];
            if (boxesOnly && m.kind == Mark::Kind::Words) continue;
            if (x >= m.left && x < m.right && y >= m.top && y < m.bottom) return &m;
        }
        return nullptr;
    };
    // The words of a picture at a stage point, if any.
    auto wordsAt = [&](const Drawn& d, const Point& p) -> const Mark* {
        if (!d.record) return nullptr;
        Point st;
        if (!d.spread.holds(p, &st)) return nullptr;
        const Point root = d.rootFromSt.transformPoint(st);
        const double x = root.x - d.origin.x, y = root.y - d.origin.y;
        for (const Mark& m : d.record->marks)
            if (m.kind == Mark::Kind::Words && x >= m.left && x < m.right && y >= m.top && y < m.bottom) return &m;
        return nullptr;
    };

    // A dialogue, a page or a close-up opens over a translucent dim laid over the whole stage: what lies
    // under the last such dim is the background, whose words are not read while it is up. They are
    // neither covered nor cut then, but words drawn above the dim must not lie over them where they
    // show through.
    size_t foreground = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const Drawn& d = drawn[i];
        if (d.alpha >= 0.2 && d.alpha < kHides && d.bounds.left() <= 0 && d.bounds.top() <= 0 &&
            d.bounds.right() >= kStageWidth && d.bounds.bottom() >= kStageHeight && d.kind != Drawn::Kind::Text)
            foreground = i + 1;
    }
    // Whether a later picture shows the same words in the same place (a close-up's own Back button
    // over the room's): one word to a player.
    auto sameWordsInPlace = [&](const Drawn& d, const Mark& mark, const Drawn& o, const Rectangle& box) {
        if (o.kind != Drawn::Kind::Picture || !o.record || o.name != d.name) return false;
        return std::abs(o.bounds.x - d.bounds.x) < 2 && std::abs(o.bounds.y - d.bounds.y) < 2 && !box.isEmpty() &&
               !mark.text.empty();
    };
    // Whether a later thing shows words at the point (a text, or a picture's row of words).
    auto showsWordsAt = [&](const Drawn& o, const Point& p) {
        return o.kind == Drawn::Kind::Text || (o.kind == Drawn::Kind::Picture && wordsAt(o, p));
    };

    for (size_t i = 0; i < drawn.size(); ++i) {
        const Drawn& d = drawn[i];
        if (!d.record) continue;
        const bool background = i < foreground;
        const Matrix stageFromRoot = [&] {
            Matrix m = d.stFromRoot;
            m.concat(d.spread.toStage);
            return m;
        }();
        auto stageOf = [&](double x, double y) { return stageFromRoot.transformPoint(Point(d.origin.x + x, d.origin.y + y)); };
        auto shown = [&](const Point& p) {
            return onStage(p) && d.spread.holds(p) && (!d.clip || d.clip->contains(p.x, p.y));
        };
        for (size_t k = 0; k < d.record->marks.size(); ++k) {
            const Mark& mark = d.record->marks[k];
            if (mark.kind == Mark::Kind::Box) continue;
            Rectangle box;
            {
                double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
                for (const Point& c : {stageOf(mark.left, mark.top), stageOf(mark.right, mark.top), stageOf(mark.left, mark.bottom),
                                       stageOf(mark.right, mark.bottom)}) {
                    left = std::min(left, c.x), right = std::max(right, c.x), top = std::min(top, c.y), bottom = std::max(bottom, c.y);
                }
                box = Rectangle(left, top, right - left, bottom - top);
            }
            const std::vector<const Drawn*> over = above(i, box);
            // The first thing drawn later that hides the point, else null.
            auto hiding = [&](const Point& p) -> const Drawn* {
                for (const Drawn* o : over)
                    if (state.alphaAt(*o, p) >= kHides) return o;
                return nullptr;
            };
            const std::string what = inQuotes(mark.text) + " of picture " + (d.name.empty() ? "(unnamed)" : d.name) + " at " + corners(box);

            if (mark.kind == Mark::Kind::Words && background) {
                // Background words: none of the letters that show through lies under words drawn above.
                // A letter hidden by the room itself, or by the field of a page or close-up above the dim,
                // does not show; a text has no field, so what lies under it shows between its letters.
                const auto& ink = state.inkOf(d, k);
                const Drawn* by = nullptr;
                int under = 0;
                const auto aboveDim = [&](const Drawn* o) { return o - drawn.data() >= static_cast<std::ptrdiff_t>(foreground); };
                for (const auto& [x, y] : ink) {
                    const Point p = stageOf(x + 0.5, y + 0.5);
                    if (!shown(p)) continue;
                    const Drawn* o = hiding(p);
                    if (o && !(aboveDim(o) && o->kind == Drawn::Kind::Text)) continue;
                    if (!o)
                        for (const Drawn* a : over)
                            if (aboveDim(a) && showsWordsAt(*a, p)) {
                                o = a;
                                break;
                            }
                    if (o && !sameWordsInPlace(d, mark, *o, box)) {
                        ++under;
                        if (!by) by = o;
                    }
                }
                ++state.counts.hiddenWords;
                if (by)
                    faults.push_back(where + ": the words " + what + " show through under " +
                                     (by->kind == Drawn::Kind::Text ? "the text " + inQuotes(by->text)
                                                                    : "the words of picture " + by->name) +
                                     " laid over them (" + std::to_string(under) + " letter pixels)");
                continue;
            }
            if (mark.kind == Mark::Kind::Words) {
                // Words: every letter shown, none under anything drawn later.
                const auto& ink = state.inkOf(d, k);
                int cut = 0, seen = 0, hidden = 0, ownHidden = 0;
                const char* cutBy = nullptr;
                const Drawn* by = nullptr;
                const Mark* byOwn = nullptr;
                for (const auto& [x, y] : ink) {
                    const Point p = stageOf(x + 0.5, y + 0.5);
                    if (!shown(p)) {
                        if (!cut++) cutBy = !onStage(p) ? "the stage's edge" : !d.spread.holds(p) ? "the part of its picture shown" : "a clip";
                        continue;
                    }
                    ++seen;
                    if (const Drawn* o = hiding(p)) {
                        ++hidden;
                        if (!by) by = o;
                    } else if (const Mark* own = ownAbove(d, k, x, y, false)) {
                        ++ownHidden;
                        if (!byOwn) byOwn = own;
                    }
                }
                if (seen == 0 || hidden == seen) { // not meant to be seen now
                    ++state.counts.hiddenWords;
                    continue;
                }
                ++state.counts.words;
                if (cut > 0)
                    faults.push_back(where + ": the words " + what + " are cut by " + cutBy + " (" + std::to_string(cut) + " of " +
                                     std::to_string(ink.size()) + " letter pixels are not shown)");
                if (byOwn)
                    faults.push_back(where + ": the words " + what + " lie under " +
                                     (byOwn->kind == Mark::Kind::Words ? "its own words " + inQuotes(byOwn->text)
                                      : byOwn->kind == Mark::Kind::Area ? "its own area box " + inQuotes(byOwn->text)
                                                                         : std::string("its own filled box")));
                if (by) {
                    std::string coverer;
                    if (by->kind == Drawn::Kind::Text) coverer = "the text " + inQuotes(by->text);
                    else if (by->kind == Drawn::Kind::Fill) coverer = "a filled shape";
                    else if (by->kind == Drawn::Kind::Flat) coverer = "a flat quad at " + corners(by->bounds);
                    else {
                        coverer = "picture " + (by->name.empty() ? std::string("(unnamed)") : by->name) + " at " + corners(by->bounds);
                        for (const auto& [x, y] : ink)
                            if (const Mark* w = wordsAt(*by, stageOf(x + 0.5, y + 0.5)); w && state.alphaAt(*by, stageOf(x + 0.5, y + 0.5)) >= kHides) {
                                coverer = "the words " + inQuotes(w->text) + " of picture " + by->name;
                                break;
                            }
                    }
                    faults.push_back(where + ": the words " + what + " are partly covered by " + coverer + " (" +
                                     std::to_string(hidden) + " of " + std::to_string(seen) + " letter pixels)");
                }
                continue;
            }

            // An area's box in the room: where it shows, a touch reaches the one area it names (not while
            // the room lies in the background).
            if (!room || !d.inRoom || background) continue;
            constexpr int inset = 3, step = 3;
            std::map<std::string, int> answers;
            int visible = 0;
            for (int y = mark.top + inset; y < mark.bottom - inset; y += step)
                for (int x = mark.left + inset; x < mark.right - inset; x += step) {
                    const Point p = stageOf(x + 0.5, y + 0.5);
                    if (!shown(p) || ownAbove(d, k, x, y, true) || hiding(p)) continue;
                    ++visible;
                    ++answers[shapes->answering(p.x, p.y)];
                }
            if (visible == 0) {
                ++state.counts.hiddenBoxes;
                continue;
            }
            ++state.counts.boxes;
            std::string named;
            int most = 0;
            for (const auto& [area, n] : answers)
                if (!area.empty() && n > most) named = area, most = n;
            if (named.empty()) {
                faults.push_back(where + ": the area box " + what + " answers no touch area");
                continue;
            }
            if (most == visible) continue;
            std::string elsewhere;
            for (const auto& [area, n] : answers) {
                if (area == named) continue;
                elsewhere += (elsewhere.empty() ? "" : ", ") + std::to_string(n) + (area.empty() ? " nothing" : " \"" + area + "\"");
            }
            faults.push_back(where + ": the area box " + what + " reaches out of the touch area \"" + named + "\": of " +
                             std::to_string(visible) + " points shown, " + elsewhere + " answer");
        }
    }

    // Each touch area a touch can reach shows its thing at its deepest point.
    if (room && room->stage()) {
        const uint32_t field = plainField(frame);
        for (const std::string& area : areas) {
            const std::shared_ptr<Shape> shape = room->hotspots().shape(area);
            if (!shape || !shape->stage() || !shapes->find(area)) {
                // Off the tree (shown by its overlay), or in a part of the room not shown now.
                ++state.counts.hiddenAreas;
                continue;
            }
            const Areas::One* one = shapes->find(area);
            auto known = state.middles.find(one->outline);
            if (known == state.middles.end())
                known = state.middles.emplace(one->outline, middleOf(*shapes, area, shape->getBounds(&stage))).first;
            std::optional<Middle> middle = known->second;
            // Under a dialogue, a close-up or a HUD button a touch there does not reach the room: the
            // area's middle is that of the part a touch reaches, if any.
            auto reaches = [&](double x, double y) {
                return within(const_cast<Stage&>(stage).hitTest(Point(x, y), true).get(), room);
            };
            if (middle && !reaches(middle->x, middle->y)) middle = middleOf(*shapes, area, shape->getBounds(&stage), reaches);
            if (!middle) { // off the stage, or out of a touch's reach
                ++state.counts.hiddenAreas;
                continue;
            }
            ++state.counts.areas;
            const Look look = lookAround(frame, *shapes, area, middle->x, middle->y, std::clamp(middle->depth, 2, 12), field);
            if (look.showsSomething()) continue;
            std::ostringstream line;
            line << where << ": the touch area \"" << area << "\" shows only the room's plain field at its middle (" << middle->x
                 << ", " << middle->y << "), bounds (" << middle->left << ", " << middle->top << ")-(" << middle->right << ", "
                 << middle->bottom << ")";
            faults.push_back(line.str());
        }
    }
    return faults;
}

std::vector<std::string> ScreenChecks::touchShows(const platform::BitmapData& frame, const Room& room, Point at) const {
    ++mState->counts.touches;
    const Areas shapes(room, room.touchAreasNow());
    const std::string area = shapes.answering(at.x, at.y);
    const Look look = lookAround(frame, shapes, area, static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)), 6,
                                 plainField(frame));
    if (look.showsSomething()) return {};
    std::ostringstream line;
    line << room.roomName() << ": the touch at (" << std::lround(at.x) << ", " << std::lround(at.y) << ")"
         << (area.empty() ? std::string() : " on the touch area \"" + area + "\"") << " shows only the room's plain field";
    return {line.str()};
}

} // namespace vantrel::testing
