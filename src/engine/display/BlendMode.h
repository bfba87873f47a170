#pragma once
#include <string>
#include <utility>

#include "platform/Context3D.h"

namespace vantrel {

// Blend-mode names and their GPU blend factors: one table for premultiplied colours and
// one for straight colours. "auto" has no entry: an object in "auto" draws in its parent's mode.
// A holder of constants: never instantiated.
struct BlendMode {
    BlendMode() = delete;

    static inline const std::string AUTO = "auto";
    static inline const std::string NONE = "none";
    static inline const std::string NORMAL = "normal";
    static inline const std::string ADD = "add";
    static inline const std::string MULTIPLY = "multiply";
    static inline const std::string SCREEN = "screen";
    static inline const std::string ERASE = "erase";

    // Factor names as the GPU context's blend-factor setting names them ("one", "sourceAlpha", ...).
    using Factors = std::pair<std::string, std::string>;

    // ArgumentError "Invalid blend mode" for a mode not in the chosen table. The pair stays valid until
    // the mode is registered anew.
    static const Factors& getBlendFactors(const std::string& mode, bool premultipliedAlpha = true);
    // Sets name's pair in the chosen table; the other table gets the same pair when it has none.
    static void registerMode(const std::string& name, const std::string& sourceFactor, const std::string& destFactor,
                             bool premultipliedAlpha = true);

    // The one stored copy of a mode name: equal names give the same address, so the drawing code
    // compares modes by address. The copy lives as long as the program.
    static const std::string* intern(const std::string& name);

    // "one" -> BlendFactor::One, ...; ArgumentError for an unknown name.
    static platform::BlendFactor toPlatformFactor(const std::string& factorName);
};

} // namespace vantrel
