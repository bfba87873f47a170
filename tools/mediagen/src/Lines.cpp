#include "Lines.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "Contrast.h"
#include "Palette.h"

namespace vantrel::mediagen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFaint = 0.35;

// The words of a value: separated by spaces or commas.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == ',' || c == '\t') {
            if (!word.empty()) out.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) out.push_back(std::move(word));
    return out;
}

bool number(const std::string& word, double& out) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size() && std::isfinite(out);
}

bool numbers(const std::string& text, const char* what, std::vector<double>& out, std::string& error) {
    for (const auto& word : words(text)) {
        double n = 0;
        if (!number(word, n)) { error = std::string(what) + ", not \"" + word + "\""; return false; }
        out.push_back(n);
    }
    if (out.empty()) { error = std::string(what) + "; none given"; return false; }
    return true;
}

// The corners [left, top, right, bottom] of a box or an area, left < right and top < bottom.
bool corners(const std::string& text, const std::string& what, std::vector<double>& out, std::string& error) {
    if (!numbers(text, (what + " takes its corners [left, top, right, bottom] in pixels").c_str(), out, error)) return false;
    if (out.size() != 4 || out[0] >= out[2] || out[1] >= out[3]) {
        error = what + " is [left, top, right, bottom] with left < right and top < bottom";
        return false;
    }
    return true;
}

bool wholeNumber(const std::string& word, int& out) {
    double n = 0;
    if (!number(word, n) || n != std::floor(n) || std::fabs(n) > 1e6) return false;
    out = static_cast<int>(n);
    return true;
}

// The point at `distance` from the centre in the direction `degrees` clockwise from up.
std::array<double, 2> along(double cx, double cy, double degrees, double distance) {
    const double a = degrees * kPi / 180.0;
    return {cx + distance * std::sin(a), cy - distance * std::cos(a)};
}

// How much of each pixel a shape covers (0..1), with anti-aliased rims; overlapping parts of one
// shape cover a pixel once.
class Coverage {
public:
    Coverage(int width, int height) : mWidth(width), mHeight(height), mCover(static_cast<size_t>(width) * height, 0.0f) {}

    void segment(double x0, double y0, double x1, double y1, double halfWidth) {
        const double dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
        cover(std::min(x0, x1) - halfWidth, std::min(y0, y1) - halfWidth, std::max(x0, x1) + halfWidth,
              std::max(y0, y1) + halfWidth, halfWidth, [&](double px, double py) {
                  double t = length2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / length2 : 0;
                  t = std::clamp(t, 0.0, 1.0);
                  return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
              });
    }

    void circle(double cx, double cy, double radius, double halfWidth) {
        const double reach = radius + halfWidth;
        cover(cx - reach, cy - reach, cx + reach, cy + reach, halfWidth,
              [&](double px, double py) { return std::fabs(std::hypot(px - cx, py - cy) - radius); });
    }

    void disc(double cx, double cy, double radius) {
        cover(cx - radius, cy - radius, cx + radius, cy + radius, radius,
              [&](double px, double py) { return std::hypot(px - cx, py - cy); });
    }

    // A filled rectangle between two corners, `grow` pixels larger on each side.
    void rect(double left, double top, double right, double bottom, double grow) {
        cover(left - grow, top - grow, right + grow, bottom + grow, 0.5, [&](double px, double py) {
            // Outside the grown box: how far; inside: covered.
            const double dx = std::max({left - grow - px, px - right - grow, 0.0});
            const double dy = std::max({top - grow - py, py - bottom - grow, 0.0});
            return std::hypot(dx, dy);
        });
    }

