/*
 * Reads named regions, with optional frames, from XML and cuts sub-textures out of one atlas
 * texture on request. Parsing converts pixels to points, rejects or trims regions that do not fit
 * and stores the rest through addRegion. Regions and frames live in two maps under the same name,
 * which are changed together. Lookups build new sub-textures from those maps, so a later change to
 * a region does not reach textures already handed out.
 */
#include "engine/textures/TextureAtlas.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/textures/Texture.h"
#include "platform/Log.h"

namespace vantrel {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Rounding of pixel sizes divided by the scale may leave a region a hair beyond the texture's edge;
// `slack` more is allowed on every side.
bool insideTexture(const Rectangle& r, double width, double height, double slack = 0) {
    const double toleranceX = 1e-6 * std::max(1.0, width) + slack, toleranceY = 1e-6 * std::max(1.0, height) + slack;
    return r.width >= 0 && r.height >= 0 && r.x >= -toleranceX && r.y >= -toleranceY &&
           r.x + r.width <= width + toleranceX && r.y + r.height <= height + toleranceY;
}

// The part of the region that lies on the texture.
Rectangle clampToTexture(const Rectangle& r, double width, double height) {
    // On a texture 128 wide, a region with x 100 and width 29 ends at 129 and is cut to a width of
    // 28. The lower bound of 0 on the size prevents a negative width or height.
    const double left = std::max(0.0, r.x), top = std::max(0.0, r.y);
    const double right = std::min(width, r.x + r.width), bottom = std::min(height, r.y + r.height);
    return Rectangle(left, top, std::max(0.0, right - left), std::max(0.0, bottom - top));
}

} // namespace

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, const pugi::xml_node& atlasXml, std::string source)
    : mAtlasTexture(std::move(texture)), mSource(std::move(source)) {
    // An empty node is accepted and gives an atlas without regions, which can be filled through
    // addRegion.
    if (atlasXml) parseAtlasXml(atlasXml);
}

void TextureAtlas::log(const std::string& name, const std::string& what) const {
    platform::log("[Engine] Texture atlas" + (mSource.empty() ? std::string() : " " + mSource) + ": SubTexture '" +
                  name + "' " + what);
}

TextureAtlas::~TextureAtlas() = default;

void TextureAtlas::dispose() {
    if (mAtlasTexture) mAtlasTexture->dispose();
}

void TextureAtlas::parseAtlasXml(const pugi::xml_node& atlasXml) {
    pugi::xml_node root = atlasXml;
    // Given a whole document, the search starts at its first element, skipping nodes such as
    // comments and the XML declaration; otherwise the node passed in is itself taken as the parent
    // of the SubTexture elements.
    if (atlasXml.type() == pugi::node_document)
        root = atlasXml.find_child([](const pugi::xml_node& node) { return node.type() == pugi::node_element; });
    const double scale = mAtlasTexture->scale();
    const double textureWidth = mAtlasTexture->width(), textureHeight = mAtlasTexture->height();

    for (const pugi::xml_node& element : root.children("SubTexture")) {
        const std::string name = element.attribute("name").value();
        auto number = [&](const char* attribute) {
            const pugi::xml_attribute a = element.attribute(attribute);
            // Attributes are in pixels, regions in points: a value of 64 at scale 2 becomes 32. A
            // missing attribute becomes NaN, so it can be told apart from a real 0.
            return a ? parseFloat(a.value()) / scale : NaN;
        };
        const double x = number("x"), y = number("y"), width = number("width"), height = number("height");
        const double frameX = number("frameX"), frameY = number("frameY");
        const double frameWidth = number("frameWidth"), frameHeight = number("frameHeight");

        Rectangle region(x, y, width, height);
        const char* problem = nullptr;
        bool overhangs = false;
        if (std::isnan(x) || std::isnan(y) || std::isnan(width) || std::isnan(height))
            problem = "its x, y, width or height is missing or not a number";
        else if (!insideTexture(region, textureWidth, textureHeight) &&
                 !(overhangs = insideTexture(region, textureWidth, textureHeight, 1 / scale)))
            problem = "its region lies outside the texture";
        else if (frameWidth > 0 && frameHeight > 0 && (std::isnan(frameX) || std::isnan(frameY)))
            problem = "its frameX or frameY is missing or not a number";
        // A bad entry costs only itself; the remaining elements are still read.
        if (problem) {
            log(name, std::string("skipped: ") + problem);
            continue;
        }
        if (overhangs) {
            region = clampToTexture(region, textureWidth, textureHeight);
            log(name, "overhangs the texture by up to a pixel: cut to its edge");
        }

        std::shared_ptr<Rectangle> frame;
        // A missing frame size is NaN, and NaN > 0 is false, so such an entry simply gets no
        // frame.
        if (frameWidth > 0 && frameHeight > 0)
            frame = std::make_shared<Rectangle>(frameX, frameY, frameWidth, frameHeight);
        // When a name occurs twice, the later element overwrites the region and frame of the
        // earlier one.
        addRegion(name, region, std::move(frame));
    }
}

