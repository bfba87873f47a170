#include "support/StandInMarks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/display/Image.h"
#include "engine/geom/Matrix.h"
#include "engine/textures/Texture.h"
#include "support/StandInRecord.h"

namespace vantrel::testing {

std::vector<StandInMark> standInMarks(std::string_view file, std::string_view texture) {
    const StandInRecord& record = StandInRecord::built();
    const auto path = record.paths().find(file);
    // Two steps: the bare file name gives the media path, and the path with the texture name gives
    // the picture. A miss in either one ends in the same test failure.
    const StandInRecord::Picture* picture = path == record.paths().end() ? nullptr : record.picture(path->second, texture);
    if (!picture) {
        ADD_FAILURE() << "the stand-ins' record (build vantrel_media) holds no picture " << file << "/" << texture;
        return {};
    }
    std::vector<StandInMark> marks;
    for (const StandInRecord::Mark& m : picture->marks) {
        const mediagen::Box& b = m.box;
        // A kind that is neither Area nor Box is taken as Words. The record stores edges, the
        // result a size: left 10 and right 30 become x 10, width 20.
        marks.push_back({m.kind == StandInRecord::Mark::Kind::Area  ? StandInMark::Kind::Area
                         : m.kind == StandInRecord::Mark::Kind::Box ? StandInMark::Kind::Box
                                                                    : StandInMark::Kind::Words,
                         Rectangle(b.left, b.top, b.right - b.left, b.bottom - b.top), m.text});
    }
    return marks;
}

// The rows "a", "well-", "known" give "a well-known": the hyphen stays and no space follows it. A
// missing picture gives an empty string beside the failure already reported.
std::string standInWords(std::string_view file, std::string_view texture) {
    std::string words;
    for (const StandInMark& mark : standInMarks(file, texture)) {
        if (mark.kind != StandInMark::Kind::Words) continue;
        // A row broken after a hyphen runs on into the next.
        if (!words.empty() && words.back() != '-') words += ' ';
        words += mark.text;
    }
    return words;
}

// The first area of that name in drawing order wins. When the picture itself is missing, the test
// gets two failures, one from `standInMarks` and one from here.
Rectangle standInArea(std::string_view file, std::string_view texture, std::string_view name) {
    for (const StandInMark& mark : standInMarks(file, texture))
        if (mark.kind == StandInMark::Kind::Area && mark.text == name) return mark.box;
    ADD_FAILURE() << file << "/" << texture << " names no area \"" << name << "\"";
    return {};
}

Rectangle onStage(const Image& image, const Rectangle& box) {
    // A trimmed picture's points start at its frame's offset inside the image.
    const Rectangle frame = image.texture() ? image.texture()->frame() : Rectangle();
    // The frame's offset is subtracted: with frame.x at -5, a box at x 10 is transformed from x
    // 15.
    const double dx = -frame.x, dy = -frame.y;
    const Matrix toStage = image.getTransformationMatrix(nullptr);
    double left = 0, top = 0, right = 0, bottom = 0;
    // The first corner sets all four extremes. Starting from the zeros instead would stretch the
    // result to the stage's origin. All four corners are needed because a turn changes which is
    // outermost: a 10 by 20 box turned by 90 degrees comes out 20 by 10.
    bool first = true;
    for (const auto& [x, y] : {std::pair{box.x, box.y}, std::pair{box.right(), box.y}, std::pair{box.x, box.bottom()},
                               std::pair{box.right(), box.bottom()}}) {
        const Point p = toStage.transformPoint(Point(x + dx, y + dy));
        left = first ? p.x : std::min(left, p.x);
        top = first ? p.y : std::min(top, p.y);
        right = first ? p.x : std::max(right, p.x);
        bottom = first ? p.y : std::max(bottom, p.y);
        first = false;
    }
    return Rectangle(left, top, right - left, bottom - top);
}

Rectangle drawnOnStage(const Image& image) {
    const auto& texture = image.texture();
    // Starts at 0, 0 because `onStage` adds the trim offset itself. An image without a texture
    // gives a box of no size.
    return onStage(image, Rectangle(0, 0, texture ? texture->width() : 0, texture ? texture->height() : 0));
}

} // namespace vantrel::testing