    // The letters of a text centred on (cx, cy), `grow` pixels bolder on each side.
    void text(TextPainter& painter, const std::string& words, int px, double cx, double cy, double grow) {
        const int width = painter.measure(words, px), ascender = painter.ascender(px);
        // Digits and capitals stand about 0.72 of the size above the baseline: centre them.
        const int left = static_cast<int>(std::lround(cx - width / 2.0));
        const int baseline = static_cast<int>(std::lround(cy + px * 0.36));
        // The letters are drawn into a picture of their own size (with room for glyphs reaching past
        // their advance), whose corner lies at (x0, y0).
        const int reach = static_cast<int>(std::ceil(grow)), pad = reach + 2;
        Image letters(width + 2 * pad, painter.lineHeight(px) + 2 * pad);
        painter.draw(letters, words, px, pad, pad + ascender, Rgba{255, 255, 255, 255});
        const int x0 = left - pad, y0 = baseline - ascender - pad;
        for (int y = 0; y < letters.height(); ++y)
            for (int x = 0; x < letters.width(); ++x) {
                const int a = letters.at(x, y).a;
                if (a == 0) continue;
                for (int dy = -reach; dy <= reach; ++dy)
                    for (int dx = -reach; dx <= reach; ++dx) {
                        const int toX = x0 + x + dx, toY = y0 + y + dy;
                        if (dx * dx + dy * dy > grow * grow + 0.5 || toX < 0 || toY < 0 || toX >= mWidth || toY >= mHeight)
                            continue;
                        float& cell = mCover[static_cast<size_t>(toY) * mWidth + toX];
                        cell = std::max(cell, a / 255.0f);
                        mLeft = std::min(mLeft, toX), mRight = std::max(mRight, toX);
                        mTop = std::min(mTop, toY), mBottom = std::max(mBottom, toY);
                    }
            }
    }

    // Uncovers what was covered, for the next shape.
    void clear() {
        for (int y = mTop; y <= mBottom; ++y)
            std::fill_n(mCover.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * mWidth + mLeft), mRight - mLeft + 1, 0.0f);
        mLeft = mTop = 1 << 30;
        mRight = mBottom = -1;
    }

    // Paints `colour` over the image where covered ("over" in straight alpha).
    void paint(Image& image, Rgba colour, double strength) const {
        for (int y = mTop; y <= mBottom; ++y)
            for (int x = mLeft; x <= mRight; ++x) {
                const double a = mCover[static_cast<size_t>(y) * mWidth + x] * strength;
                if (a <= 0) continue;
                const Rgba under = image.at(x, y);
                const double below = under.a / 255.0 * (1 - a), alpha = a + below;
                auto mix = [&](uint8_t top, uint8_t bottom) {
                    return static_cast<uint8_t>(std::lround((top * a + bottom * below) / alpha));
                };
                image.set(x, y, Rgba{mix(colour.r, under.r), mix(colour.g, under.g), mix(colour.b, under.b),
                                     static_cast<uint8_t>(std::lround(alpha * 255))});
            }
    }

private:
    // Covers the pixels of the box whose centres lie within `halfWidth` of the shape, by `distance`.
    template <typename Distance>
    void cover(double left, double top, double right, double bottom, double halfWidth, Distance distance) {
        const int x0 = std::max(0, static_cast<int>(std::floor(left - 1))), y0 = std::max(0, static_cast<int>(std::floor(top - 1)));
        const int x1 = std::min(mWidth - 1, static_cast<int>(std::ceil(right + 1)));
        const int y1 = std::min(mHeight - 1, static_cast<int>(std::ceil(bottom + 1)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const double c = std::clamp(halfWidth - distance(x + 0.5, y + 0.5) + 0.5, 0.0, 1.0);
                if (c <= 0) continue;
                float& cell = mCover[static_cast<size_t>(y) * mWidth + x];
                cell = std::max(cell, static_cast<float>(c));
                mLeft = std::min(mLeft, x), mRight = std::max(mRight, x);
                mTop = std::min(mTop, y), mBottom = std::max(mBottom, y);
            }
    }

    int mWidth, mHeight;
    std::vector<float> mCover;
    int mLeft = 1 << 30, mTop = 1 << 30, mRight = -1, mBottom = -1;
};

