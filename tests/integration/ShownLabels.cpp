/*
 * Finds the labels that the recorded pictures put on a stage and measures how much of each one a
 * rendered frame really shows. on() walks the display tree, looks up the picture behind each
 * textured image and derives the map from that picture's pixels to the stage. Rows of words are
 * joined into labels, and their pixels are compared with the frame at the mapped places.
 * recorded() uses the same joining without a stage, so both give a label the same words.
 */
#include "ShownLabels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/textures/ConcreteTexture.h"
#include "game/Game.h"
#include "platform/BitmapData.h"
#include "rooms/kit/Room.h"
#include "support/StandInPictures.h"

namespace vantrel::testing {

namespace {

using Mark = StandInRecord::Mark;

// A picture's rows of words and area boxes, in the order drawn (its filled boxes left out).
std::vector<Mark> rowsAndAreas(const StandInRecord::Picture& picture) {
    std::vector<Mark> marks;
    for (const Mark& m : picture.marks)
        if (m.kind != Mark::Kind::Box) marks.push_back(m);
    return marks;
}
bool isArea(const Mark& m) { return m.kind == Mark::Kind::Area; }

// Sums the differences of the three low bytes, from 0 to 765, and leaves alpha out. 0x102030
// against 0x102838 gives 8 + 8 = 16.
int channelDistance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16}) d += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    return d;
}

bool inside(const Mark& row, const Mark& box) {
    const mediagen::Box &r = row.box, &b = box.box;
    return r.left >= b.left && r.right <= b.right && r.top >= b.top && r.bottom <= b.bottom;
}

// Rows that stand one under the other, overlapping across: one label wrapped.
bool continues(const Mark& above, const Mark& below) {
    // The gap may be at most 4: a row ending at 22 is continued by one starting at 26, not at 27.
    // Rows that overlap vertically pass too, but boxes that merely touch side by side do not.
    const mediagen::Box &a = above.box, &b = below.box;
    return b.top >= a.top && b.top - a.bottom <= 4 && b.left < a.right && a.left < b.right;
}

