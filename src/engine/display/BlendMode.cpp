/*
 * Maps blend-mode names to pairs of factor names, and factor names to the context's enum values.
 * Drawing code looks up a pair by mode and alpha kind, then converts both halves. Modes can be
 * added at run time, and interned names give each mode one lasting address.
 */
#include "engine/display/BlendMode.h"

#include <map>
#include <set>

#include "engine/errors/Errors.h"

namespace vantrel {

namespace {

using Table = std::map<std::string, BlendMode::Factors>;

// [0]: straight colours, [1]: premultiplied colours.
Table* tables() {
    // Built at first use and writable, since registerMode changes it.
    static Table t[2] = {
        {
            {"none", {"one", "zero"}},
            {"normal", {"sourceAlpha", "oneMinusSourceAlpha"}},
            {"add", {"sourceAlpha", "destinationAlpha"}},
            {"multiply", {"destinationColor", "oneMinusSourceAlpha"}},
            {"screen", {"sourceAlpha", "one"}},
            {"erase", {"zero", "oneMinusSourceAlpha"}},
        },
        {
            {"none", {"one", "zero"}},
            {"normal", {"one", "oneMinusSourceAlpha"}},
            {"add", {"one", "one"}},
            {"multiply", {"destinationColor", "oneMinusSourceAlpha"}},
            {"screen", {"one", "oneMinusSourceColor"}},
            {"erase", {"zero", "oneMinusSourceAlpha"}},
        },
    };
    return t;
}

} // namespace

const BlendMode::Factors& BlendMode::getBlendFactors(const std::string& mode, bool premultipliedAlpha) {
    const Table& table = tables()[premultipliedAlpha ? 1 : 0];
    auto it = table.find(mode);
    if (it == table.end()) throw ArgumentError("Invalid blend mode");
    // Map entries do not move, so the reference survives the registration of other modes.
    return it->second;
}

void BlendMode::registerMode(const std::string& name, const std::string& sourceFactor, const std::string& destFactor,
                             bool premultipliedAlpha) {
    Table& chosen = tables()[premultipliedAlpha ? 1 : 0];
    Table& other = tables()[premultipliedAlpha ? 0 : 1];
    // Factor names are stored unchecked; a wrong one throws only when toPlatformFactor converts
    // it.
    chosen[name] = {sourceFactor, destFactor};
    // Only a missing entry is filled: a name new to both tables gets the pair in both, while a
    // second call for the other table replaces just that one.
    if (other.find(name) == other.end()) other[name] = {sourceFactor, destFactor};
}

const std::string* BlendMode::intern(const std::string& name) {
    // Set elements never move and none is erased, which keeps the addresses fixed. Being local,
    // the set also exists when static members such as RenderSupport's call this during start-up.
    static std::set<std::string, std::less<>> names;
    return &*names.insert(name).first;
}

platform::BlendFactor BlendMode::toPlatformFactor(const std::string& name) {
    using F = platform::BlendFactor;
    static const std::map<std::string, F> factors = {
        {"zero", F::Zero},
        {"one", F::One},
        {"sourceAlpha", F::SourceAlpha},
        {"oneMinusSourceAlpha", F::OneMinusSourceAlpha},
        {"destinationAlpha", F::DestinationAlpha},
        {"oneMinusDestinationAlpha", F::OneMinusDestinationAlpha},
        {"sourceColor", F::SourceColor},
        {"oneMinusSourceColor", F::OneMinusSourceColor},
        {"destinationColor", F::DestinationColor},
        {"oneMinusDestinationColor", F::OneMinusDestinationColor},
    };
    auto it = factors.find(name);
    if (it == factors.end()) throw ArgumentError("Invalid blend factor: " + name);
    return it->second;
}

} // namespace vantrel
