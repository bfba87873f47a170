/*
 * Holds a 32-bit ARGB image, row by row, and offers pixel access, block copies, fills, scaled
 * drawing and PNG output. Colours are blended as premultiplied by alpha and converted to straight
 * alpha for export. Bitmaps can share one pixel vector: reads go straight to mPixels, while writes
 * pass through writable(), which first makes a private copy if the vector is shared. A bitmap that
 * is not transparent has its alpha forced to 255 on each path that stores pixels.
 */
#include "platform/BitmapData.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include <stb/stb_image_write.h>

#include "platform/Log.h"

namespace vantrel::platform {

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor)
    : mWidth(width), mHeight(height), mTransparent(transparent) {
    // The check comes before the allocation, since a negative size converted to size_t would
    // become huge.
    if (width <= 0 || height <= 0) throw std::invalid_argument("Invalid BitmapData size");
    if (!transparent) fillColor |= 0xFF000000u;
    mPixels = std::make_shared<std::vector<uint32_t>>(size_t(width) * size_t(height), fillColor);
}

// Gives this bitmap its own vector when another owner shares it; the other owners keep the old
// one. A pointer taken from mPixels before this call may therefore refer to pixels that are no
// longer this bitmap's.
std::vector<uint32_t>& BitmapData::writable() {
    if (mPixels.use_count() > 1) mPixels = std::make_shared<std::vector<uint32_t>>(*mPixels);
    return *mPixels;
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    // Outside the bitmap reads as 0, fully transparent, even when the bitmap itself is opaque.
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return 0;
    return (*mPixels)[size_t(y) * mWidth + x];
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    // Returning before writable() means a write outside the bitmap does not cost a copy of shared
    // pixels.
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
    if (!mTransparent) argb |= 0xFF000000u;
    writable()[size_t(y) * mWidth + x] = argb;
}

namespace {

// The part of rect inside a bitmap of the given size (width or height 0 when nothing is).
PixelRect clipTo(const PixelRect& rect, int width, int height) {
    const long left = std::max<long>(rect.x, 0), top = std::max<long>(rect.y, 0);
    // A negative width or height counts as 0. For a 16 by 8 bitmap, the rectangle at (-5, 0) of 20
    // by 10 becomes 15 by 8 at (0, 0).
    const long right = std::min<long>(long(rect.x) + std::max(rect.width, 0), width);
    const long bottom = std::min<long>(long(rect.y) + std::max(rect.height, 0), height);
    if (right <= left || bottom <= top) return {int(left), int(top), 0, 0};
    return {int(left), int(top), int(right - left), int(bottom - top)};
}

// Source-over of a premultiplied colour given as four channels 0..255 (alpha last).
uint32_t composite(const float* src, uint32_t dst) {
    // The colour is already multiplied by its alpha, so only the destination is scaled. Alpha 128
    // over alpha 255 gives 128 + 255 * 127 / 255 = 255, still opaque. The clamp keeps a sum above
    // 255 from spilling into the next channel's bits.
    const float inverse = 1.0f - src[3] / 255.0f;
    auto channel = [&](float s, int shift) {
        const float v = s + float((dst >> shift) & 0xFF) * inverse;
        return uint32_t(std::clamp(std::lround(v), 0L, 255L)) << shift;
    };
    return channel(src[3], 24) | channel(src[0], 16) | channel(src[1], 8) | channel(src[2], 0);
}

// For each target index 0..count-1 along one axis: the source indices its footprint
// [t / scale, (t + 1) / scale) covers within 0..size-1, with the overlap of each as its weight,
// multiplied by scale (so a fully covered footprint sums to 1).
struct Footprints {
    std::vector<int> first;   // per target: first source index
    std::vector<int> offset;  // per target: start in weights (count + 1 entries)
    std::vector<float> weights;

    Footprints(int count, int size, double scale) : first(count), offset(count + 1) {
        for (int t = 0; t < count; ++t) {
            // At scale 0.4, target 0 covers [0, 2.5) and gets the weights 0.4, 0.4 and 0.2. At
            // scale 0.5 with 5 source pixels, target 2 covers [4, 6), of which only pixel 4
            // exists; its weights sum to 0.5, so that edge comes out half covered.
            const double from = t / scale, to = (t + 1) / scale;
            const int begin = std::max(0, int(std::floor(from)));
            const int end = std::min(size, int(std::ceil(to)));
            first[t] = begin;
            offset[t] = int(weights.size());
            for (int i = begin; i < end; ++i) {
                const double overlap = std::min<double>(i + 1, to) - std::max<double>(i, from);
                weights.push_back(float(std::max(0.0, overlap) * scale));
            }
        }
        // The extra entry lets count() work for the last target as well.
        offset[count] = int(weights.size());
    }
    int count(int t) const { return offset[t + 1] - offset[t]; }
    const float* weightsOf(int t) const { return weights.data() + offset[t]; }
};

} // namespace