// Adds the shape's lines, `grow` pixels wider on each side (for a rim), to the coverage.
void outline(const ResolvedShape& s, Size size, double grow, Coverage& c, TextPainter& painter) {
    const double half = s.width / 2 + grow;
    switch (s.kind) {
    case LineShape::Kind::Text:
        c.text(painter, s.text, static_cast<int>(std::lround(s.size)), s.cx, s.cy, grow);
        break;
    case LineShape::Kind::Arms: {
        const double w = size.width, h = size.height;
        const std::array<std::array<double, 2>, 4> ends{{{w / 2, 0}, {w, h / 2}, {w / 2, h}, {0, h / 2}}};
        for (size_t i = 0; i < 4; ++i)
            if (s.sides[i]) c.segment(w / 2, h / 2, ends[i][0], ends[i][1], half);
        c.disc(w / 2, h / 2, s.width * 0.8 + grow);
        break;
    }
    case LineShape::Kind::Marks:
        for (double angle : s.values) {
            auto a = along(s.cx, s.cy, angle, s.from), b = along(s.cx, s.cy, angle + s.twist, s.to);
            c.segment(a[0], a[1], b[0], b[1], half);
        }
        break;
    case LineShape::Kind::Ring:
        for (double r : s.values) c.circle(s.cx, s.cy, r, half);
        break;
    case LineShape::Kind::Box:
        c.rect(s.values[0], s.values[1], s.values[2], s.values[3], grow);
        break;
    case LineShape::Kind::Area: // drawn by drawArea
        break;
    case LineShape::Kind::Hexagon: {
        // The outline is thinner than the lines from the centre, which are what the piece shows.
        const double rim = std::max(0.5, s.width / 4) + grow;
        for (int k = 0; k < 6; ++k) {
            auto a = along(s.cx, s.cy, 30.0 + 60.0 * k, s.radius), b = along(s.cx, s.cy, 90.0 + 60.0 * k, s.radius);
            c.segment(a[0], a[1], b[0], b[1], rim);
        }
        const double apothem = s.radius * std::sqrt(3.0) / 2;
        for (int k = 0; k < 6; ++k) {
            if (!s.edges[static_cast<size_t>(k)]) continue;
            auto end = along(s.cx, s.cy, 60.0 * k, apothem);
            c.segment(s.cx, s.cy, end[0], end[1], half);
        }
        break;
    }
    }
}

} // namespace

