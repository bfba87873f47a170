/*
 * Draws the picture of the two touch markers in software and keeps the markers placed opposite
 * each other around a centre. The constructor makes the texture first and then two images that
 * share it. Later moves go through moveMarker, which derives the mock position from the real one
 * and mCenter.
 */
#include "engine/events/TouchMarker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/textures/Texture.h"
#include "platform/BitmapData.h"

namespace vantrel {

namespace {

// Samples per pixel along each axis; the circles' edges get the covered fraction.
constexpr int kSubsamples = 4;

// A premultiplied colour with components in [0, 1].
struct Paint {
    double a = 0, r = 0, g = 0, b = 0;

    // A layer of a straight colour and alpha, covering the given part of the pixel, drawn over this.
    void over(double coverage, double red, double green, double blue, double alpha) {
        // Colours are stored multiplied by alpha, so the layer below is simply scaled by what the
        // new layer lets through. White at alpha 0.4 over an empty pixel gives 0.4 in all four
        // components.
        const double srcA = alpha * coverage;
        r = red * srcA + r * (1 - srcA);
        g = green * srcA + g * (1 - srcA);
        b = blue * srcA + b * (1 - srcA);
        a = srcA + a * (1 - srcA);
    }

    // Clamps before rounding so that a component cannot spill into its neighbour's bits; 0.4
    // becomes 102.
    uint32_t argb() const {
        auto byte = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
        return byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
    }
};

} // namespace

TouchMarker::TouchMarker() : mTexture(createTexture()) {
    // The order of adding matters: realMarker and mockMarker find the images by child index.
    for (int i = 0; i < 2; ++i) addChild(createMarkerPicture());
}

std::shared_ptr<Texture> TouchMarker::createTexture() {
    const double scale = Engine::contentScaleFactor();
    const int side = static_cast<int>(32 * scale);
    const double center = side * 0.5;
    const double radius = 12 * scale;
    const double thickness = 1.5 * scale;
    const double outerRadius = radius + thickness;
    const double halfLine = thickness * 0.5;

    // Painted in drawing order: the dark outline ring, the light fill, then the white rim over it.
    auto bitmap = std::make_shared<platform::BitmapData>(side, side, true, 0);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            int darkRing = 0, fill = 0, whiteRing = 0;
            for (int sy = 0; sy < kSubsamples; ++sy) {
                for (int sx = 0; sx < kSubsamples; ++sx) {
                    // Samples sit at the middle of their sub-cells, at offsets 0.125, 0.375, 0.625
                    // and 0.875 within the pixel.
                    const double px = x + (sx + 0.5) / kSubsamples - center;
                    const double py = y + (sy + 0.5) / kSubsamples - center;
                    const double distance = std::sqrt(px * px + py * py);
                    if (std::abs(distance - outerRadius) <= halfLine) ++darkRing;
                    if (distance <= radius) ++fill;
                    if (std::abs(distance - radius) <= halfLine) ++whiteRing;
                }
            }
            // Being a double, this avoids integer division: 8 hits of 16 give a coverage of 0.5.
            constexpr double samples = kSubsamples * kSubsamples;
            Paint paint;
            paint.over(darkRing / samples, 0, 0, 0, 0.3);
            paint.over(fill / samples, 1, 1, 1, 0.4);
            paint.over(whiteRing / samples, 1, 1, 1, 1.0);
            bitmap->setPixel32(x, y, paint.argb());
        }
    }
    return Texture::fromBitmapData(std::move(bitmap), false, false, scale);
}

std::shared_ptr<Image> TouchMarker::createMarkerPicture() const {
    auto picture = std::make_shared<Image>(mTexture);
    picture->setPivotX(mTexture->width() / 2);
    picture->setPivotY(mTexture->height() / 2);
    // Otherwise the marker could become the target of the very touches it shows.
    picture->setTouchable(false);
    return picture;
}

void TouchMarker::onDispose() {
    if (mTexture) mTexture->dispose();
    Sprite::onDispose();
}

DisplayObject& TouchMarker::realMarker() const { return *getChildAt(0); }

DisplayObject& TouchMarker::mockMarker() const { return *getChildAt(1); }

// With the centre at (100, 100) and the real marker at (120, 100), moving to (130, 100) puts the
// mock marker at (70, 100). With withCenter the centre goes to (110, 100) and the mock marker to
// (90, 100). The displacement must be read before the real marker is moved.
void TouchMarker::moveMarker(double x, double y, bool withCenter) {
    if (withCenter) {
        mCenter.x += x - realMarker().x();
        mCenter.y += y - realMarker().y();
    }
    realMarker().setPosition(x, y);
    mockMarker().setPosition(2 * mCenter.x - x, 2 * mCenter.y - y);
}

void TouchMarker::moveCenter(double x, double y) {
    mCenter.setTo(x, y);
    // Moving the real marker to where it already is recomputes only the mirror point.
    moveMarker(realX(), realY());
}

double TouchMarker::realX() const { return realMarker().x(); }
double TouchMarker::realY() const { return realMarker().y(); }
double TouchMarker::mockX() const { return mockMarker().x(); }
double TouchMarker::mockY() const { return mockMarker().y(); }

} // namespace vantrel