// Replaces pixels, alpha included, without blending. Parts of the rectangle that fall outside
// either bitmap are left out.
void BitmapData::copyPixels(const BitmapData& source, const PixelRect& sourceRect, int destX, int destY) {
    PixelRect src = clipTo(sourceRect, source.mWidth, source.mHeight);
    // Where the clipped source lands, clipped to this bitmap.
    const long shiftX = long(destX) - sourceRect.x, shiftY = long(destY) - sourceRect.y;
    const long left = std::max<long>(src.x + shiftX, 0), top = std::max<long>(src.y + shiftY, 0);
    const long right = std::min<long>(src.x + src.width + shiftX, mWidth);
    const long bottom = std::min<long>(src.y + src.height + shiftY, mHeight);
    if (right <= left || bottom <= top) return;
    const int width = int(right - left);
    // This bitmap stops sharing its pixels first, so that the source's are read where they are now.
    uint32_t* const pixels = writable().data();
    // Rows in the order that keeps an overlapping copy within one bitmap correct.
    const bool upwards = &source == this && shiftY > 0;
    for (long n = 0; n < bottom - top; ++n) {
        const long y = upwards ? bottom - 1 - n : top + n;
        const uint32_t* from = source.mPixels->data() + size_t(y - shiftY) * source.mWidth + (left - shiftX);
        uint32_t* to = pixels + size_t(y) * mWidth + left;
        std::memmove(to, from, size_t(width) * sizeof(uint32_t));
        if (!mTransparent)
            for (int x = 0; x < width; ++x) to[x] |= 0xFF000000u;
    }
}

void BitmapData::fillRect(const PixelRect& rect, uint32_t argb) {
    const PixelRect r = clipTo(rect, mWidth, mHeight);
    if (!mTransparent) argb |= 0xFF000000u;
    // An empty result leaves before writable(), so shared pixels stay shared.
    if (r.width <= 0 || r.height <= 0) return;
    uint32_t* const pixels = writable().data();
    for (int y = r.y; y < r.y + r.height; ++y) std::fill_n(pixels + size_t(y) * mWidth + r.x, r.width, argb);
}

// Takes the pixels row by row. A position outside the bitmap still uses up its entry, which keeps
// the rest aligned. The length is checked first, so a short list changes nothing; a negative width
// or height needs no pixels and writes none.
void BitmapData::setPixels(const PixelRect& rect, const std::vector<uint32_t>& pixels) {
    const size_t needed = size_t(std::max(rect.width, 0)) * size_t(std::max(rect.height, 0));
    if (pixels.size() < needed) throw std::invalid_argument("Not enough pixels for the rectangle");
    size_t i = 0;
    for (int row = 0; row < rect.height; ++row)
        for (int column = 0; column < rect.width; ++column) setPixel32(rect.x + column, rect.y + row, pixels[i++]);
}

