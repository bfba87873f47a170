#pragma once
#include <string>

#include "platform/Context3D.h"

namespace vantrel {

// The names of the texture pixel formats. A holder of constants: never instantiated.
struct TextureFormat {
    TextureFormat() = delete;

    static inline const std::string BGRA = "bgra";
    static inline const std::string COMPRESSED = "compressed";
    static inline const std::string COMPRESSED_ALPHA = "compressedAlpha";

    // The GPU context's format of a name; ArgumentError "Invalid texture format: <name>" for others.
    static platform::TextureFormat toPlatform(const std::string& format);
};

} // namespace vantrel
