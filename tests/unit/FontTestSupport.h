#pragma once
// A small fixture font for layout tests: glyphs of 5 x 8 points that advance 6, a space of
// advance 3 and a tab of advance 12 (both without a picture), line height 10, size 10, one kerning
// pair ("A" then "V": -2); "~" and everything above 126 have no glyph. The texture is a stand-in
// without GPU memory, so layout runs with no context.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/text/BitmapFont.h"
#include "engine/textures/Texture.h"
#include "platform/Log.h"
#include "support/LogCapture.h"

namespace vantrel::test {

using vantrel::testing::LogCapture;

class StandInTexture : public Texture {
public:
    StandInTexture(double w, double h, double scale = 1) : mW(w), mH(h), mScale(scale) {}
    double width() const override { return mW; }
    double height() const override { return mH; }
    double nativeWidth() const override { return mW * mScale; }
    double nativeHeight() const override { return mH * mScale; }
    double scale() const override { return mScale; }
    void dispose() override { ++disposals; }
    int disposals = 0;

private:
    double mW, mH, mScale;
};

inline std::string fixtureFontXml(const std::string& extra = "") {
    std::string xml = "<font><info face=\"Fixture\" size=\"10\"/><common lineHeight=\"10\" base=\"8\"/><chars>";
    xml += "<char id=\"32\" x=\"0\" y=\"0\" width=\"0\" height=\"0\" xoffset=\"0\" yoffset=\"0\" xadvance=\"3\"/>";
    xml += "<char id=\"9\" x=\"0\" y=\"0\" width=\"0\" height=\"0\" xoffset=\"0\" yoffset=\"0\" xadvance=\"12\"/>";
    for (int id = 33, n = 0; id < 126; ++id, ++n) {
        const int x = (n % 21) * 6, y = (n / 21) * 8;
        xml += "<char id=\"" + std::to_string(id) + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
               "\" width=\"5\" height=\"8\" xoffset=\"0\" yoffset=\"1\" xadvance=\"6\"/>";
    }
    xml += "</chars><kernings><kerning first=\"65\" second=\"86\" amount=\"-2\"/></kernings>" + extra + "</font>";
    return xml;
}

inline std::shared_ptr<BitmapFont> makeFont(const std::string& xml, double textureScale = 1,
                                            std::shared_ptr<StandInTexture>* textureOut = nullptr) {
    pugi::xml_document doc;
    doc.load_string(xml.c_str());
    auto texture = std::make_shared<StandInTexture>(128 / textureScale, 64 / textureScale, textureScale);
    if (textureOut) *textureOut = texture;
    return std::make_shared<BitmapFont>(texture, doc);
}

// One placed glyph as the sprite of a layout shows it.
struct Placed {
    char32_t code;
    double x, y, scale;
    bool operator==(const Placed&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Placed& p) {
    return os << "'" << char(p.code) << "' at (" << p.x << ", " << p.y << ") x" << p.scale;
}

// Lays the text out through createSprite and reads the glyphs back from the images' textures.
inline std::vector<Placed> layout(BitmapFont& font, double width, double height, const std::string& text,
                                  double fontSize = -1, const std::string& hAlign = "left",
                                  const std::string& vAlign = "top", bool autoScale = false, bool kerning = true) {
    std::map<const Texture*, char32_t> codes;
    for (int id = 0; id < 256; ++id)
        if (auto c = font.getChar(id)) codes[c->texture().get()] = char32_t(id);
    auto sprite = font.createSprite(width, height, text, fontSize, 0xFFFFFF, hAlign, vAlign, autoScale, kerning);
    std::vector<Placed> out;
    for (const auto& child : sprite->children()) {
        auto image = std::dynamic_pointer_cast<Image>(child);
        out.push_back({codes[image->texture().get()], image->x(), image->y(), image->scaleX()});
    }
    return out;
}

} // namespace vantrel::test