bool resolveShape(const LineShape& shape, Size size, ResolvedShape& out, std::string& error) {
    out = ResolvedShape{};
    out.kind = shape.kind;
    out.faint = shape.faint;
    out.beneath = shape.beneath;
    out.answers = shape.answers;
    out.cx = shape.centre ? (*shape.centre)[0] : size.width / 2.0;
    out.cy = shape.centre ? (*shape.centre)[1] : size.height / 2.0;
    // Room from the centre to the nearest side of the picture.
    const double reachX = std::min(out.cx, size.width - out.cx), reachY = std::min(out.cy, size.height - out.cy);
    const double reach = std::max(1.0, std::min(reachX, reachY));
    auto lineWidth = [&](double extent) { return shape.width.value_or(std::clamp(extent / 12, 2.0, 8.0)); };
    if (!shape.colour.empty()) {
        auto colour = namedColour(shape.colour);
        if (!colour) { error = "colour \"" + shape.colour + "\" is not one of the palette's: " + paletteWords(); return false; }
        out.named = true;
        out.colour = *colour;
    }
    switch (shape.kind) {
    case LineShape::Kind::Arms: {
        const std::string sides = "TRBL";
        bool any = false;
        for (char c : shape.value) {
            if (c == ' ' || c == ',') continue;
            auto at = sides.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
            if (at == std::string::npos) { error = std::string("arms reach the sides T, R, B and L, not '") + c + "'"; return false; }
            out.sides[at] = any = true;
        }
        if (!any) { error = "arms name at least one side (T, R, B, L)"; return false; }
        out.width = shape.width.value_or(std::max(2.0, std::min(size.width, size.height) / 6.0));
        break;
    }
    case LineShape::Kind::Marks:
        if (!numbers(shape.value, "marks take angles in degrees", out.values, error)) return false;
        out.from = shape.from.value_or(0);
        out.to = shape.to.value_or(reach);
        out.twist = shape.twist.value_or(0);
        if (out.from >= out.to) {
            error = "marks start " + std::to_string(std::lround(out.from)) + " pixels from the centre, not before they end (" +
                    std::to_string(std::lround(out.to)) + ")";
            return false;
        }
        out.width = lineWidth(out.to);
        break;
    case LineShape::Kind::Ring:
        if (!numbers(shape.value, "a ring takes radii in pixels", out.values, error)) return false;
        for (double r : out.values)
            if (r <= 0) { error = "a ring's radius must be more than 0"; return false; }
        out.width = lineWidth(*std::max_element(out.values.begin(), out.values.end()) / 2);
        break;
    case LineShape::Kind::Box:
        if (!corners(shape.value, "a box", out.values, error)) return false;
        break;
    case LineShape::Kind::Hexagon: {
        std::vector<std::string> list = words(shape.value);
        std::array<bool, 6> edges{};
        const bool flags = !list.empty() && std::all_of(list.begin(), list.end(), [](const std::string& w) { return w == "true" || w == "false"; });
        if (flags) {
            if (list.size() != 6) { error = "a hexagon's edges are six true/false values, not " + std::to_string(list.size()); return false; }
            for (size_t k = 0; k < 6; ++k) edges[k] = list[k] == "true";
        } else {
            for (const auto& word : list) {
                int edge = -1;
                if (!wholeNumber(word, edge) || edge < 0 || edge > 5) {
                    error = "a hexagon's edges are numbers 0 to 5 (clockwise from the top) or six true/false values, not \"" + word + "\"";
                    return false;
                }
                edges[static_cast<size_t>(edge)] = true;
            }
        }
        int turn = 0;
        std::vector<std::string> turnWords = words(shape.turn);
        if (!shape.turn.empty() && (turnWords.size() != 1 || !wholeNumber(turnWords[0], turn))) {
            error = "a hexagon's turn is a whole number of 60-degree steps, not \"" + shape.turn + "\"";
            return false;
        }
        for (int k = 0; k < 6; ++k) out.edges[static_cast<size_t>(((k + turn) % 6 + 6) % 6)] = edges[static_cast<size_t>(k)];
        const double fits = std::max(1.0, std::min(reachX, reachY * 2 / std::sqrt(3.0)));
        out.width = lineWidth(shape.radius.value_or(fits));
        out.radius = shape.radius.value_or(std::max(1.0, fits - out.width / 4 - 1));
        break;
    }
    case LineShape::Kind::Area: {
        if (!corners(shape.value, "an area", out.values, error)) return false;
        const auto& v = out.values;
        if (v[0] < 0 || v[1] < 0 || v[2] > size.width || v[3] > size.height) {
            error = "an area reaches past the " + std::to_string(size.width) + "x" + std::to_string(size.height) + " picture";
            return false;
        }
        out.text = shape.name;
        out.size = shape.size.value_or(16);
        out.width = 2;
        break;
    }
    case LineShape::Kind::Text:
        if (shape.value.empty()) { error = "a text has at least one character"; return false; }
        out.text = shape.value;
        out.size = shape.size.value_or(16);
        if (out.size < 6 || out.size > 400) { error = "a text's \"size\" is from 6 to 400 pixels"; return false; }
        break;
    }
    return true;
}

