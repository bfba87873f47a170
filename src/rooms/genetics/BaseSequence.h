#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace vantrel {

// The microscope's rules on bases, apart from its pictures: what each base shows and pairs with, the
// letter a touch puts next, the pair connector of two facing bases and the test of a set. A position
// holds 'n' (empty), 'a', 't', 'g' or 'c'; positions 0-4 are the first strand, 5-9 the second, and
// position p faces (p + 5) % 10.
class BaseSequence {
public:
    struct Base {
        char letter;
        std::string_view picture;
        bool purine; // a and g join their strand by the purine connector, t and c by the pyrimidine one
        char complement;
    };
    // In the order a touch cycles through them.
    static constexpr std::array<Base, 4> kBases{{
        {'a', "adenine", true, 't'},
        {'t', "thymine", false, 'a'},
        {'g', "guanine", true, 'c'},
        {'c', "cytosine", false, 'g'},
    }};

    // The bases the machine has released, in the order of `kBases`.
    using Available = std::array<bool, 4>;

    // The base of a letter; null for 'n' and anything else.
    static const Base* base(char letter);
    // A stored letter as the puzzle reads it: one of n, a, t, g, c; anything else (a damaged record)
    // reads as empty, so that its position still takes touches and its set can still pass.
    static char read(std::string_view stored);
    // The letter a touch puts into a position holding `current`: the next available base after it
    // in the cycle, else 'n'; nothing (the position stays empty) when it is empty and no base is
    // available.
    static std::optional<char> next(char current, const Available& available);
    // The pair connector's picture for the first-strand and the second-strand base facing each
    // other: "at_connect" and so on when they are complementary, else empty.
    static std::string_view connector(char first, char second);
    // Whether a set's ten letters (position order) are its target sequence.
    static bool matches(std::size_t set, const std::array<char, 10>& letters);
};

} // namespace vantrel
