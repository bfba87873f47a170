#pragma once
// Shared set-up of the integration tests: a headless SdlHost with a delivered GlContext3D.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <cstring>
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
    o.keepLastFrame = true;
    return o;
}

// Mesa's GL driver libraries are unloaded when SDL shuts its video down; LeakSanitizer then cannot
// name the library of their leaks, so tests/lsan.supp cannot match them. Pinning the libraries
// that GL loaded keeps them named.
inline void pinGlDrivers() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* path = info->dlpi_name;
            if (path && (std::strstr(path, "/dri/") || std::strstr(path, "libEGL") || std::strstr(path, "libLLVM") ||
                         std::strstr(path, "libgallium") || std::strstr(path, "libglapi")))
                dlopen(path, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

// A headless host whose GL driver libraries stay loaded (see pinGlDrivers).
inline std::unique_ptr<SdlHost> makeHeadlessHost(int width = 1024, int height = 768) {
    auto host = std::make_unique<SdlHost>(headlessOptions(width, height));
    pinGlDrivers();
    return host;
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
