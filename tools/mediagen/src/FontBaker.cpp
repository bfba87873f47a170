#include "FontBaker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "Atlas.h"
#include "ImageCodec.h"

namespace vantrel::mediagen {

namespace {

struct Glyph {
    int id = 0;
    int width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    std::vector<uint8_t> coverage; // width * height
    FT_Face face = nullptr;
};

int ceil26(long v) { return static_cast<int>((v + 63) >> 6); }
int round26(long v) { return static_cast<int>(std::lround(static_cast<double>(v) / 64.0)); }

void setPixelSize(FT_Face face, int px, const std::string& path) {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px)) == 0) return;
    std::string sizes;
    for (int i = 0; i < face->num_fixed_sizes; ++i)
        sizes += (sizes.empty() ? "" : ", ") + std::to_string(face->available_sizes[i].height);
    throw std::runtime_error("the font file " + path + " cannot be drawn at " + std::to_string(px) + " px" +
                             (sizes.empty() ? std::string() : " (it has only the sizes " + sizes + ")"));
}

} // namespace

BakedFont bakeFont(const FontEntry& font, FontLibrary& fonts, const std::filesystem::path& fontDir,
                   std::vector<std::string>& facesRead) {
    // Glyphs drawn smaller than the font's size stand in the middle of its line.
    const int drawnSize = font.glyphSize > 0 ? font.glyphSize : font.size;
    const int drop = (font.size - drawnSize) / 2;
    std::vector<FT_Face> faces;
    for (const auto& f : font.faces) {
        std::filesystem::path p(f);
        if (p.is_relative()) p = fontDir / p;
        FT_Face face = fonts.face(p.string());
        setPixelSize(face, drawnSize, p.string());
        faces.push_back(face);
        facesRead.push_back(p.string());
    }
    FT_Face primary = faces.front();
    const int lineHeight = font.lineHeight > 0 ? font.lineHeight : ceil26(primary->size->metrics.height) + 2 * drop;
    // A line set closer than the face's own keeps its glyphs on it.
    const int base = std::min(ceil26(primary->size->metrics.ascender) + drop, lineHeight);
    const bool pixelFace = !FT_IS_SCALABLE(primary);

    BakedFont baked;
    std::vector<Glyph> glyphs;
    for (int id = font.firstChar; id <= font.lastChar; ++id) {
        // The first face that draws the character; a face that maps it to an empty glyph (as
        // seven-segment faces do for signs they cannot show) leaves it to the next one.
        FT_Face face = nullptr;
        for (FT_Face f : faces) {
            FT_UInt index = FT_Get_Char_Index(f, static_cast<FT_ULong>(id));
            if (!index) continue;
            if (FT_Load_Glyph(f, index, FT_LOAD_RENDER) != 0)
                throw std::runtime_error("cannot draw character " + std::to_string(id));
            if (id == ' ' || (f->glyph->bitmap.width > 0 && f->glyph->bitmap.rows > 0)) { face = f; break; }
        }
        if (!face) {
            baked.missing.push_back(std::string(1, static_cast<char>(id)));
            continue;
        }
        FT_GlyphSlot g = face->glyph;
        const FT_Bitmap& bm = g->bitmap;
        Glyph out;
        out.id = id;
        out.face = face;
        out.width = static_cast<int>(bm.width);
        out.height = static_cast<int>(bm.rows);
        out.xoffset = g->bitmap_left;
        out.yoffset = base - g->bitmap_top;
        out.xadvance = round26(g->advance.x);
        out.coverage.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
        for (int row = 0; row < out.height; ++row)
            for (int col = 0; col < out.width; ++col) {
                const unsigned char* line = bm.buffer + static_cast<long>(row) * bm.pitch;
                uint8_t cov = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((line[col / 8] & (0x80 >> (col % 8))) ? 255 : 0)
                                                                  : line[col];
                out.coverage[static_cast<size_t>(row) * out.width + col] = cov;
            }
        if (out.width == 0 || out.height == 0) { out.width = out.height = 0; out.xoffset = out.yoffset = 0; }
        glyphs.push_back(std::move(out));
    }

    std::vector<Size> sizes;
    for (const auto& g : glyphs) sizes.push_back({std::max(g.width, 1), std::max(g.height, 1)});
    Packing pack = packRectangles(sizes, 2, 2048);
    Image page(pack.width, pack.height, {255, 255, 255, 0});
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const auto& g = glyphs[i];
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                page.set(pack.places[i].x + x, pack.places[i].y + y,
                         {255, 255, 255, g.coverage[static_cast<size_t>(y) * g.width + x]});
    }
    baked.png = encodePng(page);

    std::string pageFile = font.file + ".png";
    std::string& xml = baked.xml;
    xml = "<?xml version=\"1.0\"?>\n<font>\n";
    xml += "  <info face=\"" + xmlEscape(font.face) + "\" size=\"" + std::to_string(font.size) +
           "\" bold=\"0\" italic=\"0\" charset=\"\" unicode=\"1\" stretchH=\"100\" smooth=\"" + (pixelFace ? "0" : "1") +
           "\" aa=\"" + std::string(pixelFace ? "0" : "1") + "\" padding=\"0,0,0,0\" spacing=\"2,2\" outline=\"0\"/>\n";
    xml += "  <common lineHeight=\"" + std::to_string(lineHeight) + "\" base=\"" + std::to_string(base) + "\" scaleW=\"" +
           std::to_string(pack.width) + "\" scaleH=\"" + std::to_string(pack.height) +
           "\" pages=\"1\" packed=\"0\" alphaChnl=\"0\" redChnl=\"4\" greenChnl=\"4\" blueChnl=\"4\"/>\n";
    xml += "  <pages>\n    <page id=\"0\" file=\"" + xmlEscape(pageFile) + "\"/>\n  </pages>\n";
    xml += "  <chars count=\"" + std::to_string(glyphs.size()) + "\">\n";
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const auto& g = glyphs[i];
        int x = g.width ? pack.places[i].x : 0, y = g.width ? pack.places[i].y : 0;
        xml += "    <char id=\"" + std::to_string(g.id) + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
               "\" width=\"" + std::to_string(g.width) + "\" height=\"" + std::to_string(g.height) + "\" xoffset=\"" +
               std::to_string(g.xoffset) + "\" yoffset=\"" + std::to_string(g.yoffset) + "\" xadvance=\"" +
               std::to_string(g.xadvance) + "\" page=\"0\" chnl=\"15\"/>\n";
    }
    xml += "  </chars>\n";

    std::string kernings;
    int pairs = 0;
    if (FT_HAS_KERNING(primary)) {
        for (const auto& a : glyphs) {
            if (a.face != primary) continue;
            FT_UInt ia = FT_Get_Char_Index(primary, static_cast<FT_ULong>(a.id));
            for (const auto& b : glyphs) {
                if (b.face != primary) continue;
                FT_UInt ib = FT_Get_Char_Index(primary, static_cast<FT_ULong>(b.id));
                FT_Vector k{0, 0};
                if (FT_Get_Kerning(primary, ia, ib, FT_KERNING_DEFAULT, &k) != 0) continue;
                int amount = round26(k.x);
                if (amount == 0) continue;
                kernings += "    <kerning first=\"" + std::to_string(a.id) + "\" second=\"" + std::to_string(b.id) +
                            "\" amount=\"" + std::to_string(amount) + "\"/>\n";
                ++pairs;
            }
        }
    }
    if (pairs > 0) xml += "  <kernings count=\"" + std::to_string(pairs) + "\">\n" + kernings + "  </kernings>\n";
    xml += "</font>\n";
    return baked;
}

