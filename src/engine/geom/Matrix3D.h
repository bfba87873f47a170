#pragma once
#include <array>

namespace vantrel {

// A 4x4 matrix (native.geom.Matrix3D) as 16 floats in the platform's raw-data order: rawData[0..3]
// hold the first column of the column-vector matrix (x axis: a, b, 0, 0), rawData[12..15] the
// translation (tx, ty, tz, 1). Read as a row-major array, the same 16 floats are the matrix of the
// row-vector convention. This is the layout that MatrixUtil::convertTo3D writes (a at 0, b at 1, c at
// 4, d at 5, tx at 12, ty at 13) and that the render support hands to the GPU context.
struct Matrix3D {
    std::array<float, 16> rawData{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    void identity() { rawData = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }
    // Copies 16 values from index `index` of the source (transposed when asked).
    void copyRawDataFrom(const double* source, int index = 0, bool transpose = false) {
        for (int i = 0; i < 16; ++i) {
            int target = transpose ? (i % 4) * 4 + i / 4 : i;
            rawData[target] = static_cast<float>(source[index + i]);
        }
    }
    const float* data() const { return rawData.data(); }
    bool operator==(const Matrix3D& m) const { return rawData == m.rawData; }
};

} // namespace vantrel
