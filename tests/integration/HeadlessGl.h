#pragma once
// Shared set-up of the integration tests: a headless SdlHost with a delivered GlContext3D.
#include <gtest/gtest.h>

#include <memory>

#include "platform/sdl/GlContext3D.h"
#include "platform/sdl/GlslTranslatorHook.h"
#include "platform/sdl/SdlHost.h"

namespace vantrel::platform::testing {

inline SdlHostOptions headlessOptions(int width = 1024, int height = 768) {
    SdlHostOptions o;
    o.screenWidth = width;
    o.screenHeight = height;
    o.headless = true;
    return o;
}

// A headless host (its GL driver libraries stay loaded until the process ends).
inline std::unique_ptr<SdlHost> makeHeadlessHost(int width = 1024, int height = 768) {
    return std::make_unique<SdlHost>(headlessOptions(width, height));
}

// Requests a context on the first surface and runs the frame that delivers it.
inline std::shared_ptr<GlContext3D> requestContext(SdlHost& host) {
    Stage3D& surface = *host.platform().stage().stage3Ds().front();
    surface.requestContext3D("auto", "baselineConstrained");
    host.runFrame();
    return std::dynamic_pointer_cast<GlContext3D>(surface.context3D());
}

// Plugs a translator in for one test and puts the previous one back.
class TranslatorScope {
public:
    explicit TranslatorScope(GlslTranslator translator) : mPrevious(glslTranslator()) {
        setGlslTranslator(std::move(translator));
    }
    ~TranslatorScope() { setGlslTranslator(mPrevious); }

private:
    GlslTranslator mPrevious;
};

} // namespace vantrel::platform::testing
