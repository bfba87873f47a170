/*
 * Turns a region given in the parent's points into fractions, first of the parent and then of the
 * root texture, and uses the latter to remap texture coordinates. The constructor validates the
 * region and computes both rectangles once; the two adjust methods only read the result. They
 * overwrite coordinates in place, so running them twice over the same data would map it twice.
 */
#include "engine/textures/SubTexture.h"

#include <cmath>

#include "engine/errors/Errors.h"
#include "engine/utils/VertexData.h"

namespace vantrel {

namespace {
// Rounding of sizes given in points of a scaled texture (pixels / scale) may leave a region a hair
// beyond its parent's edge; that much still counts as inside.
constexpr double EDGE_TOLERANCE = 1e-6;

bool regionFits(const Rectangle& r, double parentWidth, double parentHeight) {
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height))
        return false;
    if (r.width < 0 || r.height < 0) return false;
    // The tolerance grows with the parent: 1e-6 for sides up to 1 point, 0.001 for a side of 1000.
    const double toleranceX = EDGE_TOLERANCE * std::max(1.0, parentWidth);
    const double toleranceY = EDGE_TOLERANCE * std::max(1.0, parentHeight);
    return r.x >= -toleranceX && r.y >= -toleranceY && r.x + r.width <= parentWidth + toleranceX &&
           r.y + r.height <= parentHeight + toleranceY;
}
} // namespace

SubTexture::SubTexture(std::shared_ptr<Texture> parentTexture, const Rectangle* region, bool ownsParent)
    : mParent(std::move(parentTexture)), mOwnsParent(ownsParent) {
    if (!mParent) throw ArgumentError("Texture cannot be null");
    Rectangle clipping(0, 0, 1, 1);
    if (region) {
        const double parentWidth = mParent->width(), parentHeight = mParent->height();
        if (!regionFits(*region, parentWidth, parentHeight) || !(parentWidth > 0) || !(parentHeight > 0))
            throw ArgumentError("Invalid sub-texture region");
        // In a 128x64 parent, region (64, 0, 32, 32) becomes (0.5, 0, 0.25, 0.5). An empty parent
        // was refused above, as it would mean dividing by zero.
        clipping.setTo(region->x / parentWidth, region->y / parentHeight, region->width / parentWidth,
                       region->height / parentHeight);
    }
    setClipping(clipping);
}

void SubTexture::setClipping(const Rectangle& value) {
    mClipping = value;
    mRootClipping = value;
    // Walks up while the parent is itself a sub-texture, using each ancestor's own clipping, not
    // its root clipping, which would count the higher levels twice. A clipping (0.5, 0, 0.5, 1)
    // inside (0.25, 0, 0.5, 0.5) gives (0.5, 0, 0.25, 0.5).
    for (auto* ancestor = dynamic_cast<const SubTexture*>(mParent.get()); ancestor;
         ancestor = dynamic_cast<const SubTexture*>(ancestor->mParent.get())) {
        const Rectangle& c = ancestor->mClipping;
        mRootClipping.x = c.x + mRootClipping.x * c.width;
        mRootClipping.y = c.y + mRootClipping.y * c.height;
        mRootClipping.width *= c.width;
        mRootClipping.height *= c.height;
    }
}

void SubTexture::dispose() {
    if (mOwnsParent) mParent->dispose();
    Texture::dispose();
}

void SubTexture::adjustVertexData(VertexData& vertexData, int vertexID, int count) {
    Texture::adjustVertexData(vertexData, vertexID, count);
    Point texCoords;
    for (int i = vertexID; i < vertexID + count; ++i) {
        vertexData.getTexCoords(i, texCoords);
        vertexData.setTexCoords(i, mRootClipping.x + texCoords.x * mRootClipping.width,
                                mRootClipping.y + texCoords.y * mRootClipping.height);
    }
}

void SubTexture::adjustTexCoords(std::vector<double>& texCoords, int startIndex, int stride, int count) {
    const int length = static_cast<int>(texCoords.size());
    // With 32 values, start 6 and stride 6, this yields (32 - 6 - 2) / 8 + 1 = 4 pairs. The loop
    // also checks the bounds, so a count that is too large stops at the end of the vector.
    if (count < 0) count = (length - startIndex - 2) / (stride + 2) + 1;
    int i = startIndex;
    for (int n = 0; n < count && i >= 0 && i + 1 < length; ++n, i += stride + 2) {
        texCoords[i] = mRootClipping.x + texCoords[i] * mRootClipping.width;
        texCoords[i + 1] = mRootClipping.y + texCoords[i + 1] * mRootClipping.height;
    }
}

} // namespace vantrel
