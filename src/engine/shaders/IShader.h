#pragma once

#include <cstdint>
#include <vector>

namespace vantrel::platform {
class Context3D;
}

namespace vantrel {

// A GPU shader program half (vertex or fragment) in assembled shader-assembly bytes.
class IShader {
public:
    IShader() = default;
    IShader(const IShader&) = delete;
    IShader& operator=(const IShader&) = delete;
    virtual ~IShader() = default;

    // The assembled program.
    virtual const std::vector<uint8_t>& opCode() const = 0;
    // Lets the shader upload constants of its own from `firstRegister` on; called on every draw.
    virtual void setConstants(platform::Context3D& context, int firstRegister) = 0;

private:
    friend class Program3DCache;
    // The shader's number in the program cache: 0 until first used, then unique for the
    // process. It lives in the shader itself, so it goes with the shader and is never reused.
    uint32_t mProgramCacheUid = 0;
};

} // namespace vantrel
