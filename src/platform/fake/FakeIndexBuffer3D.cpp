/*
 * Copies uploaded indices into a plain vector that tests can read, after checking state, range and
 * pointer in that order.
 */
#include "platform/fake/FakeIndexBuffer3D.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/Context3DChecks.h"

namespace vantrel::platform {

void FakeIndexBuffer3D::uploadFromVector(const uint16_t* values, int startOffset, int count) {
    checkUsable();
    checkIndexUpload(numIndices(), startOffset, count);
    // A null pointer is accepted only when nothing is to be copied.
    if (count > 0 && !values) throw std::invalid_argument("No index data");
    // std::copy checks no bounds, hence the earlier range check. Offset 3 and count 3 fill
    // elements 3 to 5.
    std::copy(values, values + count, data.begin() + startOffset);
    ++uploadCount;
    if (recording()) record("uploadFromVector(" + std::to_string(startOffset) + "," + std::to_string(count) + ")");
}

} // namespace vantrel::platform
