/*
 * Checks how a particle system reads its settings from an XML configuration and how the particles
 * it emits then move, shrink, change colour and die. A test composes configuration text, mostly
 * kBase with a few elements swapped by with(), and the fixture's make() parses it and builds the
 * system. Motion tests then call start() and step the clock by hand with advanceTime(), so
 * expected positions follow from simple arithmetic. Settings without variance give exact values;
 * where a draw is random, the checks use ranges or relations that hold for whatever was drawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "FakeEngineScope.h"
#include "engine/errors/Errors.h"
#include "engine/extensions/PexParticle.h"
#include "engine/extensions/PexParticleSystem.h"
#include "engine/textures/Texture.h"
#include "platform/Log.h"
#include "support/EachRow.h"
#include "support/LogCapture.h"

using vantrel::testing::LogCapture;
using vantrel::testing::eachRow;

using namespace vantrel;
using vantrel::test::FakeEngineScope;

namespace {

// A configuration document of the given child elements.
std::unique_ptr<pugi::xml_document> config(const std::string& elements) {
    auto doc = std::make_unique<pugi::xml_document>();
    const std::string text = "<particleEmitterConfig>" + elements + "</particleEmitterConfig>";
    // A failed parse is recorded but does not stop the test, because the ASSERT_ macros cannot be
    // used in a function that returns a value.
    EXPECT_TRUE(doc->load_string(text.c_str())) << text;
    return doc;
}

// Settings of a simple emitter: every value fixed (no variance), lifespan 2, 500 particles.
const std::string kBase =
    "<sourcePositionVariance x='0' y='0'/><gravity x='0' y='0'/><emitterType value='0'/>"
    "<maxParticles value='500'/><particleLifeSpan value='2'/><particleLifespanVariance value='0'/>"
    "<startParticleSize value='10'/><startParticleSizeVariance value='0'/><finishParticleSize value='10'/>"
    "<FinishParticleSizeVariance value='0'/><angle value='0'/><angleVariance value='0'/>"
    "<rotationStart value='0'/><rotationStartVariance value='0'/><rotationEnd value='0'/>"
    "<rotationEndVariance value='0'/><speed value='0'/><speedVariance value='0'/>"
    "<radialAcceleration value='0'/><radialAccelVariance value='0'/><tangentialAcceleration value='0'/>"
    "<tangentialAccelVariance value='0'/><maxRadius value='0'/><maxRadiusVariance value='0'/>"
    "<minRadius value='0'/><rotatePerSecond value='0'/><rotatePerSecondVariance value='0'/>"
    "<startColor red='1' green='1' blue='1' alpha='1'/><startColorVariance red='0' green='0' blue='0' alpha='0'/>"
    "<finishColor red='1' green='1' blue='1' alpha='1'/><finishColorVariance red='0' green='0' blue='0' alpha='0'/>"
    "<blendFuncSource value='770'/><blendFuncDestination value='771'/>";

// kBase with some settings replaced (elements named in `replaced` are dropped from kBase first).
std::string with(const std::vector<std::string>& replaced, const std::string& extra) {
    std::string text = kBase;
    for (const auto& name : replaced) {
        // The space after the name keeps "speed" from matching <speedVariance, and "angle" from
        // matching <angleVariance. The search is case-sensitive.
        const size_t at = text.find("<" + name + " ");
        // A name that kBase lacks is skipped silently, so a misspelt one leaves the base element
        // in place beside whatever `extra` adds.
        if (at == std::string::npos) continue;
        // Cuts from "<" through the closing "/>", the + 2 covering those two characters. This
        // relies on the elements of kBase being self-closing and not nested.
        text.erase(at, text.find("/>", at) + 2 - at);
    }
    return text + extra;
}

struct PexParticleSystemTest : ::testing::Test {
    // Declared before the texture, so it is set up first and torn down last.
    FakeEngineScope scope;
    // The width of 32 is the divisor behind the expected scales: a particle size of 10 gives 10 /
    // 32 = 0.3125.
    std::shared_ptr<Texture> texture = Texture::fromColor(32, 32, 0xFFFFFFFF);

    // The parsed document is destroyed on return, so the settings the tests read afterwards must
    // already have been taken from it by the constructor.
    std::shared_ptr<PexParticleSystem> make(const std::string& elements) {
        auto doc = config(elements);
        return std::make_shared<PexParticleSystem>(*doc, texture);
    }
    // The cast is unchecked and relies on the system's pool holding PexParticle objects.
    static const PexParticle& pex(const PexParticleSystem& system, int i) {
        return static_cast<const PexParticle&>(system.particleAt(i));
    }
};

} // namespace

TEST_F(PexParticleSystemTest, BudgetAndLifespanGiveTheRateAndTheWholePool) {
    auto system = make(kBase);
    EXPECT_EQ(system->maxNumParticles(), 500);
    // The rate is the budget divided by the lifespan: 500 / 2 = 250 particles a second.
    EXPECT_DOUBLE_EQ(system->emissionRate(), 250);
    EXPECT_EQ(system->capacity(), 500);
    EXPECT_EQ(system->maxCapacity(), 500);
    EXPECT_EQ(system->blendFactorSource(), "sourceAlpha");
    EXPECT_EQ(system->blendFactorDestination(), "oneMinusSourceAlpha");

    // A lifespan of 0 is raised to 0.01, which keeps the rate's division by it finite.
    auto shortLived = make(with({"particleLifeSpan"}, "<particleLifeSpan value='0'/>"));
    EXPECT_DOUBLE_EQ(shortLived->lifespan(), 0.01);

    // Both setters must recompute the rate: 500 / 4 = 125 here, and below it comes from the
    // limited budget of 16383, not from the 20000 asked for.
    system->setLifespan(4);
    EXPECT_DOUBLE_EQ(system->emissionRate(), 125);
    system->setMaxNumParticles(20000);
    EXPECT_EQ(system->maxNumParticles(), 16383);
    EXPECT_DOUBLE_EQ(system->emissionRate(), 16383 / 4.0);
}

TEST_F(PexParticleSystemTest, MissingSettingsTakeTheirDefaultsAndOtherSpellingsAreFallbacks) {
    // Nothing at all: NaN numbers, zero integers, "zero" blend factors, no emission.
    auto empty = make("");
    // NaN is unequal even to itself, so these need isnan rather than an equality check.
    EXPECT_TRUE(std::isnan(empty->speed()));
    EXPECT_TRUE(std::isnan(empty->lifespan()));
    EXPECT_TRUE(std::isnan(empty->gravityY()));
    EXPECT_TRUE(std::isnan(empty->startColor().alpha));
    EXPECT_TRUE(std::isnan(empty->emitAngle()));
    EXPECT_EQ(empty->emitterType(), 0);
    EXPECT_EQ(empty->maxNumParticles(), 0);
    EXPECT_EQ(empty->blendFactorSource(), "zero");
    EXPECT_EQ(empty->blendFactorDestination(), "zero");
    // Starting with a NaN lifespan and a budget of 0 must do no harm: a whole second passes and
    // nothing is emitted.
    empty->start();
    empty->advanceTime(1.0);
    EXPECT_EQ(empty->numParticles(), 0);

    // The two spellings of a setting differ only in the case of one letter, which XML treats as
    // different names.
    struct Case {
        std::string elements;
        double lifespan, lifespanVariance, endSizeVariance;
    } cases[] = {
        // Only the other spellings.
        {with({"particleLifeSpan", "particleLifespanVariance", "FinishParticleSizeVariance"},
              "<particleLifespan value='3'/><particleLifeSpanVariance value='0.5'/>"
              "<finishParticleSizeVariance value='4'/>"),
         3, 0.5, 4},
        // Both: the main spelling wins.
        {with({}, "<particleLifespan value='3'/><particleLifeSpanVariance value='0.5'/>"
                  "<finishParticleSizeVariance value='4'/>"),
         2, 0, 0},
        // The other spelling is made at least 0.01 too.
        {with({"particleLifeSpan"}, "<particleLifespan value='0.001'/>"), 0.01, 0, 0},
        // A main spelling without a number gives way to the other one.
        {with({"particleLifeSpan"}, "<particleLifeSpan value='soon'/><particleLifespan value='5'/>"), 5, 0, 0},
    };
    for (const auto& c : cases) {
        auto system = make(c.elements);
        EXPECT_DOUBLE_EQ(system->lifespan(), c.lifespan) << c.elements;
        EXPECT_DOUBLE_EQ(system->lifespanVariance(), c.lifespanVariance) << c.elements;
        EXPECT_DOUBLE_EQ(system->endSizeVariance(), c.endSizeVariance) << c.elements;
    }
}

// The longest leading part that forms a number counts: "12.5px" gives 12.5, and "1e" gives 1
// because its exponent has no digits.
TEST_F(PexParticleSystemTest, NumbersAreReadByTheirLeadingDigitsAndMalformedOnesAreReportedAndDefaulted) {
    struct Case {
        std::string speed;  // the speed attribute
        double expected;    // NaN: read as missing
        bool reported;
    } cases[] = {
        {"12.5", 12.5, false},  {"  12.5px", 12.5, false}, {"-.5", -0.5, false},
        {"1e2", 100, false},    {"1e", 1, false},          {"+3", 3, false},
        {"Infinity", INFINITY, false}, {"abc", NAN, true}, {"", NAN, true},
        {".", NAN, true},       {"-", NAN, true},
    };
    for (const auto& c : cases) {
        // A new capture for each row, so its lines come from this row's configuration alone.
        LogCapture log;
        auto system = make(with({"speed"}, "<speed value='" + c.speed + "'/>"));
        // EXPECT_DOUBLE_EQ fails for two NaNs, so the missing case has its own branch.
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(system->speed())) << c.speed;
        } else {
            EXPECT_DOUBLE_EQ(system->speed(), c.expected) << c.speed;
        }
        // Works both ways: a malformed value must be logged, and a readable one must log nothing.
        EXPECT_EQ(!log.lines.empty(), c.reported) << c.speed;
        if (c.reported) {
            EXPECT_NE(log.lines[0].find("speed"), std::string::npos) << log.lines[0];
        }
    }

    // Integers: leading digits, hexadecimal after 0x; no number at all is reported and read as 0.
    struct IntCase {
        // Unlike the numbers above, integers have no exponent, so "1e3" stops at the "e" and gives
        // 1.
        std::string maxParticles;
        int expected;
        bool reported;
    } intCases[] = {{"64.9", 64, false}, {"1e3", 1, false}, {"0x40", 64, false}, {"many", 0, true}};
    for (const auto& c : intCases) {
        LogCapture log;
        auto system = make(with({"maxParticles"}, "<maxParticles value='" + c.maxParticles + "'/>"));
        EXPECT_EQ(system->maxNumParticles(), c.expected) << c.maxParticles;
        EXPECT_EQ(!log.lines.empty(), c.reported) << c.maxParticles;
    }

    // A malformed blend function is reported and read as 0 ("zero").
    LogCapture log;
    auto system = make(with({"blendFuncSource"}, "<blendFuncSource value='additive'/>"));
    EXPECT_EQ(system->blendFactorSource(), "zero");
    // Exactly one line: the destination factor still has its readable value from kBase and adds no
    // report.
    EXPECT_EQ(log.lines.size(), 1u);
}

// kBase writes these numbers in decimal: its 770 is 0x302, "sourceAlpha", and its 771 is 0x303,
// "oneMinusSourceAlpha".
TEST_F(PexParticleSystemTest, BlendFunctionNumbersBecomeFactorNames) {
    struct Case {
        int number;
        const char* name;
    } cases[] = {{0, "zero"},
                 {1, "one"},
                 {0x300, "sourceColor"},
                 {0x301, "oneMinusSourceColor"},
                 {0x302, "sourceAlpha"},
                 {0x303, "oneMinusSourceAlpha"},
                 {0x304, "destinationAlpha"},
                 {0x305, "oneMinusDestinationAlpha"},
                 {0x306, "destinationColor"},
                 {0x307, "oneMinusDestinationColor"}};
    for (const auto& c : cases) EXPECT_EQ(PexParticleSystem::blendFactorName(c.number), c.name) << c.number;

    auto additive = make(with({"blendFuncSource", "blendFuncDestination"},
                              "<blendFuncSource value='1'/><blendFuncDestination value='1'/>"));
    EXPECT_EQ(additive->blendFactorSource(), "one");
    EXPECT_EQ(additive->blendFactorDestination(), "one");

    // Caught by hand so that the message can be checked as well as the type; FAIL() is reached
    // only if nothing was thrown.
    try {
        make(with({"blendFuncSource"}, "<blendFuncSource value='5'/>"));
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "unsupported blending function: 5");
    }
}

TEST_F(PexParticleSystemTest, GravityEmitterAtNinetyDegreesSendsParticlesStraightDown) {
    auto system = make(with({"angle", "speed"}, "<angle value='90'/><speed value='100'/>"));
    // The position is set before the first emission because a particle starts from where the
    // emitter is at that moment.
    system->setEmitterX(200);
    system->setEmitterY(50);
    system->start();
    // At 250 particles a second one is due each 0.004 s. It already moves during this frame, hence
    // the 0.504 s of travel below.
    system->advanceTime(0.004); // one particle, advanced by the frame
    ASSERT_EQ(system->numParticles(), 1);
    system->advanceTime(0.5);
    // The second step emits more particles, but the first has not reached its 2 s and still holds
    // index 0.
    const PexParticle& p = pex(*system, 0);
    EXPECT_NEAR(p.x, 200, 1e-9);
    // y grows downwards, so 90 degrees adds to it: 50 + 50.4 = 100.4.
    EXPECT_NEAR(p.y, 50 + 100 * 0.504, 1e-9);
    EXPECT_DOUBLE_EQ(p.scale, 10.0 / 32.0);
}

TEST_F(PexParticleSystemTest, RadialEmitterSpiralsInAndAParticleDiesWhenItsRadiusPassesTheMinimum) {
    auto system = make(with({"emitterType", "maxRadius", "maxRadiusVariance", "rotatePerSecond"},
                            "<emitterType value='1'/><maxRadius value='100'/><maxRadiusVariance value='20'/>"
                            "<rotatePerSecond value='90'/>"));
    system->setEmitterX(400);
    system->setEmitterY(256);
    // Emission lasts for a single particle's interval, so the pool holds just this one and can
    // later run empty.
    system->start(0.004);
    system->advanceTime(0.004);
    ASSERT_EQ(system->numParticles(), 1);
    const PexParticle& p = pex(*system, 0);
    // The shrink rate comes from the maximum radius without its variance, so it is exactly 50 even
    // though the particle itself starts somewhere between 80 and 120.
    EXPECT_DOUBLE_EQ(p.emitRadiusDelta, 50); // (100 - 0) / 2 seconds
    // Adds back the 0.2 already lost in the first frame to recover the radius drawn at birth.
    const double startRadius = p.emitRadius + 50 * 0.004;

    system->advanceTime(0.5);
    EXPECT_NEAR(p.emitRadius, startRadius - 50 * 0.504, 1e-9);
    // The distance from the emitter equals the radius whatever angle the rotation has reached.
    EXPECT_NEAR(std::hypot(p.x - 400, p.y - 256), std::abs(p.emitRadius), 1e-9);

    // Its radius falls below 0 before its two seconds are up when it started below 100.
    double lived = 0.504;
    // The limit of 3 s ends the loop if the particle never dies, and the check after it then
    // fails.
    while (system->numParticles() > 0 && lived < 3) {
        system->advanceTime(0.1);
        lived += 0.1;
    }
    EXPECT_EQ(system->numParticles(), 0);
    // A start radius of 90 reaches 0 after 90 / 50 = 1.8 s, while one above 100 is ended by the 2
    // s lifespan instead. Death is noticed up to one 0.1 s step late, and 1e-9 absorbs rounding in
    // the sum.
    if (startRadius < 100) {
        EXPECT_LT(lived, 2.0 + 0.1 + 1e-9);
    }
}

TEST_F(PexParticleSystemTest, TheLastStepOfALifeIsCutToWhatRemainsAndEndsAtTheEndColour) {
    auto system = make(with({"finishColor", "particleLifeSpan", "speed"},
                            "<finishColor red='0' green='0.5' blue='1' alpha='0.25'/>"
                            "<particleLifeSpan value='1'/><speed value='100'/>"));
    // The interval at 500 / 1 s is 0.002 s, yet the first particle comes at once, so 0.001 s of
    // emission yields exactly one.
    system->start(0.001);
    system->advanceTime(0.001);
    ASSERT_EQ(system->numParticles(), 1);
    const PexParticle& p = pex(*system, 0);
    system->advanceTime(0.989); // 0.01 s of life left
    const double x = p.x;
    // Five times the life that remains: an uncut step would move the particle 5 points instead of
    // 1 and carry the colour past its end value.
    system->advanceTime(0.05);
    EXPECT_NEAR(p.x - x, 100 * 0.01, 1e-9);
    // The particle is read after its life has ended, which relies on its pool object staying in
    // place.
    EXPECT_DOUBLE_EQ(p.currentTime, p.totalTime);
    EXPECT_NEAR(p.colorArgb.red, 0, 1e-9);
    EXPECT_NEAR(p.colorArgb.green, 0.5, 1e-9);
    EXPECT_NEAR(p.colorArgb.blue, 1, 1e-9);
    EXPECT_NEAR(p.colorArgb.alpha, 0.25, 1e-9);
    // color and alpha repeat what colorArgb holds and must be kept in step with it.
    EXPECT_EQ(p.color, p.colorArgb.toRgb());
    EXPECT_EQ(p.alpha, p.colorArgb.alpha);
}

TEST_F(PexParticleSystemTest, SizesAreMeasuredAgainstTheTextureWidthAndNeverBelowATenth) {
    // 64 / 32 gives 2, while 0 and -5 are both raised to a size of 0.1 before the division.
    struct Case {
        double startSize;
        double scale;
    } cases[] = {{64, 2.0}, {0, 0.1 / 32}, {-5, 0.1 / 32}};
    eachRow(cases, [&](const auto& c) {
        auto system = make(with({"startParticleSize"}, "<startParticleSize value='" + std::to_string(c.startSize) + "'/>"));
        system->start(0.001);
        system->advanceTime(0.001);
        // Inside the lambda a failed ASSERT_ leaves only this call, not the whole test.
        ASSERT_EQ(system->numParticles(), 1);
        // Advanced by 0.001 s from its start size toward 10 points over 2 s.
        const double expected = c.scale + ((10.0 / 32 - c.scale) / 2) * 0.001;
        // For 64 the expected scale is 2 - 0.84375 * 0.001 = 1.99915625; the tolerance is far
        // smaller than that step, so a missing advance would show.
        EXPECT_NEAR(system->particleAt(0).scale, expected, 1e-12) << c.startSize;
    });
}

TEST_F(PexParticleSystemTest, ParticlesWhoseDrawnLifespanIsNotPositiveAreNotEmitted) {
    // The drawn lifespan lies between 2 - 6 = -4 and 2 + 6 = 8, so part of the 200 particles due
    // are never emitted.
    auto system = make(with({"particleLifespanVariance", "maxParticles"},
                            "<particleLifespanVariance value='6'/><maxParticles value='400'/>"));
    system->start();
    system->advanceTime(1.0); // 200 due
    // The bounds are wide because the count depends on random draws; the upper one still fails if
    // all 200 were emitted.
    EXPECT_GT(system->numParticles(), 20);
    EXPECT_LT(system->numParticles(), 180);
    for (int i = 0; i < system->numParticles(); ++i) EXPECT_GT(system->particleAt(i).totalTime, 0.0);
}

TEST_F(PexParticleSystemTest, ColourVarianceMayLeaveTheRangeButTheDrawnColourIsClamped) {
    // With a variance of 3 around 1, a channel can be drawn anywhere from -2 to 4.
    auto system = make(with({"startColorVariance", "finishColorVariance"},
                            "<startColorVariance red='3' green='3' blue='3' alpha='3'/>"
                            "<finishColorVariance red='3' green='3' blue='3' alpha='3'/>"));
    system->start();
    // About 50 particles are due at 250 a second, and none reaches its 2 s lifespan in this time.
    system->advanceTime(0.2);
    ASSERT_GT(system->numParticles(), 10);
    // Records that some particle really left the 0 to 1 range; without it the clamp checks could
    // pass on ordinary colours alone.
    bool outside = false;
    for (int i = 0; i < system->numParticles(); ++i) {
        const PexParticle& p = pex(*system, i);
        outside |= p.colorArgb.red > 1 || p.colorArgb.red < 0 || p.alpha > 1 || p.alpha < 0;
        EXPECT_EQ(p.color, p.colorArgb.toRgb());
        EXPECT_EQ(p.alpha, p.colorArgb.alpha);
        // Four vertices belong to each particle, so i * 4 is the first vertex of particle i.
        const double drawn = system->vertexData().getAlpha(i * 4);
        // The lower limit is 0.001 rather than 0: an alpha of -0.5 is drawn as 0.001 and one of
        // 2.5 as 1, while the particle keeps its own value.
        EXPECT_GE(drawn, 0.001);
        EXPECT_LE(drawn, 1.0);
    }
    EXPECT_TRUE(outside);
}
