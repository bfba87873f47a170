/*
 * Holds vertex data in plain memory and checks an upload before copying it, so that contents and
 * upload count can be read back.
 */
#include "platform/fake/FakeVertexBuffer3D.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/Context3DChecks.h"

namespace vantrel::platform {

FakeVertexBuffer3D::FakeVertexBuffer3D(const std::shared_ptr<FakeContext3D>& context, std::string name,
                                       int numVertices, int data32PerVertex)
    : FakeResource(context, std::move(name)), data(size_t(numVertices) * size_t(data32PerVertex), 0.0f),
      mNumVertices(numVertices), mData32PerVertex(data32PerVertex) {}

void FakeVertexBuffer3D::uploadFromVector(const float* values, int startVertex, int count) {
    checkUsable();
    checkVertexUpload(mNumVertices, startVertex, count);
    if (count > 0 && !values) throw std::invalid_argument("No vertex data");
    // Positions count whole vertices: with 8 values per vertex, startVertex 2 and count 3 fill
    // values 16 to 39.
    std::copy(values, values + size_t(count) * mData32PerVertex, data.begin() + size_t(startVertex) * mData32PerVertex);
    // A refused upload has thrown by now and is not counted.
    ++uploadCount;
    if (recording()) record("uploadFromVector(" + std::to_string(startVertex) + "," + std::to_string(count) + ")");
}

} // namespace vantrel::platform
