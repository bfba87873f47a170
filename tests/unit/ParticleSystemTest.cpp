/*
 * Tests a particle system by advancing it in hand-picked time steps and reading back its particle
 * count, capacity, owed time and vertices, then the call log of a fake rendering context. Each
 * particle test builds its own system on a fixture that supplies the fake engine and a 10 by 10
 * texture. Time steps need no rendering, so the tests of emission and capacity leave the stage
 * alone; those about drawing add the system to the stage first and then render a frame. The last
 * test covers the packed colour conversions and needs no engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "FakeEngineScope.h"
#include "engine/animation/Juggler.h"
#include "engine/core/RenderSupport.h"
#include "engine/errors/Errors.h"
#include "engine/events/Event.h"
#include "engine/extensions/ColorArgb.h"
#include "engine/extensions/ParticleSystem.h"
#include "engine/textures/Texture.h"
#include "support/EachRow.h"

using namespace vantrel;
using vantrel::test::FakeEngineScope;
using vantrel::testing::eachRow;

namespace {

// The base system with a hook that fixes what emitted particles look like.
class ShapedParticles : public ParticleSystem {
public:
    using ParticleSystem::ParticleSystem;
    // Runs after the base code both when a particle is emitted and after each advance, so its
    // values replace whatever the base set or moved. When empty, the system behaves like its base.
    std::function<void(Particle&)> shape;

protected:
    void initParticle(Particle& particle) override {
        ParticleSystem::initParticle(particle);
        if (shape) shape(particle);
    }
    void advanceParticle(Particle& particle, double passedTime) override {
        ParticleSystem::advanceParticle(particle, passedTime);
        if (shape) shape(particle);
    }
};

// Counts the logged calls that begin with the prefix. Searching backwards from position 0 can
// match at the very start alone, so a prefix found further along in a call does not count.
int countPrefix(const std::vector<std::string>& calls, const std::string& prefix) {
    int n = 0;
    for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
    return n;
}

struct ParticleSystemTest : ::testing::Test {
    // Declared before the texture because members are built in order: the fake engine is up when
    // the texture is created, and goes down after the fixture has let go of it.
    FakeEngineScope scope;
    std::shared_ptr<Texture> texture = Texture::fromColor(10, 10, 0xFFFFFFFF);
};

} // namespace

TEST_F(ParticleSystemTest, FirstFrameEmitsWhatIsDueAndAdvancesEachParticleByItsShareOfTheFrame) {
    auto system = std::make_shared<ParticleSystem>(texture, 8);
    system->start();
    system->advanceTime(0.5);

    ASSERT_EQ(system->numParticles(), 4);
    const double ages[] = {0.5, 0.375, 0.25, 0.125};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(system->particleAt(i).currentTime, ages[i]) << i;
        EXPECT_DOUBLE_EQ(system->particleAt(i).y, ages[i] * 250) << i;
    }
    // Nothing is owed and nothing is left over: a particle due exactly at the end of a frame waits
    // for the next one.
    EXPECT_EQ(system->frameTime(), 0.0);

    // The next particle is due as soon as time passes; the rest of its interval is then owed.
    system->advanceTime(0.03125);
    EXPECT_EQ(system->numParticles(), 5);
    EXPECT_DOUBLE_EQ(system->particleAt(4).currentTime, 0.03125);
    // 0.03125 of elapsed time less the 0.125 interval of the particle just emitted. Another
    // 0.09375 brings this to exactly 0, which still emits nothing; the 0.001 after it does.
    EXPECT_EQ(system->frameTime(), -0.09375);
    system->advanceTime(0.09375);
    EXPECT_EQ(system->numParticles(), 5);
    system->advanceTime(0.001);
    EXPECT_EQ(system->numParticles(), 6);
}

TEST_F(ParticleSystemTest, CompleteIsSentOnceWhenTheLastParticleOfAStoppedEmitterDies) {
    auto finite = std::make_shared<ParticleSystem>(texture, 8);
    auto endless = std::make_shared<ParticleSystem>(texture, 8);
    int finiteCompletes = 0, endlessCompletes = 0;
    finite->addEventListener(Event::COMPLETE, [&](Event*) { ++finiteCompletes; });
    endless->addEventListener(Event::COMPLETE, [&](Event*) { ++endlessCompletes; });

    finite->start(0.25);
    endless->start();
    // Runs 3 s, far past the 0.25 s of the finite emitter and the lives of its particles. The
    // endless one also loses particles in that time, but must not report completion while it is
    // still emitting.
    for (int frame = 0; frame < 24; ++frame) {
        finite->advanceTime(0.125);
        endless->advanceTime(0.125);
    }
    EXPECT_FALSE(finite->isEmitting());
    EXPECT_EQ(finite->emissionTime(), 0.0);
    EXPECT_EQ(finite->numParticles(), 0);
    EXPECT_EQ(finiteCompletes, 1);
    EXPECT_EQ(endlessCompletes, 0);

    endless->stop();
    // Stopping leaves the live particles to die out, so completion comes during these 1.25 s and
    // not from the stop itself.
    for (int frame = 0; frame < 10; ++frame) endless->advanceTime(0.125);
    EXPECT_EQ(endlessCompletes, 1);
}

TEST_F(ParticleSystemTest, ASystemAtCapacityDropsWhatIsDue) {
    auto system = std::make_shared<ParticleSystem>(texture, 100, 2, 4);
    system->start();
    system->advanceTime(0.1); // ten due, room for four
    EXPECT_EQ(system->numParticles(), 4);
    EXPECT_EQ(system->capacity(), 4);
    // The particles that found no room are dropped and their time is used up. The remainder stays
    // within one interval of 0.01 s, so no backlog builds up to burst out when room appears.
    EXPECT_LE(system->frameTime(), 0.0);
    EXPECT_GT(system->frameTime(), -0.01);

    system->advanceTime(0.1);
    EXPECT_EQ(system->numParticles(), 4);
    EXPECT_EQ(system->capacity(), 4);
}

TEST_F(ParticleSystemTest, CapacitiesAreClampedToTheHardLimit) {
    auto system = std::make_shared<ParticleSystem>(texture, 1, 20000, 20000);
    EXPECT_EQ(ParticleSystem::MAX_NUM_PARTICLES, 16383);
    EXPECT_EQ(system->maxCapacity(), 16383);
    EXPECT_EQ(system->capacity(), 16383);
    // Lowering the limit leaves the pool already allocated as it is, so the capacity can exceed
    // the maximum afterwards. A negative limit becomes 0.
    system->setMaxCapacity(10);
    EXPECT_EQ(system->maxCapacity(), 10);
    EXPECT_EQ(system->capacity(), 16383); // never shrunk
    system->setMaxCapacity(-3);
    EXPECT_EQ(system->maxCapacity(), 0);
}

TEST_F(ParticleSystemTest, AnEmptyPoolGrowsWhenEmissionNeedsRoom) {
    auto system = std::make_shared<ParticleSystem>(texture, 8, 0, 100);
    EXPECT_EQ(system->capacity(), 0);
    system->start();
    system->advanceTime(0.5);
    EXPECT_EQ(system->numParticles(), 4);
    // Four particles are needed, yet the pool grows from nothing to its limit of 100. An empty
    // pool must therefore not stay empty, as it would if growth merely multiplied its size.
    EXPECT_EQ(system->capacity(), 100);
}

// A zero, negative, NaN or infinite rate gives no usable interval between particles, so the
// emission loop must not run on it.
TEST_F(ParticleSystemTest, RatesThatCannotEmitNeitherStartNorEmit) {
    const double rates[] = {0, -5, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    for (double rate : rates) {
        auto system = std::make_shared<ParticleSystem>(texture, rate);
        system->start();
        EXPECT_FALSE(system->isEmitting()) << rate;
        EXPECT_EQ(system->emissionTime(), 0.0) << rate;

        // Changed while emitting: no particle, and a finite emission time still runs out.
        auto running = std::make_shared<ParticleSystem>(texture, 10);
        running->start(1.0);
        running->setEmissionRate(rate);
        running->advanceTime(0.5);
        EXPECT_EQ(running->numParticles(), 0) << rate;
        EXPECT_EQ(running->emissionTime(), 0.5) << rate;
        running->advanceTime(0.5);
        EXPECT_EQ(running->emissionTime(), 0.0) << rate;
    }
}

TEST_F(ParticleSystemTest, ParticlesBecomeQuadsOfWholeEvenSizesAroundTheirPosition) {
    struct Case {
        double scale, rotation;
        double corners[4][2]; // expected vertex positions around (50, 20)
    } cases[] = {
        {0.3, 0.0, {{49, 19}, {51, 19}, {49, 21}, {51, 21}}},         // 3 points: half size 1
        {1.0, 0.0, {{45, 15}, {55, 15}, {45, 25}, {55, 25}}},
        {1.0, M_PI / 2, {{55, 15}, {55, 25}, {45, 15}, {45, 25}}},   // a quarter turn
        {1.0, std::nan(""), {{45, 15}, {55, 15}, {45, 25}, {55, 25}}}, // NaN: unrotated
    };
    // The size is the texture's 10 points times the scale, halved and cut to a whole number: 0.3
    // gives 3 points and a half size of 1, so the quad is 2 wide. Corners run top left, top right,
    // bottom left, bottom right; a quarter turn takes the first from (45, 15) to (55, 15).
    eachRow(cases, [&](const auto& c) {
        auto system = std::make_shared<ShapedParticles>(texture, 1);
        system->shape = [&](Particle& p) {
            p.x = 50;
            p.y = 20;
            p.scale = c.scale;
            p.rotation = c.rotation;
            p.color = 0x336699;
            p.alpha = 0.5;
        };
        system->start();
        system->advanceTime(0.5);
        ASSERT_EQ(system->numParticles(), 1);
        const VertexData& vertices = system->vertexData();
        for (int v = 0; v < 4; ++v) {
            Point position;
            vertices.getPosition(v, position);
            EXPECT_NEAR(position.x, c.corners[v][0], 1e-9) << c.scale << " " << c.rotation << " vertex " << v;
            EXPECT_NEAR(position.y, c.corners[v][1], 1e-9) << c.scale << " " << c.rotation << " vertex " << v;
            EXPECT_EQ(vertices.getColor(v), 0x336699u);
            EXPECT_DOUBLE_EQ(vertices.getAlpha(v), 0.5);
        }
    });
}

TEST_F(ParticleSystemTest, AllLiveParticlesAreOneDrawCallWithTheSystemsOwnProgramAndBlendFactors) {
    auto system = std::make_shared<ParticleSystem>(texture, 1000, 128, 500);
    scope.stage().addChild(system);
    system->start();
    system->advanceTime(0.6);
    // 600 particles are due after 0.6 s, but the limit is 500. Each is a quad of two triangles, so
    // the one draw call starts at index 0 and covers 1000 triangles.
    ASSERT_EQ(system->numParticles(), 500);

    auto calls = scope.renderFrame();
    EXPECT_EQ(countPrefix(calls, "drawTriangles("), 1);
    bool drewAll = false;
    for (const auto& c : calls) drewAll |= c.rfind("drawTriangles(") == 0 && c.find(",0,1000)") != std::string::npos;
    EXPECT_TRUE(drewAll);
    EXPECT_EQ(scope.engine.renderSupport().drawCount(), 1);
    // A premultiplied-alpha texture: source "one", destination "oneMinusSourceAlpha".
    EXPECT_EQ(countPrefix(calls, "setBlendFactors(One,OneMinusSourceAlpha)"), 1);
    EXPECT_TRUE(scope.engine.hasProgram("ext.ParticleSystem.bgra/b"));
}

TEST_F(ParticleSystemTest, NothingLiveDrawsNothingAndLeavesTheQuadBatchAlone) {
    auto system = std::make_shared<ParticleSystem>(texture, 10);
    scope.stage().addChild(system);
    auto calls = scope.renderFrame();
    EXPECT_EQ(countPrefix(calls, "drawTriangles("), 0);

    system->start();
    system->advanceTime(0.5);
    system->clear();
    calls = scope.renderFrame();
    EXPECT_EQ(countPrefix(calls, "drawTriangles("), 0);
    EXPECT_EQ(scope.engine.renderSupport().drawCount(), 0);

    // The pooled particles are used again.
    const int capacity = system->capacity();
    // Clearing removes the particles but does not stop the emitter: 0.5 s at 10 a second gives
    // five new ones without growing the pool.
    system->advanceTime(0.5);
    EXPECT_EQ(system->numParticles(), 5);
    EXPECT_EQ(system->capacity(), capacity);
}

TEST_F(ParticleSystemTest, DefaultBlendFactorsFollowTheTexturesAlphaAndProgramsAreSharedByName) {
    // Without premultiplied alpha and with mipmaps. The first changes the default blend factors,
    // the second the program's name; factors passed to the constructor override the defaults.
    auto straight = Texture::empty(16, 16, false, true);
    auto a = std::make_shared<ParticleSystem>(straight, 1);
    auto b = std::make_shared<ParticleSystem>(straight, 1, 8, 8, "one", "one");
    EXPECT_EQ(a->blendFactorSource(), "sourceAlpha");
    EXPECT_EQ(a->blendFactorDestination(), "oneMinusSourceAlpha");
    EXPECT_EQ(b->blendFactorSource(), "one");
    EXPECT_EQ(b->blendFactorDestination(), "one");
    EXPECT_TRUE(scope.engine.hasProgram("ext.ParticleSystem.bgra/b+mm"));

    const int programs = scope.context().countCalls("createProgram(");
    auto c = std::make_shared<ParticleSystem>(straight, 1);
    // The program for this smoothing and mipmap setting is already registered, so a third system
    // creates none.
    EXPECT_EQ(scope.context().countCalls("createProgram("), programs);

    c->setSmoothing("none");
    c->setTexture(texture);
    EXPECT_TRUE(scope.engine.hasProgram("ext.ParticleSystem.bgra/n"));
}

TEST_F(ParticleSystemTest, ANewContextRebuildsTheProgramAndBuffersAndDrawingGoesOn) {
    auto system = std::make_shared<ParticleSystem>(texture, 10);
    scope.stage().addChild(system);
    system->start();
    system->advanceTime(0.5);

    scope.host.loseContext();
    auto fresh = scope.host.grantContext();
    EXPECT_TRUE(scope.engine.hasProgram("ext.ParticleSystem.bgra/b"));
    // Room for 128 particles: 4 vertices each make 512 and 6 indices each make 768. Both buffers
    // are created when the context arrives, before any frame is rendered.
    EXPECT_EQ(fresh->countCalls("createVertexBuffer(512,8)"), 1);
    EXPECT_EQ(fresh->countCalls("createIndexBuffer(768)"), 1);

    system->advanceTime(0.1);
    auto calls = scope.renderFrame();
    EXPECT_EQ(countPrefix(calls, "drawTriangles("), 1);
}

TEST_F(ParticleSystemTest, PopulateAddsParticlesPartWayThroughTheirLives) {
    auto system = std::make_shared<ParticleSystem>(texture, 1, 4, 50);
    // Works without starting the emitter. The pool grows from 4 to exactly the 10 asked for; the
    // later request for 100 more is cut off at the limit of 50.
    system->populate(10);
    EXPECT_EQ(system->numParticles(), 10);
    EXPECT_EQ(system->capacity(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_GE(system->particleAt(i).currentTime, 0.0);
        EXPECT_LT(system->particleAt(i).currentTime, 1.0);
    }
    system->populate(100);
    EXPECT_EQ(system->numParticles(), 50);
}

TEST_F(ParticleSystemTest, BoundsAreAPointAtTheOriginAndDisposalReleasesTheBuffers) {
    auto system = std::make_shared<ParticleSystem>(texture, 10);
    scope.stage().addChild(system);
    system->setPosition(30, 40);
    system->setScale(2);
    Rectangle bounds = system->getBounds(&scope.stage());
    // Particles do not count towards the bounds, so the scale of 2 has nothing to enlarge and just
    // the position remains.
    EXPECT_EQ(bounds.x, 30);
    EXPECT_EQ(bounds.y, 40);
    EXPECT_EQ(bounds.width, 0);
    EXPECT_EQ(bounds.height, 0);

    system->start();
    system->advanceTime(0.5);
    int disposed = 0;
    // The log may already hold disposals of other buffers, so the test compares the count before
    // and after.
    for (const auto& c : scope.context().calls) disposed += c.find("Buffer") != std::string::npos && c.ends_with(".dispose()");
    system->dispose();
    int disposedAfter = 0;
    for (const auto& c : scope.context().calls)
        disposedAfter += c.find("Buffer") != std::string::npos && c.ends_with(".dispose()");
    EXPECT_EQ(disposedAfter - disposed, 2); // its vertex and index buffers

    // No longer listening for new contexts, and no longer advancing.
    scope.host.loseContext();
    auto fresh = scope.host.grantContext();
    EXPECT_EQ(fresh->countCalls("createVertexBuffer("), 0);
    system->advanceTime(0.5);
    EXPECT_EQ(system->numParticles(), 0);
}

TEST_F(ParticleSystemTest, AMissingTextureIsRefused) {
    try {
        ParticleSystem system(nullptr, 1);
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "texture must not be null");
    }
}

TEST(ColorArgb, ConvertsToAndFromPackedColours) {
    ColorArgb orange = ColorArgb::makeFromRgb(0xFF8000);
    EXPECT_DOUBLE_EQ(orange.red, 1.0);
    EXPECT_NEAR(orange.green, 0.502, 0.001);
    EXPECT_DOUBLE_EQ(orange.blue, 0.0);
    EXPECT_DOUBLE_EQ(orange.alpha, 0.0);

    // Channels are clamped to 0 to 1 and cut, not rounded: 1.5 becomes FF, -0.2 becomes 00, and
    // 0.5 * 255 = 127.5 becomes 7F. NaN counts as 0.
    EXPECT_EQ(ColorArgb(1.5, -0.2, 0.5, 1).toArgb(), 0xFFFF007Fu);
    EXPECT_EQ(ColorArgb(1.5, -0.2, 0.5, 1).toRgb(), 0xFF007Fu);
    EXPECT_EQ(ColorArgb(std::nan(""), 0, 0, 1).toArgb(), 0xFF000000u);
    // Cutting must not lose a step on the way back: 80 hex is 128 / 255 as a fraction and has to
    // return as 128, not 127.
    EXPECT_EQ(ColorArgb::makeFromArgb(0x80FF8000).toArgb(), 0x80FF8000u);
}
