/*
 * Checks that a blend mode's name and a flag give the expected pair of factor names, that unusable
 * names throw, and that a factor name maps to its platform value.
 */
#include <gtest/gtest.h>

#include "engine/display/BlendMode.h"
#include "engine/errors/Errors.h"

using namespace vantrel;

TEST(BlendMode, FactorTables) {
    EXPECT_EQ(BlendMode::getBlendFactors("normal", true), (BlendMode::Factors{"one", "oneMinusSourceAlpha"}));
    EXPECT_EQ(BlendMode::getBlendFactors("normal", false), (BlendMode::Factors{"sourceAlpha", "oneMinusSourceAlpha"}));
    EXPECT_THROW(BlendMode::getBlendFactors("auto"), ArgumentError);
    try {
        BlendMode::getBlendFactors("bogus");
        // Reached only if the lookup above did not throw; without it a missing error would pass
        // unnoticed.
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Invalid blend mode");
    }
    BlendMode::registerMode("testMode", "one", "one", true);
    // Registered with true but asked with false: the pair still comes back, whereas the source
    // factor of "normal" changes with the flag.
    EXPECT_EQ(BlendMode::getBlendFactors("testMode", false), (BlendMode::Factors{"one", "one"}));
    EXPECT_EQ(BlendMode::toPlatformFactor("oneMinusSourceColor"), platform::BlendFactor::OneMinusSourceColor);
}
