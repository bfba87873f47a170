/*
 * Maps a format's name to the GPU context's enum value by exact, case-sensitive comparison; a name
 * matching none of the three throws ArgumentError.
 */
#include "engine/textures/TextureFormat.h"

#include "engine/errors/Errors.h"

namespace vantrel {

platform::TextureFormat TextureFormat::toPlatform(const std::string& format) {
    if (format == BGRA) return platform::TextureFormat::Bgra;
    if (format == COMPRESSED) return platform::TextureFormat::Compressed;
    if (format == COMPRESSED_ALPHA) return platform::TextureFormat::CompressedAlpha;
    throw ArgumentError("Invalid texture format: " + format);
}

} // namespace vantrel
