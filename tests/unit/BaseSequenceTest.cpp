#include <gtest/gtest.h>

#include <array>
#include <string>

#include "rooms/genetics/BaseSequence.h"
#include "services/PuzzleAnswers.h"

using namespace vantrel;

namespace {

using Available = BaseSequence::Available; // a, t, g, c
constexpr Available kAll{true, true, true, true};
constexpr Available kNone{false, false, false, false};
constexpr Available kOnlyG{false, false, true, false};
constexpr Available kTandC{false, true, false, true};

std::array<char, 10> target(std::size_t set) {
    std::array<char, 10> letters{};
    for (std::size_t p = 0; p < 10; ++p) letters[p] = answers::microscopeBase(set, p);
    return letters;
}

} // namespace

// A touch cycles a, t, g, c and back to empty, skipping the bases not released; an empty position
// with none released stays empty (no letter at all).
TEST(BaseSequence, NextLetterSkipsUnavailableBases) {
    const struct {
        char current;
        Available available;
        std::optional<char> next;
    } cases[] = {
        {'n', kAll, 'a'},  {'a', kAll, 't'},    {'t', kAll, 'g'},          {'g', kAll, 'c'},
        {'c', kAll, 'n'},  {'n', kOnlyG, 'g'},  {'g', kOnlyG, 'n'},        {'n', kTandC, 't'},
        {'t', kTandC, 'c'}, {'a', kTandC, 't'}, {'n', kNone, std::nullopt}, {'c', kNone, 'n'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BaseSequence::next(c.current, c.available), c.next) << c.current;
}

// Stored letters: the five known ones as they are; a damaged value reads as empty, so its position
// cycles from the start.
TEST(BaseSequence, StoredLettersOutsideTheFiveReadEmpty) {
    for (const char* known : {"n", "a", "t", "g", "c"}) EXPECT_EQ(BaseSequence::read(known), known[0]);
    for (const char* damaged : {"x", "", "A", "at", "yes"}) EXPECT_EQ(BaseSequence::read(damaged), 'n') << damaged;
    EXPECT_EQ(BaseSequence::next(BaseSequence::read("x"), kAll), 'a');
}

// The pair connector is named first-strand base first, and only complementary bases are joined.
TEST(BaseSequence, ConnectorJoinsOnlyComplementaryPairs) {
    const struct {
        char first, second;
        std::string_view picture;
    } cases[] = {
        {'a', 't', "at_connect"}, {'t', 'a', "ta_connect"}, {'g', 'c', "gc_connect"}, {'c', 'g', "cg_connect"},
        {'a', 'a', ""},           {'a', 'g', ""},           {'g', 't', ""},           {'n', 't', ""},
        {'c', 'n', ""},
    };
    for (const auto& c : cases) EXPECT_EQ(BaseSequence::connector(c.first, c.second), c.picture) << c.first << c.second;
    for (const auto& base : BaseSequence::kBases) {
        EXPECT_EQ(BaseSequence::base(base.letter), &base);
        EXPECT_EQ(base.purine, base.letter == 'a' || base.letter == 'g');
    }
    EXPECT_EQ(BaseSequence::base('n'), nullptr);
}

// Each target passes; one empty or wrong position fails it, as does another set's target and a set
// number out of range. The targets pair every position with its counterpart.
TEST(BaseSequence, SetTestComparesAllTenLetters) {
    for (std::size_t set = 0; set < 3; ++set) {
        const auto letters = target(set);
        EXPECT_TRUE(BaseSequence::matches(set, letters)) << set;
        EXPECT_FALSE(BaseSequence::matches((set + 1) % 3, letters)) << set;
        for (std::size_t p = 0; p < 5; ++p)
            EXPECT_FALSE(BaseSequence::connector(letters[p], letters[p + 5]).empty()) << set << " pair " << p;
        for (std::size_t p = 0; p < 10; ++p) {
            auto missing = letters;
            missing[p] = 'n';
            EXPECT_FALSE(BaseSequence::matches(set, missing)) << set << " " << p;
        }
        auto wrong = letters;
        wrong[9] = BaseSequence::base(wrong[9])->complement;
        EXPECT_FALSE(BaseSequence::matches(set, wrong));
    }
    EXPECT_FALSE(BaseSequence::matches(3, target(0)));
}