// Blends the scaled source over this bitmap, starting at its top left corner.
void BitmapData::draw(const BitmapData& source, double scaleX, double scaleY, bool smoothing) {
    // Written as !(scale > 0) so that NaN is refused too.
    if (!(scaleX > 0) || !(scaleY > 0) || !std::isfinite(scaleX) || !std::isfinite(scaleY))
        throw std::invalid_argument("Bitmap drawing needs positive, finite scales");
    // When drawing onto itself, the copy shares the pixels until the first write detaches this
    // bitmap; the copy then still holds the untouched image to read from. Otherwise it is a 1 by 1
    // placeholder.
    const BitmapData copy = &source == this ? source : BitmapData(1, 1);
    const BitmapData& src = &source == this ? copy : source;
    // A partly covered last column counts: 5 pixels at scale 0.5 give 3 columns. The minimum is
    // taken in double, before a very large product could overflow int.
    const int width = int(std::min<double>(mWidth, std::ceil(src.mWidth * scaleX)));
    const int height = int(std::min<double>(mHeight, std::ceil(src.mHeight * scaleY)));
    if (width <= 0 || height <= 0) return;

    if (!smoothing) {
        for (int y = 0; y < height; ++y) {
            // Picks the source row under the centre of the target row: at scale 2, rows 0 and 1
            // read row 0, and row 2 reads row 1. With 5 rows at scale 0.5, target row 2 has its
            // centre at 5, past the end, and is left as it was.
            const int sy = int((y + 0.5) / scaleY);
            if (sy >= src.mHeight) continue;
            for (int x = 0; x < width; ++x) {
                const int sx = int((x + 0.5) / scaleX);
                if (sx >= src.mWidth) continue;
                const uint32_t p = (*src.mPixels)[size_t(sy) * src.mWidth + sx];
                const float channels[4] = {float((p >> 16) & 0xFF), float((p >> 8) & 0xFF), float(p & 0xFF),
                                           float(p >> 24)};
                setPixel32(x, y, composite(channels, getPixel32(x, y)));
            }
        }
        return;
    }

    // Separable area average: each source row is first reduced to the target's columns, then the
    // rows a target row covers are summed with their weights.
    const Footprints columns(width, src.mWidth, scaleX), rows(height, src.mHeight, scaleY);
    std::vector<float> reduced(size_t(width) * 4), sum(size_t(width) * 4);
    // Remembers which source row is in reduced. Neighbouring target rows often share one: at scale
    // 0.4, row 2 closes target row 0 and opens target row 1, yet is reduced once. Enlarging reuses
    // rows even more.
    int reducedRow = -1;
    for (int y = 0; y < height; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        const float* rowWeights = rows.weightsOf(y);
        for (int k = 0; k < rows.count(y); ++k) {
            const int sy = rows.first[y] + k;
            if (sy != reducedRow) {
                reducedRow = sy;
                const uint32_t* line = src.mPixels->data() + size_t(sy) * src.mWidth;
                for (int x = 0; x < width; ++x) {
                    // Averaging premultiplied values gives each pixel's colour a say in proportion
                    // to its alpha, so transparent pixels do not tint the result.
                    float acc[4] = {0, 0, 0, 0};
                    const float* w = columns.weightsOf(x);
                    for (int j = 0; j < columns.count(x); ++j) {
                        const uint32_t p = line[columns.first[x] + j];
                        acc[0] += w[j] * float((p >> 16) & 0xFF);
                        acc[1] += w[j] * float((p >> 8) & 0xFF);
                        acc[2] += w[j] * float(p & 0xFF);
                        acc[3] += w[j] * float(p >> 24);
                    }
                    std::copy(acc, acc + 4, reduced.begin() + size_t(x) * 4);
                }
            }
            for (size_t i = 0; i < sum.size(); ++i) sum[i] += rowWeights[k] * reduced[i];
        }
        // Rounding to whole channel values waits until here, after both averaging steps.
        for (int x = 0; x < width; ++x) setPixel32(x, y, composite(sum.data() + size_t(x) * 4, getPixel32(x, y)));
    }
}

std::vector<uint8_t> BitmapData::toStraightRgba() const {
    const std::vector<uint32_t>& pixels = *mPixels;
    std::vector<uint8_t> out(pixels.size() * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        uint32_t p = pixels[i];
        uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // Undoes the premultiplication with rounding: alpha 128 and red 64 give (64 * 255 + 64) /
        // 128 = 128. Alpha 0 would divide by zero and 255 would change nothing, so both skip it.
        // The cap covers a channel larger than its alpha.
        if (a != 0 && a != 255) {
            r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
            g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
            b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
        }
        out[i * 4 + 0] = uint8_t(r);
        out[i * 4 + 1] = uint8_t(g);
        out[i * 4 + 2] = uint8_t(b);
        out[i * 4 + 3] = uint8_t(a);
    }
    return out;
}

// Encodes into memory before opening the file, so an encoding failure does not touch what is at
// the path. Each failure is logged and returns false.
bool BitmapData::savePng(const char* path) const {
    auto rgba = toStraightRgba();
    std::vector<uint8_t> png;
    // The encoder hands over its output through this callback, and context is the png vector
    // passed below.
    auto append = [](void* context, void* data, int size) {
        auto& out = *static_cast<std::vector<uint8_t>*>(context);
        auto* bytes = static_cast<const uint8_t*>(data);
        out.insert(out.end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, mWidth, mHeight, 4, rgba.data(), mWidth * 4) || png.empty()) {
        log(std::string("[Platform] Could not encode PNG file: ") + path);
        return false;
    }
    // Every step is checked: a full disk (or /dev/full) fails at the write, the flush or the close.
    std::FILE* file = std::fopen(path, "wb");
    if (!file) {
        log(std::string("[Platform] Could not write PNG file: ") + path + " (" + std::strerror(errno) + ")");
        return false;
    }
    bool ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // The flush stands first in the condition so that it runs even after a failed write.
    ok = std::fflush(file) == 0 && ok;
    // Saved before fclose(), which may change errno. The close runs in either case to release the
    // file, and its own error is reported only if nothing failed earlier.
    int reason = ok ? 0 : errno;
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        reason = errno;
    }
    if (!ok) {
        log(std::string("[Platform] Could not write PNG file: ") + path + " (" + std::strerror(reason) + ")");
        return false;
    }
    return true;
}

} // namespace vantrel::platform