namespace {

// The field of a touch area's box, where the room's real picture would show the thing: a pale
// card that stands out on any room, with dark words.
constexpr Rgba kAreaField{238, 232, 214, 255};
constexpr Rgba kAreaEdge{40, 36, 30, 255};

// The colour of what lies at (x, y) before shape `before` is drawn: the picture's field, or the box,
// area or band drawn there last (a faint one shows the colour beneath through it). A band is a ring
// at least as wide as the letters are high (`letters`): a disc or a rim the words stand on, where a
// thinner ring is a line beside them.
Rgba groundAt(const std::vector<ResolvedShape>& shapes, size_t before, double x, double y, double letters, Rgba field,
              Rgba ink, std::string* what = nullptr) {
    Rgba ground = field;
    if (what) *what = "the picture's field";
    for (size_t k = 0; k < before; ++k) {
        const ResolvedShape& s = shapes[k];
        const auto& v = s.values;
        const char* kind = nullptr;
        if (s.kind == LineShape::Kind::Area || s.kind == LineShape::Kind::Box) {
            if (x < v[0] || x >= v[2] || y < v[1] || y >= v[3]) continue;
            kind = s.kind == LineShape::Kind::Box ? "box" : "area";
        } else if (s.kind == LineShape::Kind::Ring && s.width >= letters) {
            const double distance = std::hypot(x - s.cx, y - s.cy);
            if (std::none_of(v.begin(), v.end(), [&](double r) { return std::fabs(distance - r) <= s.width / 2; })) continue;
            kind = "ring";
        } else {
            continue;
        }
        if (s.kind == LineShape::Kind::Area) {
            ground = s.named ? s.colour : kAreaField;
            if (what) *what = "the area \"" + s.text + "\"";
            continue;
        }
        const Rgba colour = s.named ? s.colour : ink;
        const double a = s.faint ? kFaint : 1.0;
        auto mix = [&](uint8_t top, uint8_t under) { return static_cast<uint8_t>(std::lround(top * a + under * (1 - a))); };
        ground = Rgba{mix(colour.r, ground.r), mix(colour.g, ground.g), mix(colour.b, ground.b), 255};
        if (what) *what = std::string(s.faint ? "a faint " : "a ") + kind;
    }
    return ground;
}

// What is wrong with a text's contrast on an opaque picture: each part of its place is judged against
// what lies there, and a faint text by the colour it shows there. "" when it can be read everywhere.
std::string textOnGround(const std::vector<ResolvedShape>& shapes, size_t index, Rgba colour, Rgba field, Rgba ink,
                         double left, double top, double right, double bottom) {
    std::string worst;
    double lowest = kLeastContrast;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 5; ++column) {
            const double x = left + (right - left) * (column + 0.5) / 5, y = top + (bottom - top) * (row + 0.5) / 3;
            std::string what;
            const Rgba ground = groundAt(shapes, index, x, y, shapes[index].size, field, ink, &what);
            Rgba shown = colour;
            if (shapes[index].faint) {
                auto mix = [&](uint8_t letter, uint8_t under) {
                    return static_cast<uint8_t>(std::lround(letter * kFaint + under * (1 - kFaint)));
                };
                shown = Rgba{mix(colour.r, ground.r), mix(colour.g, ground.g), mix(colour.b, ground.b), 255};
                what += " (the text drawn faint over it)";
            }
            const double ratio = contrastRatio(shown, ground);
            if (ratio >= lowest) continue;
            lowest = ratio;
            worst = unreadable(shapes[index].text, shown, ground, what);
        }
    return worst;
}

// An area: a box with a dark edge and its name inside, as large as fits between `size` and the
// smallest letters. Returns what does not fit ("" when the name fits), or cannot be read.
std::string drawArea(Image& image, const ResolvedShape& s, TextPainter& painter, std::vector<WordsAt>* drawn) {
    const int left = static_cast<int>(std::lround(s.values[0])), top = static_cast<int>(std::lround(s.values[1]));
    const int right = static_cast<int>(std::lround(s.values[2])), bottom = static_cast<int>(std::lround(s.values[3]));
    const Rgba field = s.named ? s.colour : kAreaField;
    const int w = right - left, h = bottom - top;
    const int edge = std::min(w, h) >= 12 ? 2 : 1;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const bool rim = x < left + edge || x >= right - edge || y < top + edge || y >= bottom - edge;
            const Rgba c = rim ? kAreaEdge : field;
            const Rgba under = image.at(x, y);
            const double a = c.a / 255.0, below = under.a / 255.0 * (1 - a), alpha = a + below;
            auto mix = [&](uint8_t from, uint8_t to) { return static_cast<uint8_t>(std::lround((from * a + to * below) / alpha)); };
            image.set(x, y, Rgba{mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b), static_cast<uint8_t>(std::lround(alpha * 255))});
        }
    if (drawn) drawn->push_back({{left, top, right, bottom}, s.text, WordsAt::Kind::Area, WordsAt::Part::Area, {}, s.answers});
    const int room = w - 2 * edge - 4, tall = h - 2 * edge - 2;
    const Rgba ink = inkOn(field);
    if (std::string problem = unreadable(s.text, ink, field, "its box"); !problem.empty()) return "the area's name " + problem;
    for (int px = static_cast<int>(std::lround(s.size)); px >= kSmallestLetters; --px) {
        std::vector<std::string> rows;
        if (!wrapWords(s.text, px, room, painter, rows)) continue;
        const int lh = painter.lineHeight(px), total = lh * static_cast<int>(rows.size());
        if (total > tall) continue;
        int y = top + (h - total) / 2;
        for (const auto& row : rows) {
            const int width = painter.measure(row, px), x = left + (w - width) / 2;
            painter.draw(image, row, px, x, y + painter.ascender(px), ink);
            if (drawn) drawn->push_back({{x, y, x + width, y + lh}, row, WordsAt::Kind::Words, WordsAt::Part::Area, s.beneath, {}});
            y += lh;
        }
        return {};
    }
    return "the area \"" + s.text + "\" does not fit its " + std::to_string(w) + "x" + std::to_string(h) + " box, even at " +
           std::to_string(kSmallestLetters) + " px";
}

} // namespace

