/*
 * Lays rectangles out on a single texture sheet and writes the XML that describes it. Packing
 * fills rows from the tallest rectangle down, tries sheet widths in doubling steps and keeps the
 * best result. The descriptor pairs entry i with placement i, so both lists must be in the same
 * order; sorting is done on index arrays and leaves the callers' lists alone.
 */
#include "Atlas.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <stdexcept>

namespace vantrel::mediagen {

namespace {

// Doubles from 1 until v is reached: 300 gives 512, 256 stays 256, and zero or less gives 1.
int nextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

std::string lower(std::string s) {
    // tolower is only defined for unsigned char values and EOF, hence the cast for bytes above
    // 127.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

Packing packRectangles(const std::vector<Size>& sizes, int padding, int maxSide) {
    Packing best;
    if (sizes.empty()) return best;
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sizes[a].height != sizes[b].height) return sizes[a].height > sizes[b].height;
        return sizes[a].width > sizes[b].width;
    });
    int widest = 0;
    long long area = 0;
    for (const auto& s : sizes) {
        widest = std::max(widest, s.width + padding);
        area += static_cast<long long>(s.width + padding) * (s.height + padding);
    }
    long long bestArea = -1;
    // Starting from the widest padded rectangle guarantees that each one fits a row by itself, so
    // wrapping needs no failure case.
    for (int sheetW = nextPow2(std::max(widest, 1)); sheetW <= maxSide; sheetW <<= 1) {
        std::vector<Placement> places(sizes.size());
        int x = 0, y = 0, rowH = 0;
        for (size_t i : order) {
            const Size& s = sizes[i];
            if (x > 0 && x + s.width > sheetW) {
                y += rowH;
                x = 0;
                rowH = 0;
            }
            // Stored under the input index, not the sorted one, so that callers can match places
            // to their sizes.
            places[i] = {x, y};
            x += s.width + padding;
            rowH = std::max(rowH, s.height + padding);
        }
        // The padding below the last row is not counted; it could otherwise push the height up to
        // the next power of two.
        int usedH = y + rowH - padding;
        int sheetH = nextPow2(std::max(usedH, 1));
        if (sheetH > maxSide) continue;
        long long a = static_cast<long long>(sheetW) * sheetH;
        // On equal area the shorter long side wins: 128x128 replaces 64x256, both being 16384
        // pixels.
        bool better = bestArea < 0 || a < bestArea ||
                      (a == bestArea && std::max(sheetW, sheetH) < std::max(best.width, best.height));
        if (better) {
            bestArea = a;
            best = {sheetW, sheetH, places};
        }
        // With a padded area of 10000 the limit is 40000: width 128 (16384) goes on, width 256
        // (65536) is the last one tried.
        if (bestArea >= 0 && static_cast<long long>(sheetW) * sheetW > area * 4) break; // wider only wastes room
    }
    if (bestArea < 0)
        throw std::runtime_error("the sub-textures do not fit on one " + std::to_string(maxSide) + "x" +
                                 std::to_string(maxSide) + " sheet; split them over more sheets");
    return best;
}

std::string xmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string atlasXml(const std::string& imageFile, const std::vector<SubTextureEntry>& textures,
                     const std::vector<Placement>& places) {
    std::vector<size_t> order(textures.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        // Names that differ only in case fall back to exact comparison, which keeps the output
        // order independent of the input order.
        std::string la = lower(textures[a].name), lb = lower(textures[b].name);
        return la != lb ? la < lb : textures[a].name < textures[b].name;
    });
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml += "<TextureAtlas imagePath=\"" + xmlEscape(imageFile) + "\">\n";
    for (size_t i : order) {
        const auto& t = textures[i];
        xml += "    <SubTexture name=\"" + xmlEscape(t.name) + "\" x=\"" + std::to_string(places[i].x) + "\" y=\"" +
               std::to_string(places[i].y) + "\" width=\"" + std::to_string(t.size.width) + "\" height=\"" +
               std::to_string(t.size.height) + "\"";
        if (t.frame)
            xml += " frameX=\"" + std::to_string((*t.frame)[0]) + "\" frameY=\"" + std::to_string((*t.frame)[1]) +
                   "\" frameWidth=\"" + std::to_string((*t.frame)[2]) + "\" frameHeight=\"" + std::to_string((*t.frame)[3]) + "\"";
        xml += "/>\n";
    }
    xml += "</TextureAtlas>\n";
    return xml;
}

} // namespace vantrel::mediagen