std::string embeddedFontsSource(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files) {
    std::string out;
    out += "// Generated by the media generator from media/manifest/fonts.json; do not edit.\n";
    out += "#include \"engine/text/EmbeddedFonts.h\"\n\nnamespace vantrel {\n\nnamespace {\n\n";
    char hex[8];
    for (size_t i = 0; i < files.size(); ++i) {
        const auto& bytes = files[i].second;
        out += "// " + files[i].first + "\n";
        out += "const unsigned char kFile" + std::to_string(i) + "[] = {";
        for (size_t b = 0; b < bytes.size(); ++b) {
            if (b % 20 == 0) out += "\n   ";
            std::snprintf(hex, sizeof hex, " %u,", static_cast<unsigned>(bytes[b]));
            out += hex;
        }
        out += "\n    0 // terminator, not counted in the size\n};\n\n";
    }
    out += "const EmbeddedFile kFiles[] = {\n";
    for (size_t i = 0; i < files.size(); ++i) {
        std::string name;
        for (char c : files[i].first) {
            if (c == '"' || c == '\\') name += '\\';
            name += c;
        }
        out += "    {\"" + name + "\", kFile" + std::to_string(i) + ", sizeof kFile" + std::to_string(i) + " - 1},\n";
    }
    if (files.empty()) out += "    {nullptr, nullptr, 0},\n";
    out += "};\n\n} // namespace\n\n";
    out += "const EmbeddedFile* embeddedFonts(size_t& count) {\n";
    out += "    count = " + std::to_string(files.size()) + ";\n    return kFiles;\n}\n\n} // namespace vantrel\n";
    return out;
}

} // namespace vantrel::mediagen