std::vector<std::string> drawShapes(Image& image, const std::vector<ResolvedShape>& shapes, Rgba field, bool overlay,
                                    TextPainter& painter, std::vector<WordsAt>* drawn) {
    const Size size{image.width(), image.height()};
    const Rgba ink = overlay ? kLightInk : inkOn(field);
    Coverage cover(size.width, size.height);
    std::vector<std::string> misfits;
    for (size_t index = 0; index < shapes.size(); ++index) {
        const ResolvedShape& s = shapes[index];
        if (s.kind == LineShape::Kind::Area) {
            if (std::string misfit = drawArea(image, s, painter, drawn); !misfit.empty()) misfits.push_back(std::move(misfit));
            continue;
        }
        // A text without a colour of its own takes the ink that stands out on what lies under its
        // middle; other shapes, the one that stands out on the field.
        const bool text = s.kind == LineShape::Kind::Text;
        const Rgba colour = s.named ? s.colour : overlay || !text ? ink : inkOn(groundAt(shapes, index, s.cx, s.cy, s.size, field, ink));
        if (text) {
            // The words must lie inside the picture, as they are centred on their point.
            const int px = static_cast<int>(std::lround(s.size)), width = painter.measure(s.text, px);
            const double left = s.cx - width / 2.0, right = s.cx + width / 2.0;
            const double top = s.cy - px * 0.5, bottom = s.cy + px * 0.5;
            if (drawn)
                drawn->push_back({{static_cast<int>(left), static_cast<int>(top), static_cast<int>(std::ceil(right)),
                                   static_cast<int>(std::ceil(bottom))}, s.text, WordsAt::Kind::Words, WordsAt::Part::Text,
                                  s.beneath, {}});
            if (left < 0 || top < 0 || right > size.width || bottom > size.height)
                misfits.push_back("the text \"" + s.text + "\" (" + std::to_string(width) + " pixels wide at " + std::to_string(px) +
                                  " px, centred on " + std::to_string(std::lround(s.cx)) + ", " + std::to_string(std::lround(s.cy)) +
                                  ") runs off the " + std::to_string(size.width) + "x" + std::to_string(size.height) + " picture");
            // On an overlay the letters stand on their rim, elsewhere on what lies behind each part of them.
            const std::string problem = overlay ? unreadable(s.text, colour, inkOn(colour), "its rim")
                                                : textOnGround(shapes, index, colour, field, ink, left, top, right, bottom);
            if (!problem.empty()) misfits.push_back("the text " + problem);
        }
        if (s.kind == LineShape::Kind::Box && !s.faint && drawn)
            drawn->push_back({{static_cast<int>(std::lround(s.values[0])), static_cast<int>(std::lround(s.values[1])),
                               static_cast<int>(std::lround(s.values[2])), static_cast<int>(std::lround(s.values[3]))},
                              "", WordsAt::Kind::Box, WordsAt::Part::Label, {}, {}});
        const double strength = s.faint ? kFaint : 1.0;
        if (overlay) {
            // Lines get a dark rim; letters one that stands out from them (light around dark letters).
            outline(s, size, 1.5, cover, painter);
            cover.paint(image, text ? inkOn(colour) : kDarkInk, strength);
            cover.clear();
        }
        outline(s, size, 0, cover, painter);
        cover.paint(image, colour, strength);
        cover.clear();
    }
    return misfits;
}

} // namespace vantrel::mediagen
