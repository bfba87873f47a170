#include "platform/sdl/GlslTranslatorHook.h"

namespace vantrel::platform {

namespace {
GlslTranslator& slot() {
    static GlslTranslator translator;
    return translator;
}
} // namespace

void setGlslTranslator(GlslTranslator translator) { slot() = std::move(translator); }

const GlslTranslator& glslTranslator() { return slot(); }

} // namespace vantrel::platform
