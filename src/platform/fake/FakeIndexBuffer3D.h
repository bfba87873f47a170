#pragma once
#include <cstdint>
#include <vector>

#include "platform/Context3D.h"
#include "platform/fake/FakeResource.h"

namespace vantrel::platform {

// An index buffer of the fake context: keeps its contents as uploaded.
class FakeIndexBuffer3D final : public IndexBuffer3D, public FakeResource {
public:
    FakeIndexBuffer3D(const std::shared_ptr<FakeContext3D>& context, std::string name, int numIndices)
        : FakeResource(context, std::move(name)), data(size_t(numIndices), 0) {}

    void uploadFromVector(const uint16_t* data, int startOffset, int count) override;
    int numIndices() const override { return int(data.size()); }
    void dispose() override { disposeOnce(); }

    std::vector<uint16_t> data;
    int uploadCount = 0;
};

} // namespace vantrel::platform
