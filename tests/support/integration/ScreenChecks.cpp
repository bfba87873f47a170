#include "support/integration/ScreenChecks.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/graphics/Fill.h"
#include "engine/display/graphics/VertexList.h"
#include "engine/extensions/Particle.h"
#include "engine/extensions/ParticleSystem.h"
#include "engine/text/TextField.h"
#include "engine/textures/ConcreteTexture.h"
#include "game/Game.h"
#include "platform/BitmapData.h"
#include "rooms/kit/Room.h"
#include "screens/PlayScreen.h"
#include "screens/inventory/Inventory.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/InventoryBar.h"
#include "support/StandInPictures.h"
#include "support/integration/DeepestPoint.h"
#include "support/integration/WordTies.h"

namespace vantrel::testing {

namespace fs = std::filesystem;

namespace {

constexpr double kStageWidth = 800, kStageHeight = 512;
// From this alpha on a pixel hides what lies beneath it; a dim of one half does not.
constexpr double kHides = 0.6;
// A filled box thinner than this (in its picture's pixels) is a line: a wire, a bar, a track.
constexpr int kThinnest = 8;

// ---- the generator's record ------------------------------------------------------------------------

// A row of words (of the picture's label, of a text drawn on it, of an area's name), an area's box,
// or a filled box.
using Mark = StandInRecord::Mark;
using RecordedPicture = StandInRecord::Picture;

bool holds(const Mark& m, double x, double y) { return x >= m.box.left && x < m.box.right && y >= m.box.top && y < m.box.bottom; }

// A picture's label's words, its rows joined ("" without a label).
std::string labelOf(const RecordedPicture& picture) {
    std::string words;
    for (const Mark& m : picture.marks)
        if (m.kind == Mark::Kind::Words && m.part == Mark::Part::Label) words += (words.empty() ? "" : " ") + m.text;
    return words;
}

bool showsWords(const RecordedPicture& picture) {
    return std::any_of(picture.marks.begin(), picture.marks.end(), [](const Mark& m) { return m.kind != Mark::Kind::Box; });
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
    enum class Kind { Picture, Flat, Fill, Text, Particles } kind = Kind::Flat;
    const DisplayObject* object = nullptr;
    double alpha = 1;                 // the alpha it is drawn with (its own and its parents')
    Rectangle bounds;                 // on the stage
    std::optional<Rectangle> clip;    // the clips of its parents, on the stage
    bool inRoom = false;              // part of the room's own tree
    bool readOut = false;             // part of the read-out, whose bar passes over the room while a line shows
    Spread spread;                    // pictures, flat quads and texts: where they lie
    // Pictures: the root texture's pixels (null: unknown, drawn as a flat quad) and how the unit
    // square maps into them; the generator's record of the picture, and where it lies in the root.
    std::shared_ptr<const platform::BitmapData> pixels;
    Matrix rootFromSt, stFromRoot;
    const RecordedPicture* record = nullptr;
    std::string name;                 // the texture's name ("" unknown)
    Point origin;                     // the picture's top-left corner in root pixels
    std::string text;                 // texts: what they say
    bool opaque = false;              // every point of it hides (a flat quad, a picture with no clear pixel)
    // Particles: each a soft round dot (its texture's ellipse, opaque in the middle and clear at its
    // rim) on the stage, with the alpha it is drawn at; where many lie over one another they hide.
    struct Dot {
        double x, y, rx, ry, alpha;
    };
    std::vector<Dot> dots;
    // Whether it covers the whole stage, nothing of it cut by a clip.
    bool coversStage() const {
        if (clip && !clip->containsRect(Rectangle(0, 0, kStageWidth, kStageHeight))) return false;
        for (const Point& c : {Point(0.5, 0.5), Point(kStageWidth - 0.5, 0.5), Point(0.5, kStageHeight - 0.5),
                               Point(kStageWidth - 0.5, kStageHeight - 0.5)})
            if (!spread.holds(c)) return false;
        return kind == Kind::Picture || kind == Kind::Flat;
    }
};

// How far apart two colours lie: the sum of their channels' differences, of red, green and blue
// (and, with `alpha`, of their alpha too).
int distance(uint32_t a, uint32_t b, bool alpha = false) {
    auto channel = [](uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
    int d = 0;
    for (int shift : {0, 8, 16, 24})
        if (shift < 24 || alpha) d += std::abs(channel(a, shift) - channel(b, shift));
    return d;
}

// The letters of one row of words: its pixels (in the picture's own pixels) that stand out from the
// colour most of its box shows.
std::vector<std::pair<int, int>> lettersOf(const platform::BitmapData& root, int originX, int originY, const Mark& m) {
    std::map<uint32_t, int> counts;
    for (int y = m.box.top; y < m.box.bottom; ++y)
        for (int x = m.box.left; x < m.box.right; ++x) ++counts[root.getPixel32(originX + x, originY + y)];
    if (counts.empty()) return {};
    const uint32_t field = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    std::vector<std::pair<int, int>> ink;
    for (int y = m.box.top; y < m.box.bottom; ++y)
        for (int x = m.box.left; x < m.box.right; ++x)
            if (distance(root.getPixel32(originX + x, originY + y), field, true) > 96) ink.emplace_back(x, y);
    if (ink.empty())
        for (int y = m.box.top; y < m.box.bottom; ++y)
            for (int x = m.box.left; x < m.box.right; ++x) ink.emplace_back(x, y);
    return ink;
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
    std::unique_ptr<const StandInRecord> planted;
    const StandInRecord& record;
    StandInPictures pictures;
    // The screen name each background shows in its corner, by its texture name ("lobbyCounter_bg").
    std::map<std::string, std::string> screenNames;
    mutable Counts counts;

    State(const Game& game, std::unique_ptr<const StandInRecord> own)
        : planted(std::move(own)), record(planted ? *planted : StandInRecord::built()), pictures(game, record) {
        for (const auto& [path, file] : record.files())
            for (const RecordedPicture& p : file.pictures)
                if (p.stage && !p.marks.empty() && p.marks.front().kind == Mark::Kind::Words) screenNames.emplace(p.name, p.marks.front().text);
    }

    // What each texture shows, found once.
    struct Facts {
        std::weak_ptr<Texture> texture;
        std::string name;
        const RecordedPicture* record = nullptr;
        std::shared_ptr<const platform::BitmapData> pixels;
        Point origin;
        bool opaque = false; // no pixel of its region lets what lies beneath show
    };
    mutable std::map<const Texture*, Facts> textures;
    mutable std::map<std::pair<const RecordedPicture*, size_t>, std::vector<std::pair<int, int>>> inks;
    // The middles of the touch areas found so far, by their outlines on the stage (an area keeps its
    // middle until it is reshaped or moved).
    mutable std::map<std::vector<double>, std::optional<Middle>> middles;
    // Which touch areas a named box's words name, by room; an exit named after a room is named by
    // the screen name of that room's background ("LobbyCounter": "reception counter") too.
    WordTies ties{[this](const std::string& area) {
        if (area.empty()) return std::string();
        std::string background = area + "_bg";
        background[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(background[0])));
        const auto it = screenNames.find(background);
        return it == screenNames.end() ? std::string() : it->second;
    }};
    // One screen being checked.
    struct Screen;

    const Facts& factsOf(const std::shared_ptr<Texture>& texture, bool& indexed) const {
        auto it = textures.find(texture.get());
        if (it != textures.end() && it->second.texture.lock() == texture) return it->second;
        const RecordedTexture found = pictures.of(*texture, indexed);
        const auto& region = found.region;
        Facts facts;
        facts.texture = texture;
        facts.name = found.name;
        if (found.file) {
            facts.pixels = pictures.pixelsOf(*found.file);
            facts.record = found.picture;
        }
        facts.origin = Point(static_cast<double>(region[0]), static_cast<double>(region[1]));
        if (facts.pixels) {
            facts.opaque = region[2] > 0 && region[3] > 0;
            for (long y = region[1]; facts.opaque && y < region[1] + region[3]; ++y)
                for (long x = region[0]; facts.opaque && x < region[0] + region[2]; ++x)
                    facts.opaque = x < facts.pixels->width() && y < facts.pixels->height() &&
                                   (facts.pixels->getPixel32(static_cast<int>(x), static_cast<int>(y)) >> 24) == 0xFF;
        }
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
    const DisplayObject *bar = nullptr, *readOut = nullptr;
    if (PlayScreen* play = PlayScreen::current(); play) {
        if (play->InventoryObj) bar = play->InventoryObj->inventoryBarObj.get();
        readOut = play->ReadOutObj.get();
    }
    bool indexed = false;
    struct Walk {
        const State& state;
        const Stage& stage;
        const Room* room;
        const DisplayObject* bar;
        const DisplayObject* readOut;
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
            d.readOut = readOut && within(&object, readOut);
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
                const auto* image = dynamic_cast<const Image*>(&object);
                const ConcreteTexture* root = image && image->texture() ? image->texture()->root() : nullptr;
                const QuadOnStage on = quadOnStage(*quad, toStage, root);
                const auto& p = on.corners;
                d.alpha *= quad->getVertexAlpha(0);
                d.spread = Spread::of(p[0], minus(p[1], p[0]), minus(p[2], p[0]));
                d.bounds = d.spread.bounds();
                d.opaque = d.alpha >= kHides;
                if (root) {
                    const State::Facts& facts = state.factsOf(image->texture(), indexed);
                    d.kind = Drawn::Kind::Picture;
                    d.name = facts.name;
                    d.pixels = facts.pixels;
                    d.record = facts.pixels ? facts.record : nullptr;
                    d.origin = facts.origin;
                    d.opaque = facts.opaque && d.alpha >= kHides;
                    d.rootFromSt = on.rootFromSt;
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
            if (auto* system = dynamic_cast<const ParticleSystem*>(&object)) {
                if (!system->texture() || system->numParticles() == 0) return;
                d.kind = Drawn::Kind::Particles;
                const double w = system->texture()->width() / 2, h = system->texture()->height() / 2;
                const double sx = std::hypot(toStage.a, toStage.b), sy = std::hypot(toStage.c, toStage.d);
                double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
                for (int i = 0; i < system->numParticles(); ++i) {
                    const Particle& particle = system->particleAt(i);
                    if (!particle.alive() || particle.alpha <= 0 || particle.scale <= 0) continue;
                    const Point at = toStage.transformPoint(Point(particle.x, particle.y));
                    const Drawn::Dot dot{at.x, at.y, w * particle.scale * sx, h * particle.scale * sy, particle.alpha * alpha};
                    d.dots.push_back(dot);
                    left = std::min(left, dot.x - dot.rx), right = std::max(right, dot.x + dot.rx);
                    top = std::min(top, dot.y - dot.ry), bottom = std::max(bottom, dot.y + dot.ry);
                }
                if (d.dots.empty()) return;
                d.bounds = Rectangle(left, top, right - left, bottom - top);
                all.push_back(std::move(d));
                return;
            }
            // Strokes and other shapes hide nothing.
            if (auto* container = const_cast<DisplayObject&>(object).asContainer())
                for (const auto& child : container->children())
                    if (child && child->hasVisibleArea()) visit(*child, alpha, clip);
        }
    };
    Walk walk{*this, stage, room, bar, readOut, indexed, all};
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
    if (d.kind == Drawn::Kind::Particles) {
        // Each dot lets (1 - its alpha there) of what lies beneath through.
        double through = 1;
        for (const Drawn::Dot& dot : d.dots) {
            const double dx = (p.x - dot.x) / dot.rx, dy = (p.y - dot.y) / dot.ry, r2 = dx * dx + dy * dy;
            if (r2 >= 1) continue;
            const double edge = 1 - std::sqrt(r2);
            through *= 1 - std::min(1.0, dot.alpha * edge * (2 - edge));
        }
        return 1 - through;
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

ScreenChecks::ScreenChecks(const Game& game) : mState(std::make_unique<State>(game, nullptr)) {}

ScreenChecks::ScreenChecks(const Game& game, const fs::path& record)
    : mState(std::make_unique<State>(game, std::make_unique<const StandInRecord>(record))) {}

ScreenChecks::~ScreenChecks() = default;

ScreenChecks::Counts ScreenChecks::counts() const { return mState->counts; }

namespace {

// Whether the thing drawn over words is one they lie beneath on purpose: a picture named in their
// list (a name ending in "*" names every picture whose name starts so: "pos_*"), or the read-out's
// bar, which passes over the room while a line shows.
bool beneathOnPurpose(const Mark& mark, const Drawn& over) {
    if (over.readOut) return true;
    if (over.kind != Drawn::Kind::Picture || over.name.empty()) return false;
    return std::any_of(mark.beneath.begin(), mark.beneath.end(), [&](const std::string& name) {
        return over.name == name || (name.ends_with('*') && over.name.starts_with(std::string_view(name).substr(0, name.size() - 1)));
    });
}

std::string listed(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "\"" : ", \"") + n + "\"";
    return out;
}

} // namespace

// One screen as the checks read it: what is drawn, in order, where the screen beneath a dim begins,
// and the room's touch areas.
struct ScreenChecks::State::Screen {
    const State& state;
    const Stage& stage;
    const Room* room;
    std::string where;
    std::vector<Drawn> drawn;
    std::vector<std::string> reachable;
    std::optional<Areas> shapes;
    // What is drawn before `cover` lies under a picture or quad covering the whole stage: it is not on
    // the screen. What is drawn from `cover` up to `foreground` lies under the last translucent dim of
    // the whole stage (a dialogue's, a page's, a close-up's): the screen beneath, not read then.
    size_t cover = 0, foreground = 0;
    std::vector<std::string> faults;

    Screen(const State& s, const Stage& st, const Room* r)
        : state(s), stage(st), room(r), where(r ? std::string(r->roomName()) : std::string("screen")), drawn(s.drawnOn(st, r)) {
        if (room) {
            reachable = room->touchAreasNow();
            shapes.emplace(*room, reachable);
        }
        for (size_t i = 0; i < drawn.size(); ++i)
            if (drawn[i].opaque && drawn[i].coversStage()) cover = i;
        for (size_t i = cover; i < drawn.size(); ++i) {
            const Drawn& d = drawn[i];
            if (d.alpha >= 0.2 && d.alpha < kHides && d.kind != Drawn::Kind::Text && d.kind != Drawn::Kind::Particles &&
                d.bounds.left() <= 0 && d.bounds.top() <= 0 &&
                d.bounds.right() >= kStageWidth && d.bounds.bottom() >= kStageHeight)
                foreground = i + 1;
        }
        foreground = std::max(foreground, cover);
    }

    // ---- what lies where ---------------------------------------------------------------------------
    // The things drawn after `index` whose bounds meet the rectangle.
    std::vector<const Drawn*> above(size_t index, const Rectangle& bounds) const {
        std::vector<const Drawn*> found;
        for (size_t j = index + 1; j < drawn.size(); ++j)
            if (drawn[j].bounds.intersects(bounds) || drawn[j].bounds.containsRect(bounds)) found.push_back(&drawn[j]);
        return found;
    }
    // The first of them that hides the point, else null.
    const Drawn* hiding(const std::vector<const Drawn*>& over, const Point& p) const {
        for (const Drawn* o : over)
            if (state.alphaAt(*o, p) >= kHides) return o;
        return nullptr;
    }
    bool aboveDim(const Drawn* o) const { return o - drawn.data() >= static_cast<std::ptrdiff_t>(foreground); }
    // Whether a point of picture `d` (its own pixels) lies in a mark of its own drawn after `mark`
    // that hides it: a box, an area, or (unless `boxesOnly`) words over words.
    static const Mark* ownAbove(const Drawn& d, size_t mark, int x, int y, bool boxesOnly) {
        for (size_t k = mark + 1; k < d.record->marks.size(); ++k) {
            const Mark& m = d.record->marks[k];
            if (boxesOnly && m.kind == Mark::Kind::Words) continue;
            if (holds(m, x, y)) return &m;
        }
        return nullptr;
    }
    // The mark of a picture at a stage point (of the kind asked, or any), if any.
    static const Mark* markAt(const Drawn& d, const Point& p, std::optional<Mark::Kind> kind = Mark::Kind::Words) {
        if (!d.record) return nullptr;
        Point st;
        if (!d.spread.holds(p, &st)) return nullptr;
        const Point root = d.rootFromSt.transformPoint(st);
        const double x = root.x - d.origin.x, y = root.y - d.origin.y;
        const Mark* found = nullptr;
        for (const Mark& m : d.record->marks)
            if ((!kind || m.kind == *kind) && holds(m, x, y)) found = &m; // the last drawn is on top
        return found;
    }
    // Whether a later thing shows words at the point (a text, or a picture's row of words).
    static bool showsWordsAt(const Drawn& o, const Point& p) {
        return o.kind == Drawn::Kind::Text || (o.kind == Drawn::Kind::Picture && markAt(o, p));
    }
    // Whether a later picture shows the same words in the same place (a close-up's own Back button
    // over the room's, a number's block over the number): one word to a player.
    bool sameWordsInPlace(const Drawn& d, const Mark& mark, const Drawn& o, const Rectangle& box) const {
        if (o.kind != Drawn::Kind::Picture || !o.record || box.isEmpty() || mark.text.empty()) return false;
        if (o.name == d.name) return std::abs(o.bounds.x - d.bounds.x) < 2 && std::abs(o.bounds.y - d.bounds.y) < 2;
        const Placed other = placed(static_cast<size_t>(&o - drawn.data()));
        return std::any_of(o.record->marks.begin(), o.record->marks.end(), [&](const Mark& m) {
            if (m.kind != Mark::Kind::Words || m.text != mark.text) return false;
            const Rectangle b = other.box(m);
            return std::abs(b.x + b.width / 2 - (box.x + box.width / 2)) < 4 && std::abs(b.y + b.height / 2 - (box.y + box.height / 2)) < 4;
        });
    }
    // What a thing drawn over words is, in a fault's words; of a picture, its words there when the
    // words' letters lie under them.
    std::string coverer(const Drawn& by, const std::function<Point(double, double)>& stageOf,
                        const std::vector<std::pair<int, int>>& ink) const {
        if (by.kind == Drawn::Kind::Text) return "the text " + inQuotes(by.text);
        if (by.kind == Drawn::Kind::Fill) return "a filled shape";
        if (by.kind == Drawn::Kind::Flat) return "a flat quad at " + corners(by.bounds);
        if (by.kind == Drawn::Kind::Particles) return "the particles of a particle system at " + corners(by.bounds);
        for (const auto& [x, y] : ink) {
            const Point p = stageOf(x + 0.5, y + 0.5);
            if (const Mark* w = markAt(by, p); w && state.alphaAt(by, p) >= kHides)
                return "the words " + inQuotes(w->text) + " of picture " + by.name;
        }
        return "picture " + (by.name.empty() ? std::string("(unnamed)") : by.name) + " at " + corners(by.bounds);
    }

    // ---- one picture ---------------------------------------------------------------------------------
    struct Placed {
        const Drawn& d;
        size_t index;
        Matrix stageFromRoot;
        Point stageOf(double x, double y) const { return stageFromRoot.transformPoint(Point(d.origin.x + x, d.origin.y + y)); }
        bool shown(const Point& p) const { return onStage(p) && d.spread.holds(p) && (!d.clip || d.clip->contains(p.x, p.y)); }
        // A rectangle of the picture's own pixels, on the stage.
        Rectangle onStageBox(double left, double top, double right, double bottom) const {
            double l = 1e9, t = 1e9, r = -1e9, b = -1e9;
            for (const Point& c : {stageOf(left, top), stageOf(right, top), stageOf(left, bottom), stageOf(right, bottom)})
                l = std::min(l, c.x), r = std::max(r, c.x), t = std::min(t, c.y), b = std::max(b, c.y);
            return Rectangle(l, t, r - l, b - t);
        }
        Rectangle box(const Mark& m) const { return onStageBox(m.box.left, m.box.top, m.box.right, m.box.bottom); }
    };
    Placed placed(size_t i) const {
        Matrix m = drawn[i].stFromRoot;
        m.concat(drawn[i].spread.toStage);
        return {drawn[i], i, m};
    }
    std::string what(const Placed& at, const Mark& mark) const {
        return inQuotes(mark.text) + " of picture " + (at.d.name.empty() ? "(unnamed)" : at.d.name) + " at " + corners(at.box(mark));
    }

    void run(const platform::BitmapData& frame) {
        for (size_t i = 0; i < drawn.size(); ++i) {
            const Drawn& d = drawn[i];
            if (!d.record) continue;
            const Placed at = placed(i);
            Rectangle seen = d.bounds.intersection(Rectangle(0, 0, kStageWidth, kStageHeight));
            if (d.clip) seen = seen.intersection(*d.clip);
            // Under a cover of the whole stage, or wholly off the stage or out of its clip, nothing of it
            // is on the screen.
            if (i < cover || seen.isEmpty()) {
                for (const Mark& m : d.record->marks) {
                    if (m.kind == Mark::Kind::Words) ++state.counts.hiddenWords;
                    if (m.kind == Mark::Kind::Area) ++state.counts.hiddenBoxes;
                }
                continue;
            }
            const bool background = i < foreground;
            for (size_t k = 0; k < d.record->marks.size(); ++k) {
                const Mark& mark = d.record->marks[k];
                if (mark.kind == Mark::Kind::Words) background ? backgroundWords(at, k) : words(at, k);
                else if (background) continue;
                else if (mark.kind == Mark::Kind::Area) areaBox(at, k);
                else blankBox(at, k);
            }
            if (!background) {
                namedPicture(at);
                blankPicture(at);
            }
        }
        if (foreground > cover)
            for (size_t j = foreground; j < drawn.size(); ++j) page(j);
        touchAreas(frame);
    }

    // ---- words -----------------------------------------------------------------------------------------
    // A row of words of a picture, where it lies on the stage, what is drawn over its place, and its
    // letters.
    struct Row {
        const Drawn& d;
        const Mark& mark;
        Rectangle box;
        std::vector<const Drawn*> over;
        const std::vector<std::pair<int, int>>& ink;
    };
    Row rowOf(const Placed& at, size_t k) const {
        const Mark& mark = at.d.record->marks[k];
        const Rectangle box = at.box(mark);
        return {at.d, mark, box, above(at.index, box), state.inkOf(at.d, k)};
    }

    // Words under the dim: none of the letters that show through lies under words drawn above. A
    // letter hidden by the room itself, or by the field of a page or close-up above the dim, does not
    // show; a text has no field, so what lies under it shows between its letters.
    void backgroundWords(const Placed& at, size_t k) {
        const auto [d, mark, box, over, ink] = rowOf(at, k);
        const Drawn* by = nullptr;
        int under = 0;
        for (const auto& [x, y] : ink) {
            const Point p = at.stageOf(x + 0.5, y + 0.5);
            if (!at.shown(p)) continue;
            const Drawn* o = hiding(over, p);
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
            faults.push_back(where + ": the words " + what(at, mark) + " show through under " +
                             (by->kind == Drawn::Kind::Text ? "the text " + inQuotes(by->text) : "the words of picture " + by->name) +
                             " laid over them (" + std::to_string(under) + " letter pixels)");
    }

    // Words on the screen: every letter shown, none under anything drawn later but a picture the words
    // lie beneath on purpose, which may cover them wholly.
    void words(const Placed& at, size_t k) {
        const auto [d, mark, box, over, ink] = rowOf(at, k);
        int cut = 0, seen = 0, hidden = 0, onPurpose = 0;
        const char* cutBy = nullptr;
        const Drawn* by = nullptr;    // the first thing drawn over them
        const Drawn* other = nullptr; // the first of those they do not lie beneath on purpose
        const Mark* byOwn = nullptr;
        for (const auto& [x, y] : ink) {
            const Point p = at.stageOf(x + 0.5, y + 0.5);
            if (!at.shown(p)) {
                if (!cut++) cutBy = !onStage(p) ? "the stage's edge" : !d.spread.holds(p) ? "the part of its picture shown" : "a clip";
                continue;
            }
            ++seen;
            // What hides the letter there, bottom to top; a copy of the same words in the same place on
            // top shows it again.
            const Drawn *lowest = nullptr, *top = nullptr, *unmeant = nullptr;
            bool meant = false;
            for (const Drawn* o : over) {
                if (state.alphaAt(*o, p) < kHides) continue;
                if (!lowest) lowest = o;
                top = o;
                if (beneathOnPurpose(mark, *o)) meant = true;
                else if (!unmeant && !sameWordsInPlace(d, mark, *o, box)) unmeant = o;
            }
            if (top && !sameWordsInPlace(d, mark, *top, box)) {
                ++hidden;
                if (!by) by = lowest;
                if (meant) ++onPurpose;
                else if (!other) other = unmeant ? unmeant : top;
            } else if (const Mark* own = ownAbove(d, k, x, y, false); own && !byOwn) {
                byOwn = own;
            }
        }
        auto fraction = [](int part, int whole) { return " (" + std::to_string(part) + " of " + std::to_string(whole) + " letter pixels)"; };
        if (seen > 0 && hidden == seen && onPurpose == hidden) { // beneath a picture on purpose, while it is shown
            ++state.counts.hiddenWords;
            return;
        }
        ++state.counts.words;
        if (seen == 0) {
            faults.push_back(where + ": the words " + what(at, mark) + " are cut by " + cutBy + ": none of their " +
                             std::to_string(ink.size()) + " letter pixels is shown");
            return;
        }
        auto stageOf = [&](double x, double y) { return at.stageOf(x, y); };
        if (hidden == seen) {
            faults.push_back(where + ": the words " + what(at, mark) + " are wholly covered by " + coverer(*other, stageOf, ink) +
                             fraction(hidden, seen));
            return;
        }
        if (cut > 0)
            faults.push_back(where + ": the words " + what(at, mark) + " are cut by " + cutBy + " (" + std::to_string(cut) + " of " +
                             std::to_string(ink.size()) + " letter pixels are not shown)");
        if (byOwn)
            faults.push_back(where + ": the words " + what(at, mark) + " lie under " +
                             (byOwn->kind == Mark::Kind::Words  ? "its own words " + inQuotes(byOwn->text)
                              : byOwn->kind == Mark::Kind::Area ? "its own area box " + inQuotes(byOwn->text)
                                                                : std::string("its own filled box")));
        if (by) faults.push_back(where + ": the words " + what(at, mark) + " are partly covered by " + coverer(*by, stageOf, ink) + fraction(hidden, seen));
    }

    // ---- named boxes -------------------------------------------------------------------------------------
    // The touch areas a box's words name: those the manifest ties it to, else by the words.
    std::vector<std::string> namedBy(const std::string& words, const std::vector<std::string>& tied) const {
        return tied.empty() ? state.ties.areasNamedBy(*room, words) : tied;
    }
    // What answers the points of a rectangle of picture `at` (its own pixels, `inset` inside it, on a
    // grid of `step`) where they show, by touch area ("" none); `opaqueOnly` counts only the points
    // the picture itself hides (not its clear pixels).
    std::map<std::string, int> answers(const Placed& at, std::optional<size_t> mark, double left, double top, double right,
                                       double bottom, int inset, int step, bool opaqueOnly, int& visible) const {
        const std::vector<const Drawn*> over = above(at.index, at.onStageBox(left, top, right, bottom));
        std::map<std::string, int> found;
        visible = 0;
        for (double y = top + inset; y < bottom - inset; y += step)
            for (double x = left + inset; x < right - inset; x += step) {
                const Point p = at.stageOf(x + 0.5, y + 0.5);
                if (!at.shown(p) || hiding(over, p)) continue;
                if (mark && ownAbove(at.d, *mark, static_cast<int>(x), static_cast<int>(y), true)) continue;
                if (opaqueOnly && state.alphaAt(at.d, p) < kHides) continue;
                ++visible;
                ++found[shapes->answering(p.x, p.y)];
            }
        return found;
    }
    // Whether the area's name rows lie beneath a picture on purpose.
    static bool liesBeneath(const Placed& at, size_t area) {
        const std::vector<Mark>& marks = at.d.record->marks;
        for (size_t k = area + 1; k < marks.size() && marks[k].kind == Mark::Kind::Words && marks[k].part == Mark::Part::Area; ++k)
            if (!marks[k].beneath.empty()) return true;
        return false;
    }
    bool cellOfABoard(const std::string& area) const {
        const size_t digits = area.find_last_not_of("0123456789") + 1;
        if (digits == area.size()) return false;
        const std::string prefix = area.substr(0, digits);
        const std::vector<std::string> names = room->hotspots().names();
        return std::count_if(names.begin(), names.end(), [&](const std::string& n) {
                   return n.size() > prefix.size() && n.starts_with(prefix) &&
                          n.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
               }) >= 2;
    }
    static std::string mostOf(const std::map<std::string, int>& found, bool nothingCounts, int& most) {
        std::string named;
        most = 0;
        for (const auto& [area, n] : found)
            if ((nothingCounts || !area.empty()) && n > most) named = area, most = n;
        return named;
    }

    // An area's box in the room: where it shows, a touch reaches the one area it names, and its words
    // are that area's.
    void areaBox(const Placed& at, size_t k) {
        const Mark& mark = at.d.record->marks[k];
        if (!room || !at.d.inRoom) return;
        int visible = 0;
        const std::map<std::string, int> found = answers(at, k, mark.box.left, mark.box.top, mark.box.right, mark.box.bottom, 3, 3, false, visible);
        if (visible == 0) {
            ++state.counts.hiddenBoxes;
            return;
        }
        ++state.counts.boxes;
        int most = 0;
        const std::string named = mostOf(found, false, most);
        const std::string box = "the area box " + what(at, mark);
        if (named.empty()) {
            faults.push_back(where + ": " + box + " answers no touch area");
            return;
        }
        // What lies beneath a picture that goes away names what is left at that picture's place, not a
        // touch area; unless the manifest ties it to one.
        const bool left = mark.answers.empty() && liesBeneath(at, k);
        const std::vector<std::string> tied = left ? std::vector<std::string>{named} : namedBy(mark.text, mark.answers);
        // A cell of a board (hotspots named alike but for their number) shows the words of its state.
        if (tied.empty() && most == visible && cellOfABoard(named)) return;
        if (tied.empty()) {
            faults.push_back(where + ": " + box + " names none of the room's touch areas (no area's name, nor what a touch there says, holds its words; its points answer \"" +
                             named + "\"): name it as the room names the area, or tie it to the area (\"answers\" in the manifest)");
            return;
        }
        if (std::find(tied.begin(), tied.end(), named) == tied.end()) {
            faults.push_back(where + ": " + box + " answers \"" + named + "\" (" + std::to_string(most) + " of " + std::to_string(visible) +
                             " points shown), not the touch area its words name (" + listed(tied) + ")");
            return;
        }
        if (most == visible) return;
        std::string elsewhere;
        for (const auto& [area, n] : found) {
            if (area == named) continue;
            elsewhere += (elsewhere.empty() ? "" : ", ") + std::to_string(n) + (area.empty() ? " nothing" : " \"" + area + "\"");
        }
        faults.push_back(where + ": " + box + " reaches out of the touch area \"" + named + "\": of " + std::to_string(visible) +
                         " points shown, " + elsewhere + " answer");
    }

    // A picture of the room whose label names a touch area (a thing drawn with its name): a touch on
    // it reaches that area, or nothing (beyond the outline of a shape the picture's box only frames),
    // but another area at a tenth of its points at most.
    void namedPicture(const Placed& at) {
        const RecordedPicture& picture = *at.d.record;
        if (!room || !at.d.inRoom || picture.stage || picture.overlay) return;
        const std::string label = labelOf(picture);
        if (label.empty() && picture.answers.empty()) return;
        const std::vector<std::string> tied = namedBy(label, picture.answers);
        if (tied.empty()) return; // a thing shown, no touch area of its own
        int visible = 0;
        const std::map<std::string, int> found = answers(at, std::nullopt, 0, 0, picture.size.width, picture.size.height, 3, 4, true, visible);
        auto isTied = [&](const std::string& area) { return std::find(tied.begin(), tied.end(), area) != tied.end(); };
        int reached = 0, other = 0;
        for (const auto& [area, n] : found) {
            if (isTied(area)) reached += n;
            else if (!area.empty()) other += n;
        }
        // Words that name an area elsewhere (a door across the room) name no area of this picture's.
        if (reached == 0) return;
        ++state.counts.pictures;
        if (other <= visible / 10) return;
        std::string elsewhere;
        for (const auto& [area, n] : found)
            if (!isTied(area))
                elsewhere += (elsewhere.empty() ? "" : ", ") + std::to_string(n) + (area.empty() ? " nothing" : " \"" + area + "\"");
        faults.push_back(where + ": the picture " + picture.name + " " + inQuotes(label) + " at " + corners(at.d.bounds) +
                         " reaches out of the touch area its words name (" + listed(tied) + "): of " + std::to_string(visible) +
                         " points shown, " + elsewhere + " answer");
    }

    // ---- blank boxes ---------------------------------------------------------------------------------------
    // Whether words drawn later lie on the rectangle (a stage rectangle): a text or a row of a label
    // with its middle on it, or an area box wholly on it (its name is the rectangle's then); of `at`
    // itself, those drawn after `mark`.
    bool wordsOn(const Placed& at, std::optional<size_t> mark, const Rectangle& box) const {
        auto carries = [&](const Placed& on, const Mark& m) {
            if (m.kind == Mark::Kind::Box || (m.kind == Mark::Kind::Words && m.part == Mark::Part::Area)) return false;
            const Rectangle b = on.box(m);
            if (m.kind == Mark::Kind::Area) return b.left() >= box.left() - 1 && b.top() >= box.top() - 1 && b.right() <= box.right() + 1 &&
                                                   b.bottom() <= box.bottom() + 1;
            return box.contains(b.x + b.width / 2, b.y + b.height / 2);
        };
        if (mark)
            for (size_t k = *mark + 1; k < at.d.record->marks.size(); ++k)
                if (carries(at, at.d.record->marks[k])) return true;
        for (size_t j = at.index + 1; j < drawn.size(); ++j) {
            const Drawn& o = drawn[j];
            if (!o.bounds.intersects(box)) continue;
            if (o.kind == Drawn::Kind::Text && box.contains(o.bounds.x + o.bounds.width / 2, o.bounds.y + o.bounds.height / 2)) return true;
            if (o.kind != Drawn::Kind::Picture || !o.record) continue;
            const Placed other = placed(j);
            for (const Mark& m : o.record->marks)
                if (carries(other, m)) return true;
        }
        return false;
    }
    // Whether the rectangle (a stage rectangle) lies, by its middle, on a named thing drawn before
    // picture `index` (or on its own area boxes before `mark`): an area box, or a picture that is not
    // the whole stage whose label says what it is.
    bool partOfANamedThing(size_t index, std::optional<size_t> mark, const Rectangle& box) const {
        const double x = box.x + box.width / 2, y = box.y + box.height / 2;
        for (size_t j = cover; j <= index; ++j) {
            const Drawn& o = drawn[j];
            if (o.kind != Drawn::Kind::Picture || !o.record || !o.bounds.contains(x, y)) continue;
            if (j < index && !o.record->stage && !labelOf(*o.record).empty()) return true;
            const Placed on = placed(j);
            const size_t end = j == index ? mark.value_or(0) : o.record->marks.size();
            for (size_t k = 0; k < end; ++k)
                if (o.record->marks[k].kind == Mark::Kind::Area && on.box(o.record->marks[k]).contains(x, y)) return true;
        }
        return false;
    }
    // Whether any point of the rectangle (the picture's own pixels) shows on the screen, on a grid of
    // `step`, where the picture itself draws.
    bool showsAny(const Placed& at, double left, double top, double right, double bottom, int step) const {
        const std::vector<const Drawn*> over = above(at.index, at.onStageBox(left, top, right, bottom));
        for (double y = top + 1; y < bottom - 1; y += step)
            for (double x = left + 1; x < right - 1; x += step) {
                const Point p = at.stageOf(x + 0.5, y + 0.5);
                if (at.shown(p) && state.alphaAt(at.d, p) >= kHides && !hiding(over, p)) return true;
            }
        return false;
    }

    // A filled box carries words, or is part of a thing whose label says what it is (its picture,
    // an area box it lies on). A bar thinner than letters (a wire, a gate's bar) is a line.
    void blankBox(const Placed& at, size_t k) {
        const RecordedPicture& picture = *at.d.record;
        if (room && !at.d.inRoom) return;
        if (!picture.stage && !labelOf(picture).empty()) return;
        const Mark& mark = picture.marks[k];
        if (std::min(mark.box.right - mark.box.left, mark.box.bottom - mark.box.top) < kThinnest) return;
        if (wordsOn(at, k, at.box(mark)) || partOfANamedThing(at.index, k, at.box(mark))) return;
        if (!showsAny(at, mark.box.left, mark.box.top, mark.box.right, mark.box.bottom, 4)) return;
        faults.push_back(where + ": a blank box of picture " + picture.name + " at " + corners(at.box(mark)) +
                         ": it carries no words, and its picture's label does not say what it is");
    }
    // A picture of the room shows words, or words drawn over it, or line drawings that say what it is
    // (an overlay is a frame round what lies beneath), or is part of a named thing it lies on.
    void blankPicture(const Placed& at) {
        const RecordedPicture& picture = *at.d.record;
        if (!room || !at.d.inRoom || picture.stage || picture.overlay || picture.drawing || showsWords(picture)) return;
        if (wordsOn(at, std::nullopt, at.d.bounds) || partOfANamedThing(at.index, std::nullopt, at.d.bounds)) return;
        if (!showsAny(at, 0, 0, picture.size.width, picture.size.height, 3)) return;
        faults.push_back(where + ": the picture " + picture.name + " at " + corners(at.d.bounds) +
                         " is a blank box: it shows no words and none lie on it");
    }

    // ---- pages ---------------------------------------------------------------------------------------------
    // A page over the dim (a text, or a picture's words) lies on a page of its own: within its words no
    // word or drawn thing of the screen beneath shows.
    void page(size_t j) {
        const Drawn& pageThing = drawn[j];
        // A page still fading in is read once it has come: until it hides what lies beneath it, the
        // screen shows through it by design.
        if (pageThing.alpha < kHides) return;
        Rectangle region;
        std::string words;
        if (pageThing.kind == Drawn::Kind::Text) {
            region = pageThing.bounds;
            words = pageThing.text;
        } else if (pageThing.kind == Drawn::Kind::Picture && pageThing.record && showsWords(*pageThing.record)) {
            const Placed at = placed(j);
            bool first = true;
            for (const Mark& m : pageThing.record->marks) {
                if (m.kind != Mark::Kind::Words) continue;
                region = first ? at.box(m) : region.unionWith(at.box(m));
                if (first) words = m.text;
                first = false;
            }
        } else {
            return;
        }
        region = region.intersection(Rectangle(0, 0, kStageWidth, kStageHeight));
        if (region.isEmpty()) return;
        ++state.counts.pages;
        std::vector<const Drawn*> fields, beneath;
        for (size_t i = foreground; i < drawn.size(); ++i)
            if (drawn[i].kind != Drawn::Kind::Text && drawn[i].bounds.intersects(region)) fields.push_back(&drawn[i]);
        for (size_t i = foreground; i-- > cover;)
            if (drawn[i].bounds.intersects(region) || drawn[i].bounds.containsRect(region)) beneath.push_back(&drawn[i]);
        constexpr int step = 3;
        int showing = 0;
        std::string first;
        for (double y = region.top() + 1; y < region.bottom(); y += step)
            for (double x = region.left() + 1; x < region.right(); x += step) {
                const Point p(x, y);
                if (hiding(fields, p)) continue;
                const Drawn* under = hiding(beneath, p);
                if (!under) continue;
                std::string thing;
                if (under->kind == Drawn::Kind::Picture && under->record) {
                    if (const Mark* m = markAt(*under, p, std::nullopt))
                        thing = m->kind == Mark::Kind::Words  ? "the words " + inQuotes(m->text) + " of picture " + under->name
                                : m->kind == Mark::Kind::Area ? "the area box " + inQuotes(m->text) + " of picture " + under->name
                                                              : "a box of picture " + under->name;
                    else if (!under->record->stage)
                        thing = "picture " + under->name;
                } else if (!under->coversStage()) {
                    thing = under->kind == Drawn::Kind::Text    ? "the text " + inQuotes(under->text)
                            : under->kind == Drawn::Kind::Fill  ? std::string("a filled shape")
                            : under->kind == Drawn::Kind::Flat  ? "a flat quad at " + corners(under->bounds)
                                                                : "picture " + (under->name.empty() ? std::string("(unnamed)") : under->name);
                }
                if (thing.empty()) continue;
                if (!showing++) first = thing;
            }
        if (showing)
            faults.push_back(where + ": the page's words " + inQuotes(words) + (pageThing.kind == Drawn::Kind::Text ? "" : " of picture " + pageThing.name) +
                             " at " + corners(region) + " lie over the screen beneath, not on a page of their own: " + first +
                             " shows within them (" + std::to_string(showing) + " points)");
    }

    // ---- touch areas -------------------------------------------------------------------------------------
    // Each touch area a touch can reach shows its thing at its deepest point.
    void touchAreas(const platform::BitmapData& frame) {
        if (!room || !room->stage()) return;
        const uint32_t field = plainField(frame);
        for (const std::string& area : reachable) {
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
            auto reaches = [&](double x, double y) { return within(const_cast<Stage&>(stage).hitTest(Point(x, y), true).get(), room); };
            if (middle && !reaches(middle->x, middle->y)) middle = middleOf(*shapes, area, shape->getBounds(&stage), reaches);
            if (!middle) { // off the stage, or out of a touch's reach
                ++state.counts.hiddenAreas;
                continue;
            }
            ++state.counts.areas;
            const Look look = lookAround(frame, *shapes, area, middle->x, middle->y, std::clamp(middle->depth, 2, 12), field);
            if (look.showsSomething()) continue;
            std::ostringstream line;
            line << where << ": the touch area \"" << area << "\" shows only the room's plain field at its middle (" << middle->x << ", "
                 << middle->y << "), bounds (" << middle->left << ", " << middle->top << ")-(" << middle->right << ", " << middle->bottom
                 << ")";
            faults.push_back(line.str());
        }
    }
};

std::vector<std::string> ScreenChecks::check(const Stage& stage, const platform::BitmapData& frame, const Room* room) const {
    ++mState->counts.screens;
    State::Screen screen(*mState, stage, room);
    screen.run(frame);
    return std::move(screen.faults);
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
