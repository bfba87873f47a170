#pragma once
#include <vector>

#include "platform/Context3D.h"
#include "platform/fake/FakeResource.h"

namespace vantrel::platform {

// A vertex buffer of the fake context: keeps its contents as uploaded.
class FakeVertexBuffer3D final : public VertexBuffer3D, public FakeResource {
public:
    FakeVertexBuffer3D(const std::shared_ptr<FakeContext3D>& context, std::string name, int numVertices,
                       int data32PerVertex);

    void uploadFromVector(const float* data, int startVertex, int numVertices) override;
    int numVertices() const override { return mNumVertices; }
    int data32PerVertex() const override { return mData32PerVertex; }
    void dispose() override { disposeOnce(); }

    // numVertices * data32PerVertex values, zero where nothing was uploaded.
    std::vector<float> data;
    int uploadCount = 0;

private:
    int mNumVertices, mData32PerVertex;
};

} // namespace vantrel::platform
