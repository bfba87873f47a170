#pragma once
#include <cstdint>
#include <vector>

#include "platform/Context3D.h"
#include "platform/fake/FakeResource.h"

namespace vantrel::platform {

// A program of the fake context: keeps the bytes of its last upload.
class FakeProgram3D final : public Program3D, public FakeResource {
public:
    FakeProgram3D(const std::shared_ptr<FakeContext3D>& context, std::string name) : FakeResource(context, std::move(name)) {}

    void upload(const std::vector<uint8_t>& vertexProgram, const std::vector<uint8_t>& fragmentProgram) override;
    void dispose() override { disposeOnce(); }

    std::vector<uint8_t> vertexProgram, fragmentProgram;
    int uploadCount = 0;
    bool uploaded() const { return uploadCount > 0; }
};

} // namespace vantrel::platform
