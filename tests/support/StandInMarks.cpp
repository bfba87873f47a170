#include "support/StandInMarks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/display/Image.h"
#include "engine/geom/Matrix.h"
#include "engine/textures/Texture.h"

namespace vantrel::testing {

namespace {

using Pictures = std::map<std::string, std::vector<StandInMark>, std::less<>>;

// Every picture of the record, keyed "file/texture" (the file by its name alone), read once a
// process.
const Pictures& record() {
    static const Pictures pictures = [] {
        Pictures all;
        std::ifstream in(std::filesystem::path(VANTREL_BUILD_DIR) / "mediagen" / "words.json");
        if (!in) return all;
        const nlohmann::json doc = nlohmann::json::parse(in);
        for (const auto& [path, entry] : doc.at("files").items()) {
            const std::string file = std::filesystem::path(path).stem().string();
            for (const auto& picture : entry.at("pictures")) {
                std::vector<StandInMark>& marks = all[file + "/" + picture.at("name").get<std::string>()];
                for (const auto& m : picture.at("marks")) {
                    const std::string kind = m.at("kind").get<std::string>();
                    const auto& b = m.at("box");
                    const double left = b.at(0).get<double>(), top = b.at(1).get<double>();
                    marks.push_back({kind == "area"  ? StandInMark::Kind::Area
                                     : kind == "box" ? StandInMark::Kind::Box
                                                     : StandInMark::Kind::Words,
                                     Rectangle(left, top, b.at(2).get<double>() - left, b.at(3).get<double>() - top),
                                     m.at("text").get<std::string>()});
                }
            }
        }
        return all;
    }();
    return pictures;
}

} // namespace

std::vector<StandInMark> standInMarks(std::string_view file, std::string_view texture) {
    const std::string key = std::string(file) + "/" + std::string(texture);
    const auto found = record().find(key);
    if (found == record().end()) {
        ADD_FAILURE() << "the stand-ins' record (build vantrel_media) holds no picture " << key;
        return {};
    }
    return found->second;
}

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

Rectangle standInArea(std::string_view file, std::string_view texture, std::string_view name) {
    for (const StandInMark& mark : standInMarks(file, texture))
        if (mark.kind == StandInMark::Kind::Area && mark.text == name) return mark.box;
    ADD_FAILURE() << file << "/" << texture << " names no area \"" << name << "\"";
    return {};
}

Rectangle onStage(const Image& image, const Rectangle& box) {
    // A trimmed picture's points start at its frame's offset inside the image.
    const Rectangle frame = image.texture() ? image.texture()->frame() : Rectangle();
    const double dx = -frame.x, dy = -frame.y;
    const Matrix toStage = image.getTransformationMatrix(nullptr);
    double left = 0, top = 0, right = 0, bottom = 0;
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
    return onStage(image, Rectangle(0, 0, texture ? texture->width() : 0, texture ? texture->height() : 0));
}

} // namespace vantrel::testing
