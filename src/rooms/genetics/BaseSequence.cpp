/*
 * Works out base letters by walking one four-entry table, whose order sets both the touch cycle
 * and the matching of flags and pictures by index.
 */
#include "rooms/genetics/BaseSequence.h"

#include "services/PuzzleAnswers.h"

namespace vantrel {

const BaseSequence::Base* BaseSequence::base(char letter) {
    for (const Base& base : kBases)
        if (base.letter == letter) return &base;
    return nullptr;
}

char BaseSequence::read(std::string_view stored) {
    if (stored.size() == 1 && base(stored[0])) return stored[0];
    return 'n';
}

std::optional<char> BaseSequence::next(char current, const Available& available) {
    // An empty position starts at index 0, a filled one just past its own base, and the search
    // never wraps. With only a and g available, touches give n, a, g, then n again.
    size_t from = 0;
    for (size_t i = 0; i < kBases.size(); ++i)
        if (kBases[i].letter == current) from = i + 1;
    for (size_t i = from; i < kBases.size(); ++i)
        if (available[i]) return kBases[i].letter;
    if (current == 'n') return std::nullopt;
    return 'n';
}

std::string_view BaseSequence::connector(char first, char second) {
    // Must stay in the order of kBases, since the index found there picks the picture.
    static constexpr std::string_view kPictures[] = {"at_connect", "ta_connect", "gc_connect", "cg_connect"};
    for (size_t i = 0; i < kBases.size(); ++i)
        if (kBases[i].letter == first && kBases[i].complement == second) return kPictures[i];
    return {};
}

bool BaseSequence::matches(std::size_t set, const std::array<char, 10>& letters) {
    if (set >= answers::MicroscopeSets.size()) return false;
    for (std::size_t p = 0; p < letters.size(); ++p)
        if (letters[p] != answers::microscopeBase(set, p)) return false;
    return true;
}

} // namespace vantrel