// The picture's labels: each run of rows that continue one another, as the indexes of its first and
// its last row.
std::vector<std::pair<size_t, size_t>> runsOf(const std::vector<Mark>& marks) {
    std::vector<std::pair<size_t, size_t>> runs;
    for (size_t i = 0; i < marks.size(); ++i) {
        if (isArea(marks[i])) continue;
        // Area marks are skipped but keep their index, so an area drawn between two rows ends the
        // run.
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
    StandInPictures pictures;
};

ShownLabels::ShownLabels(const Game& game) : mState(std::make_unique<State>(State{StandInPictures(game, StandInRecord::built())})) {}

// Defaulted here, where State is complete, because destroying mState needs the full type.
ShownLabels::~ShownLabels() = default;

// Stage coordinates are used directly as frame pixels, so the frame must show this stage at one
// pixel per unit.
std::vector<ShownLabel> ShownLabels::on(const Stage& stage, const Room* room, const platform::BitmapData& frame) const {
    const StandInPictures& pictures = mState->pictures;
    bool indexed = false;
    std::vector<ShownLabel> labels;

    auto label = [&](const StandInRecord::Picture& picture, const platform::BitmapData& pixels, Point origin,
                     const Matrix& stageFromRoot, bool inRoom) {
        // Mark boxes are relative to their picture. The origin moves them to the picture's place
        // in the root texture before the matrix takes them to the stage.
        auto stageOf = [&](double x, double y) { return stageFromRoot.transformPoint(Point(origin.x + x, origin.y + y)); };
        const std::vector<Mark> marks = rowsAndAreas(picture);
        for (const auto& run : runsOf(marks)) {
            ShownLabel shown;
            shown.picture = picture.name;
            shown.inRoom = inRoom;
            shown.words = wordsOf(marks, run);
            // Only the first row decides the area. If several area boxes contain it, the last one
            // drawn wins.
            for (const Mark& box : marks)
                if (isArea(box) && inside(marks[run.first], box)) shown.area = box.text;
            double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
            // Its letters (the pixels that stand out from the colour most of a row's box shows) and the
            // field between them: each counts as seen where the frame shows it as the picture has it.
            // (A dark word under a black picture still shows no field.) An overlay's field is clear.
            int ink = 0, seen = 0, field = 0, fieldSeen = 0;
            for (size_t j = run.first; j <= run.second; ++j) {
                const mediagen::Box& row = marks[j].box;
                for (const Point& c : {stageOf(row.left, row.top), stageOf(row.right, row.bottom)})
                    left = std::min(left, c.x), right = std::max(right, c.x), top = std::min(top, c.y), bottom = std::max(bottom, c.y);
                std::map<uint32_t, int> counts;
                for (int y = row.top; y < row.bottom; ++y)
                    for (int x = row.left; x < row.right; ++x)
                        ++counts[pixels.getPixel32(static_cast<int>(origin.x) + x, static_cast<int>(origin.y) + y)];
                // A box without pixels has no most frequent colour, and max_element would return
                // end().
                if (counts.empty()) continue;
                const uint32_t most = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
                for (int y = row.top; y < row.bottom; ++y)
                    for (int x = row.left; x < row.right; ++x) {
                        const uint32_t own = pixels.getPixel32(static_cast<int>(origin.x) + x, static_cast<int>(origin.y) + y);
                        // Mostly transparent pixels mix with whatever lies beneath them, so the
                        // frame cannot be expected to show their own colour.
                        if ((own >> 24) < 200) continue;
                        // Alpha counts as well, so an opaque letter on a clear field stands out
                        // even where the colour bytes agree.
                        const bool letter = channelDistance(own, most) + std::abs(static_cast<int>(own >> 24) - static_cast<int>(most >> 24)) > 96;
                        // In-between shades, such as the soft edges of letters, count as neither
                        // letter nor field.
                        if (!letter && own != most) continue;
                        const Point p = stageOf(x + 0.5, y + 0.5);
                        const int fx = static_cast<int>(std::floor(p.x)), fy = static_cast<int>(std::floor(p.y));
                        // (within a pixel: a picture that floats lies between pixels)
                        bool shows = false;
                        for (int dy = -1; dy <= 1 && !shows; ++dy)
                            for (int dx = -1; dx <= 1 && !shows; ++dx) {
                                const int qx = fx + dx, qy = fy + dy;
                                // Places outside the frame never match, so a label pushed off the
                                // stage loses its share.
                                shows = qx >= 0 && qy >= 0 && qx < frame.width() && qy < frame.height() &&
                                        channelDistance(frame.getPixel32(qx, qy), own) <= 60;
                            }
                        (letter ? ink : field) += 1;
                        (letter ? seen : fieldSeen) += shows;
                    }
            }
            shown.box = Rectangle(left, top, right - left, bottom - top);
            shown.seen = ink ? static_cast<double>(seen) / ink : 0;
            // The worse share counts: 30 of 40 letter pixels give 0.75, but 100 of 200 field
            // pixels lower the result to 0.5. A label without letter pixels stays at 0.
            if (field) shown.seen = std::min(shown.seen, static_cast<double>(fieldSeen) / field);
            labels.push_back(std::move(shown));
        }
    };

    // A struct rather than a lambda because visit() calls itself. Its references point to locals
    // of on(), so it must not outlive the call.
    struct Walk {
        const StandInPictures& pictures;
        bool& indexed;
        const Stage& stage;
        const Room* room;
        const decltype(label)& labelOf;

        void visit(const DisplayObject& object, bool inRoom) {
            // Turns true at the room and is passed by value, so it holds for everything below the
            // room but not for its siblings.
            inRoom = inRoom || (room && &object == room);
            if (auto* image = dynamic_cast<const Image*>(&object); image && image->texture() && image->texture()->root()) {
                const ConcreteTexture* root = image->texture()->root();
                const RecordedTexture found = pictures.of(*image->texture(), indexed);
                const auto& region = found.region;
                const auto pixels = found.picture ? pictures.pixelsOf(*found.file) : nullptr;
                if (!pixels) return;
                // The quad's corners on the stage and in the root's pixels: the map from one to the other.
                const QuadOnStage on = quadOnStage(*image, object.getTransformationMatrix(&stage), root);
                const auto& p = on.corners;
                Matrix rootFromSt = on.rootFromSt;
                // Takes the unit square to the quad: (0, 0) to p[0], (1, 0) to p[1] and (0, 1) to
                // p[2]. With corners (100, 50), (164, 50) and (100, 82), the middle (0.5, 0.5)
                // lands on (132, 66).
                const Matrix stageFromSt(p[1].x - p[0].x, p[1].y - p[0].y, p[2].x - p[0].x, p[2].y - p[0].y, p[0].x, p[0].y);
                // Inverts in place, so from here on the variable holds the opposite of its name,
                // root pixels to the unit square. Joining stageFromSt completes the way to the
                // stage.
                rootFromSt.invert();
                Matrix stageFromRoot = rootFromSt;
                stageFromRoot.concat(stageFromSt);
                labelOf(*found.picture, *pixels, Point(static_cast<double>(region[0]), static_cast<double>(region[1])),
                        stageFromRoot, inRoom);
                return;
            }
            if (auto* container = const_cast<DisplayObject&>(object).asContainer())
                for (const auto& child : container->children())
                    if (child && child->hasVisibleArea()) visit(*child, inRoom);
        }
    };
    Walk walk{pictures, indexed, stage, room, label};
    for (const auto& child : stage.children())
        if (child && child->hasVisibleArea()) walk.visit(*child, false);
    return labels;
}

// Lists the words of every picture recorded under this name, whether or not a stage shows them.
std::vector<std::string> ShownLabels::recorded(const std::string& texture) const {
    std::vector<std::string> words;
    for (const StandInRecord::Picture* picture : mState->pictures.record().named(texture)) {
        const std::vector<Mark> marks = rowsAndAreas(*picture);
        for (const auto& run : runsOf(marks)) words.push_back(wordsOf(marks, run));
    }
    return words;
}

} // namespace vantrel::testing
