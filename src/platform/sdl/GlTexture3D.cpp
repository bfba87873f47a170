/*
 * Refuses compressed texture data: a disposed texture or context is reported first, otherwise the
 * upload throws as unsupported.
 */
#include "platform/sdl/GlTexture3D.h"

#include <stdexcept>

#include "platform/Context3DChecks.h"

namespace vantrel::platform {

void GlTexture3D::uploadCompressedTextureFromByteArray(const std::vector<uint8_t>&, size_t, bool) {
    checkUsable();
    throw std::runtime_error(kCompressedUnsupportedMessage);
}

} // namespace vantrel::platform
