/*
 * Checks bitmap pixel operations and picture decoding on tiny images whose results can be worked
 * out by hand. The bitmap cases build their sources in code, apply one operation and read single
 * pixels back as 0xAARRGGBB with colour already multiplied by alpha. The decoder cases first
 * encode raw RGBA in memory with stb, then decode the bytes, whole or deliberately damaged. They
 * rely on the encoders' byte layout, since headers are patched and ends cut at fixed offsets.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/BitmapData.h"
#include "platform/ImageDecoder.h"
#include "platform/PictureDecodeError.h"

using namespace vantrel::platform;

namespace {

// stb calls this with each finished piece of the file; context is the vector whose address the
// encoder passed, so appending rebuilds the file in order.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

// A 4 x 2 picture as straight RGBA: row 0 opaque red, half-transparent green, transparent, opaque
// white; row 1 opaque blue four times.
std::vector<uint8_t> sampleRgba() {
    // Colour is not multiplied by alpha here: the second pixel is green 255 at alpha 128, which
    // lets the PNG case see the decoder do the multiplication.
    return {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 0, 0, 255, 255, 255, 255,
            0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
}

// The last argument to stb is the row stride in bytes, so rgba must hold h rows of w * 4 bytes
// with no padding.
std::vector<uint8_t> encodePng(int w, int h, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out;
    stbi_write_png_to_func(appendBytes, &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

// JPEG stores no alpha, so stb skips the fourth component. Quality 95 is still lossy, hence the
// tolerances where the colours are compared.
std::vector<uint8_t> encodeJpeg(int w, int h, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out;
    stbi_write_jpg_to_func(appendBytes, &out, w, h, 4, rgba.data(), 95);
    return out;
}

} // namespace

TEST(BitmapDataOps, CopyPixelsClipsBothBitmaps) {
    BitmapData source(4, 4, true, 0xFF112233);
    source.setPixel32(3, 3, 0xFFABCDEF);
    BitmapData target(3, 3, true, 0);
    // From (2, 2) of the source to (1, 1) of the target: only a 2 x 2 block fits.
    target.copyPixels(source, {2, 2, 10, 10}, 1, 1);
    // Source (3, 3) lands on 3 - 2 + 1 = 2 in both axes, the target's last pixel; pixels before
    // (1, 1) keep their old value.
    EXPECT_EQ(target.getPixel32(0, 0), 0u);
    EXPECT_EQ(target.getPixel32(1, 1), 0xFF112233u);
    EXPECT_EQ(target.getPixel32(2, 2), 0xFFABCDEFu);
    // A rectangle partly left of the source starts where the source does.
    BitmapData second(3, 3, true, 0);
    // Clipping the missing column -1 also moves the destination one to the right: source (0, 0)
    // arrives at (1, 0), and (0, 0) stays untouched.
    second.copyPixels(source, {-1, 0, 2, 1}, 0, 0);
    EXPECT_EQ(second.getPixel32(0, 0), 0u);
    EXPECT_EQ(second.getPixel32(1, 0), 0xFF112233u);
    // Entirely outside: nothing happens.
    second.copyPixels(source, {0, 0, 4, 4}, 5, 5);
    // The first call misses the target and this one misses the source; both have to return quietly
    // with an empty intersection.
    second.copyPixels(source, {10, 10, 4, 4}, 0, 0);
}

TEST(BitmapDataOps, CopyWithinOneBitmapOverlapping) {
    BitmapData bitmap(1, 4, true, 0);
    for (int y = 0; y < 4; ++y) bitmap.setPixel32(0, y, 0xFF000000u | y);
    // Rows 0 to 2 move down by one inside the same bitmap. A plain top-down copy would overwrite
    // row 1 before reading it and spread row 0 everywhere; the expected 0, 0, 1, 2 needs the
    // source rows as they were before the call.
    bitmap.copyPixels(bitmap, {0, 0, 1, 3}, 0, 1);
    EXPECT_EQ(bitmap.getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(bitmap.getPixel32(0, 1), 0xFF000000u);
    EXPECT_EQ(bitmap.getPixel32(0, 2), 0xFF000001u);
    EXPECT_EQ(bitmap.getPixel32(0, 3), 0xFF000002u);
}

TEST(BitmapDataOps, FillRectAndOpaqueBitmaps) {
    BitmapData bitmap(4, 4, true, 0);
    // Clipped to the bitmap, this covers columns 0 and 1 of rows 1 to 3, so (1, 3) is filled while
    // (2, 1) is just outside.
    bitmap.fillRect({-2, 1, 4, 100}, 0x80400000);
    EXPECT_EQ(bitmap.getPixel32(0, 0), 0u);
    EXPECT_EQ(bitmap.getPixel32(1, 3), 0x80400000u);
    EXPECT_EQ(bitmap.getPixel32(2, 1), 0u);
    BitmapData opaque(2, 2, false, 0);
    // The colour is given with alpha 0, but a bitmap without transparency stores it as 0xFF.
    opaque.fillRect(opaque.rect(), 0x00102030);
    EXPECT_EQ(opaque.getPixel32(1, 1), 0xFF102030u);
}

TEST(BitmapDataOps, SetPixelsConsumesRowsAndRefusesShortData) {
    BitmapData bitmap(3, 2, true, 0);
    // Each row uses up three values even though only two fit, so the second row starts at 4.
    // Skipping the clipped value instead would put 3 at (1, 1).
    bitmap.setPixels({1, 0, 3, 2}, {1, 2, 3, 4, 5, 6}); // the third column falls outside
    EXPECT_EQ(bitmap.getPixel32(1, 0), 1u);
    EXPECT_EQ(bitmap.getPixel32(2, 0), 2u);
    EXPECT_EQ(bitmap.getPixel32(1, 1), 4u);
    EXPECT_EQ(bitmap.getPixel32(2, 1), 5u);
    // Six pixels need six values. The length has to be checked before writing, as the untouched
    // pixel (0, 0) shows.
    EXPECT_THROW(bitmap.setPixels({0, 0, 3, 2}, {1, 2, 3}), std::invalid_argument);
    EXPECT_EQ(bitmap.getPixel32(0, 0), 0u);
}

TEST(BitmapDataOps, DrawHalfSizeAveragesBlocksOfFour) {
    BitmapData source(4, 2, true, 0);
    // Left block: two opaque white and two transparent pixels; right block: opaque red.
    source.setPixel32(0, 0, 0xFFFFFFFF);
    source.setPixel32(1, 1, 0xFFFFFFFF);
    source.fillRect({2, 0, 2, 2}, 0xFFFF0000);
    BitmapData canvas(4, 4, true, 0);
    // At half size the 4 x 2 source covers 2 x 1 target pixels, each the mean of a 2 x 2 block.
    // Two white pixels out of four give 510 / 4 = 127.5, rounded to 0x80 in every channel, alpha
    // included.
    canvas.draw(source, 0.5, 0.5, true);
    EXPECT_EQ(canvas.getPixel32(0, 0), 0x80808080u); // premultiplied 50% white
    EXPECT_EQ(canvas.getPixel32(1, 0), 0xFFFF0000u);
    EXPECT_EQ(canvas.getPixel32(2, 0), 0u); // outside the drawing
    EXPECT_EQ(canvas.getPixel32(0, 1), 0u);
}

TEST(BitmapDataOps, DrawBlendsOverAndCoversPartialPixels) {
    BitmapData source(2, 1, true, 0xFFFFFFFF);
    BitmapData canvas(2, 2, true, 0xFF000000);
    // Two source columns at a quarter: half a target pixel wide, a quarter high.
    canvas.draw(source, 0.25, 0.25, true);
    const uint32_t p = canvas.getPixel32(0, 0);
    EXPECT_EQ(p >> 24, 0xFFu);
    // The drawing covers 0.5 x 0.25 = 0.125 of the pixel, so white over black gives about 32,
    // while alpha stays full because the canvas was opaque.
    EXPECT_NEAR(double((p >> 16) & 0xFF), 255 * 0.125, 1.0);
    EXPECT_EQ(canvas.getPixel32(1, 0), 0xFF000000u);

    BitmapData over(1, 1, true, 0xFF0000FF);
    over.draw(BitmapData(1, 1, true, 0x80800000), 1, 1, false);
    // The source is premultiplied, so red is added as it is and blue is scaled by the remaining
    // alpha: 255 - 128 = 127, or 0x7F.
    EXPECT_EQ(over.getPixel32(0, 0), 0xFF80007Fu); // red at 50% over blue
}

TEST(BitmapDataOps, DrawNearestAndUpscaling) {
    BitmapData source(2, 1, true, 0);
    source.setPixel32(0, 0, 0xFF00FF00);
    source.setPixel32(1, 0, 0xFF0000FF);
    BitmapData canvas(4, 2, true, 0);
    // Without smoothing, target columns 0 and 1 take source column 0 and columns 2 and 3 take
    // column 1, with no mixed colour at the border.
    canvas.draw(source, 2, 2, false);
    EXPECT_EQ(canvas.getPixel32(1, 1), 0xFF00FF00u);
    EXPECT_EQ(canvas.getPixel32(2, 0), 0xFF0000FFu);
    // A scale of zero or below is refused in either direction and with either smoothing setting.
    EXPECT_THROW(canvas.draw(source, 0, 1, true), std::invalid_argument);
    EXPECT_THROW(canvas.draw(source, 1, -1, false), std::invalid_argument);
}

TEST(ImageDecoder, PngIsPremultipliedAtDecode) {
    auto bitmap = ImageDecoder::decode(encodePng(4, 2, sampleRgba()));
    ASSERT_EQ(bitmap->width(), 4);
    ASSERT_EQ(bitmap->height(), 2);
    EXPECT_TRUE(bitmap->transparent());
    EXPECT_EQ(bitmap->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(bitmap->getPixel32(1, 0), 0x80008000u); // green 255 at alpha 128
    EXPECT_EQ(bitmap->getPixel32(2, 0), 0u);
    EXPECT_EQ(bitmap->getPixel32(3, 1), 0xFF0000FFu);
}

TEST(ImageDecoder, JpegIsOpaque) {
    std::vector<uint8_t> rgba(16 * 16 * 4);
    // One flat colour over the whole picture keeps the compression error small, so a tolerance of
    // 4 per channel is enough.
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = 200, rgba[i + 1] = 100, rgba[i + 2] = 50, rgba[i + 3] = 255;
    auto bitmap = ImageDecoder::decode(encodeJpeg(16, 16, rgba));
    ASSERT_EQ(bitmap->width(), 16);
    EXPECT_FALSE(bitmap->transparent());
    const uint32_t p = bitmap->getPixel32(8, 8);
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_NEAR(double((p >> 16) & 0xFF), 200, 4);
    EXPECT_NEAR(double(p & 0xFF), 50, 4);
}

TEST(ImageDecoder, BadDataGivesAClearError) {
    const auto png = encodePng(4, 2, sampleRgba());
    std::vector<uint8_t> rgba(16 * 16 * 4, 255);
    const auto jpeg = encodeJpeg(16, 16, rgba);
    std::vector<uint8_t> hugePng = png;
    // Offset 16 follows the 8-byte signature and the first chunk's 4-byte length and 4-byte type.
    // It is the high byte of the width, turning 4 into 0x7F000004.
    hugePng[16] = 0x7F; // the width in the header: about two billion pixels

    // The 12 bytes cut from one PNG are its empty closing chunk (length, type, checksum), and the
    // 2 cut from one JPEG are its end marker, so in those two cases the picture data itself is
    // complete.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"a bitmap file", {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0}},
        {"PNG signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"PNG cut in half", std::vector<uint8_t>(png.begin(), png.begin() + long(png.size() / 2))},
        {"PNG without its last chunk", std::vector<uint8_t>(png.begin(), png.end() - 12)},
        {"PNG of a huge size", hugePng},
        {"JPEG cut in half", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + long(jpeg.size() / 2))},
        {"JPEG without its end marker", std::vector<uint8_t>(jpeg.begin(), jpeg.end() - 2)},
        {"JPEG header only", {0xFF, 0xD8, 0xFF, 0xE0, 0x00}},
    };
    for (const auto& c : cases) {
        try {
            ImageDecoder::decode(c.bytes);
            // This failure is not fatal, so the remaining cases still run.
            ADD_FAILURE() << c.what << " was decoded";
        } catch (const PictureDecodeError& e) {
            // The reason alone, for a caller that names the picture itself, and in the message.
            EXPECT_FALSE(e.reason().empty()) << c.what;
            EXPECT_EQ(std::string(e.what()), "Cannot decode picture: " + e.reason()) << c.what;
        }
    }
}

// The header is checked against the largest texture before anything is decoded: a small file that
// claims a picture beyond it is refused with its size.
TEST(ImageDecoder, APictureBeyondTheTextureLimitIsRefusedFromItsHeader) {
    std::vector<uint8_t> rgba(16 * 16 * 4, 255);
    auto png = encodePng(16, 16, rgba);
    auto jpeg = encodeJpeg(16, 16, rgba);
    auto setBigEndian16 = [](std::vector<uint8_t>& bytes, size_t at, int value) {
        bytes[at] = uint8_t(value >> 8);
        bytes[at + 1] = uint8_t(value & 0xFF);
    };
    // The PNG's width is bytes 16 to 19; the JPEG's frame header holds height, then width.
    setBigEndian16(png, 18, ImageDecoder::MAX_SIDE + 1);
    size_t frame = 2;
    // Walks the JPEG segments from just after the 2-byte start marker. A segment's length counts
    // its own two bytes but not the marker, hence 2 + length per step. It stops at a baseline
    // (0xC0) or progressive (0xC2) frame header, and the bound keeps the width bytes inside the
    // data.
    while (frame + 9 < jpeg.size() && !(jpeg[frame] == 0xFF && (jpeg[frame + 1] == 0xC0 || jpeg[frame + 1] == 0xC2)))
        frame += 2 + ((size_t(jpeg[frame + 2]) << 8) | jpeg[frame + 3]);
    ASSERT_LT(frame + 9, jpeg.size()) << "no frame header";
    // Marker, length and sample precision take 5 bytes and the height 2 more, which puts the width
    // at offset 7.
    setBigEndian16(jpeg, frame + 7, ImageDecoder::MAX_SIDE + 1);
    // Pins the limit, because the expected message below spells out 4097.
    EXPECT_EQ(ImageDecoder::MAX_SIDE, 4096);
    for (const auto* bytes : {&png, &jpeg}) {
        try {
            ImageDecoder::decode(*bytes);
            ADD_FAILURE() << "decoded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("4097x16 pixels is too large"), std::string::npos) << e.what();
        }
    }
}