std::shared_ptr<Texture> TextureAtlas::getTexture(const std::string& name) const {
    auto it = mTextureRegions.find(name);
    if (it == mTextureRegions.end()) return nullptr;
    auto frame = mTextureFrames.find(name);
    // Each call creates a new texture object, but the frame rectangle is shared between all
    // textures cut for this name.
    return Texture::fromTexture(mAtlasTexture, &it->second, frame != mTextureFrames.end() ? frame->second : nullptr);
}

std::vector<std::shared_ptr<Texture>>& TextureAtlas::getTextures(const std::string& prefix,
                                                                 std::vector<std::shared_ptr<Texture>>& result) const {
    // One name list shared by every atlas (the calls are not re-entrant).
    static std::vector<std::string> sNames;
    getNames(prefix, sNames);
    // Appends to whatever the caller already has in result, in the order of the sorted names.
    for (const auto& name : sNames) result.push_back(getTexture(name));
    sNames.clear();
    return result;
}

std::vector<std::string>& TextureAtlas::getNames(const std::string& prefix, std::vector<std::string>& result) const {
    for (const auto& entry : mTextureRegions)
        if (entry.first.compare(0, prefix.size(), prefix) == 0) result.push_back(entry.first);
    // Sorts the whole vector, including names that were in it before the call.
    std::sort(result.begin(), result.end(), compareNamesIgnoringCase);
    return result;
}

Rectangle* TextureAtlas::getRegion(const std::string& name) {
    auto it = mTextureRegions.find(name);
    // Points into the map itself: changing the rectangle affects later getTexture calls, and
    // removing the region invalidates the pointer.
    return it == mTextureRegions.end() ? nullptr : &it->second;
}

std::shared_ptr<Rectangle> TextureAtlas::getFrame(const std::string& name) const {
    auto it = mTextureFrames.find(name);
    return it == mTextureFrames.end() ? nullptr : it->second;
}

void TextureAtlas::addRegion(const std::string& name, const Rectangle& region, std::shared_ptr<Rectangle> frame) {
    mTextureRegions[name] = region;
    // Stored even when null, so that adding a name again without a frame clears its old one.
    mTextureFrames[name] = std::move(frame);
}

void TextureAtlas::removeRegion(const std::string& name) {
    mTextureRegions.erase(name);
    mTextureFrames.erase(name);
}

// Reads the longest numeric prefix and ignores what follows, so "12px" gives 12 and " -3.5e2x"
// gives -350. Text without a leading number gives NaN, which parseAtlasXml treats like a missing
// attribute.
double TextureAtlas::parseFloat(const char* text) {
    if (!text) return NaN;
    const char* p = text;
    while (isSpace(static_cast<unsigned char>(*p))) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (std::strncmp(p, "Infinity", 8) == 0)
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();

    const char* digits = p;
    int mantissaDigits = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p, ++mantissaDigits;
    if (*p == '.') {
        ++p;
        while (std::isdigit(static_cast<unsigned char>(*p))) ++p, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return NaN;
    const char* end = p;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        // The exponent counts only if a digit follows; in "5em" the number ends after the 5.
        if (std::isdigit(static_cast<unsigned char>(*q))) {
            while (std::isdigit(static_cast<unsigned char>(*q))) ++q;
            end = q;
        }
    }
    double value = 0;
    // The sign is handled here; a literal that starts with the point gets a leading zero.
    std::string literal(digits, end);
    if (literal[0] == '.') literal.insert(literal.begin(), '0');
    const auto result = std::from_chars(literal.data(), literal.data() + literal.size(), value);
    // On overflow or underflow from_chars leaves value unchanged, so the sign of the exponent
    // decides: "1e999" becomes infinity and "1e-999" becomes 0.
    if (result.ec == std::errc::result_out_of_range)
        value = literal.find_first_of("eE") != std::string::npos && literal[literal.find_first_of("eE") + 1] == '-'
                    ? 0.0
                    : std::numeric_limits<double>::infinity();
    return negative ? -value : value;
}

bool TextureAtlas::compareNamesIgnoringCase(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // The cast to unsigned char is required, since tolower is undefined for negative values
        // other than EOF.
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        // Digits compare as characters, not as numbers, so "Walk10" sorts before "walk2".
        if (ca != cb) return ca < cb;
    }
    // When one name is the beginning of the other, the shorter comes first. Names that differ only
    // in case count as equal, and std::sort promises no order between them.
    return a.size() < b.size();
}

} // namespace vantrel
