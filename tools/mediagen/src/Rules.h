#pragma once
#include <string>
#include <vector>

#include "Manifest.h"

namespace vantrel::mediagen {

struct RuleReport {
    std::vector<std::string> errors;   // the build fails on any of these
    std::vector<std::string> warnings; // printed, the build goes on
};

// Checks the manifest as a whole: one entry per output path, the same-size groups (texture
// swaps and clip frames), that no two sheets that can be loaded at the same time (a room's own,
// those of one room it walks to, and the always-loaded groups) hold one sub-texture name with
// different sizes, and that no texture loaded with a clip joins it by its prefix (a stranger
// starting with the prefix, or a frame held by a second sheet).
RuleReport checkRules(const Manifest& manifest);

} // namespace vantrel::mediagen
