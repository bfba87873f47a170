// Particle systems drawn by the engine on a real GL context, read back from the window.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "HeadlessGl.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/extensions/PexParticleSystem.h"
#include "engine/textures/Texture.h"
#include "platform/Clock.h"

using namespace vantrel;
using namespace vantrel::platform;
using namespace vantrel::platform::testing;

namespace {

// Reads the whole file as raw bytes; binary mode prevents newline translation. A path that can't
// be opened yields an empty vector, not an error.
std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Ignores alpha, so opaque black gives 0, 0xFFFF0000 gives 255 and white gives 765.
uint32_t channelSum(uint32_t argb) { return ((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF); }

// An engine on a headless 800 x 512 window with a manual clock: stage points are window pixels.
class ParticleGl : public ::testing::Test {
protected:
    // Non-owning: the clock itself is handed to the host in SetUp, so use this only while the host
    // is alive.
    ManualClock* clock = nullptr;
    std::unique_ptr<SdlHost> host;
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        auto manual = std::make_unique<ManualClock>();
        // The raw pointer has to be taken before the move below, which leaves `manual` empty.
        clock = manual.get();
        host = std::make_unique<SdlHost>(headlessOptions(800, 512), std::move(manual));
        ASSERT_TRUE(host->hasGl()) << host->glError();
        engine = std::make_unique<Engine>(RootClass::of<Sprite>("Sprite"), &host->platform().stage());
        engine->stage().setColor(0x000000);
        engine->start();
        // A fixed seed, set before a test adds its particle system, keeps draws from this
        // generator repeatable between runs.
        host->platform().random().seed(7);
        // The root may not exist right after start(), so up to three frames are run, stopping as
        // soon as it appears.
        for (int i = 0; i < 3 && !engine->root(); ++i) host->runFrame();
        ASSERT_NE(engine->root(), nullptr) << "no context was delivered";
    }
    // The engine was given a pointer to the host's stage, so it goes first, while the host still
    // exists.
    void TearDown() override { engine.reset(); }

    // Steps simulated time at 60 frames per second, so 1.5 seconds takes about 90 frames
    // regardless of real speed. The clock moves before each frame so that the frame sees the new
    // time.
    void runSeconds(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            clock->advance(1000.0 / 60);
            host->runFrame();
        }
    }
    // The stage gets the system drawn and the juggler advances it in time; it needs both, plus
    // start(), to show particles.
    std::shared_ptr<PexParticleSystem> addSystem(const pugi::xml_node& config, std::shared_ptr<Texture> texture,
                                                 double x, double y) {
        auto system = std::make_shared<PexParticleSystem>(config, std::move(texture));
        system->setPosition(x, y);
        engine->stage().addChild(system);
        engine->defaultJuggler().add(system);
        system->start();
        return system;
    }
};

} // namespace

TEST_F(ParticleGl, FiveHundredParticlesAreOneDrawCallAndShowWhereTheEmitterIs) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(
        "<particleEmitterConfig><sourcePositionVariance x='12' y='12'/><gravity x='0' y='0'/>"
        "<emitterType value='0'/><maxParticles value='500'/><particleLifeSpan value='2'/>"
        "<particleLifespanVariance value='0'/><startParticleSize value='8'/><startParticleSizeVariance value='0'/>"
        "<finishParticleSize value='8'/><FinishParticleSizeVariance value='0'/><angle value='0'/>"
        "<angleVariance value='0'/><rotationStart value='0'/><rotationStartVariance value='0'/>"
        "<rotationEnd value='0'/><rotationEndVariance value='0'/><speed value='0'/><speedVariance value='0'/>"
        "<radialAcceleration value='0'/><radialAccelVariance value='0'/><tangentialAcceleration value='0'/>"
        "<tangentialAccelVariance value='0'/><maxRadius value='0'/><maxRadiusVariance value='0'/>"
        "<minRadius value='0'/><rotatePerSecond value='0'/><rotatePerSecondVariance value='0'/>"
        "<startColor red='1' green='0' blue='0' alpha='1'/><startColorVariance red='0' green='0' blue='0' alpha='0'/>"
        "<finishColor red='1' green='0' blue='0' alpha='1'/><finishColorVariance red='0' green='0' blue='0' alpha='0'/>"
        "<blendFuncSource value='1'/><blendFuncDestination value='771'/></particleEmitterConfig>"));
    auto system = addSystem(doc, Texture::fromColor(8, 8, 0xFFFFFFFF), 600, 120);

    // Particles live exactly 2 seconds, so 2.5 seconds runs past the first expiries and the count
    // is taken while old particles are being replaced. The lower bound of 490 leaves room for that
    // turnover.
    runSeconds(2.5);
    EXPECT_GE(system->numParticles(), 490);
    EXPECT_LE(system->numParticles(), 500);
    EXPECT_EQ(engine->renderSupport().drawCount(), 1);

    auto frame = host->lastFrame();
    ASSERT_TRUE(frame.has_value());
    // With no speed or gravity, particles stay where they spawn: up to 12 from the centre, plus 4
    // for half their size. That covers x 584 to 616 and y 104 to 136, so (590, 112) is red while y
    // = 160 stays black.
    EXPECT_EQ(frame->getPixel32(600, 120), 0xFFFF0000u);
    EXPECT_EQ(frame->getPixel32(590, 112), 0xFFFF0000u);
    EXPECT_EQ(frame->getPixel32(100, 400), 0xFF000000u);
    EXPECT_EQ(frame->getPixel32(600, 160), 0xFF000000u); // beyond the spread and the particle size
}

TEST_F(ParticleGl, TheStandInVortexSpiralsAroundItsCentre) {
    const std::string dir = std::string(VANTREL_MEDIA_DIR) + "/particles/wormhole/";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((dir + "vortex.pex").c_str())) << dir;
    auto texture = Texture::fromEncodedBytes(readFile(dir + "vortex.png"));
    auto system = addSystem(doc, texture, 400, 256);

    runSeconds(1.5);
    EXPECT_GT(system->numParticles(), 100);
    auto frame = host->lastFrame();
    ASSERT_TRUE(frame.has_value());

    // Lit pixels lie within the largest radius (340 points and half a particle) around the centre.
    int lit = 0, litOutside = 0;
    // Sampling every fourth pixel both ways gives 200 x 128 points, so the counts below are
    // samples, not pixels.
    for (int y = 0; y < 512; y += 4)
        for (int x = 0; x < 800; x += 4) {
            // Skips near-black samples; a grey needs at least 20 per channel to count as lit.
            if (channelSum(frame->getPixel32(x, y)) < 60) continue;
            ++lit;
            if (std::hypot(x - 400, y - 256) > 340 + 20) ++litOutside;
        }
    // Without this check, a blank frame would pass the one below.
    EXPECT_GT(lit, 200);
    EXPECT_EQ(litOutside, 0);
}
