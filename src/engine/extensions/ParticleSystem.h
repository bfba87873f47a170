#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/IAnimatable.h"
#include "engine/display/DisplayObject.h"
#include "engine/extensions/Particle.h"
#include "engine/utils/VertexData.h"

namespace vantrel::platform {
class IndexBuffer3D;
class Program3D;
class Stage3D;
class VertexBuffer3D;
} // namespace vantrel::platform

namespace vantrel {

class Texture;

// A display object that emits, moves and draws textured particles; add it to the display tree and
// to a juggler, then start() it.
//
// Every advanceTime ages and moves the live particles, drops the dead ones, emits new ones at
// emissionRate per second while emission lasts, and writes four vertices per live particle; render
// draws all of them with one draw call through a program of its own and the system's own blend
// factors (the display object's blend mode is not used). Particles live in a pool that grows on
// demand up to maxCapacity (at most MAX_NUM_PARTICLES) and is never shrunk; live particles occupy the
// first numParticles entries.
//
// The base moves particles straight down with random colours. Subclasses replace the three hooks
// createParticle, initParticle and advanceParticle; a subclass whose particles are of its own type
// builds with the Deferred constructor and calls setUp at the end of its own constructor, so that the
// first pool is made by its createParticle.
//
// "complete" is dispatched once when the last live particle dies after emission has ended.
// Disposing the system takes it out of the jugglers that hold it.
class ParticleSystem : public DisplayObject, public IAnimatable {
public:
    using DisplayObject::getBounds;

    // Fits 16-bit vertex indices: four vertices per particle.
    static constexpr int MAX_NUM_PARTICLES = 16383;
    // An emission time that never runs out.
    static constexpr double FOREVER = std::numeric_limits<double>::max();

    // Throws ArgumentError "texture must not be null" and, without a GPU context, MissingContextError.
    // Empty blend factor names take the defaults: "oneMinusSourceAlpha" for the destination, "one" for the
    // source with a premultiplied-alpha texture and "sourceAlpha" otherwise.
    ParticleSystem(std::shared_ptr<Texture> texture, double emissionRate, int initialCapacity = 128,
                   int maxCapacity = MAX_NUM_PARTICLES, const std::string& blendFactorSource = {},
                   const std::string& blendFactorDest = {});
    ~ParticleSystem() override;

    Rectangle& getBounds(const DisplayObject* targetSpace, Rectangle& result) const override;
    void render(RenderSupport& support, double parentAlpha) override;

    // Emits for duration seconds of frame time (the default: until stop). Only a rate that is a
    // positive finite number starts emission.
    virtual void start(double duration = FOREVER);
    // Ends emission; live particles live out their lifetimes unless clearParticles is set.
    virtual void stop(bool clearParticles = false);
    // Drops every live particle; the pool stays.
    virtual void clear();
    void advanceTime(double passedTime) override;
    // Adds up to count live particles at once, each at a random point of its life.
    virtual void populate(int count);

    bool isEmitting() const;
    int capacity() const { return mVertexData.numVertices() / 4; }
    int numParticles() const { return mNumParticles; }
    int maxCapacity() const { return mMaxCapacity; }
    // Above MAX_NUM_PARTICLES becomes MAX_NUM_PARTICLES, below 0 becomes 0; the pool is not shrunk.
    void setMaxCapacity(int value);
    double emissionRate() const { return mEmissionRate; }
    void setEmissionRate(double value) { mEmissionRate = value; }
    double emitterX() const { return mEmitterX; }
    void setEmitterX(double value) { mEmitterX = value; }
    double emitterY() const { return mEmitterY; }
    void setEmitterY(double value) { mEmitterY = value; }
    const std::string& blendFactorSource() const { return mBlendFactorSource; }
    void setBlendFactorSource(const std::string& value) { mBlendFactorSource = value; }
    const std::string& blendFactorDestination() const { return mBlendFactorDestination; }
    void setBlendFactorDestination(const std::string& value) { mBlendFactorDestination = value; }
    const std::shared_ptr<Texture>& texture() const { return mTexture; }
    // Takes the new texture's program; the texture coordinates of the pool are not redone. Throws
    // ArgumentError "texture must not be null".
    void setTexture(std::shared_ptr<Texture> value);
    const std::string& smoothing() const { return mSmoothing; }
    // Takes effect with the next program: when the texture is set or the context is re-created.
    void setSmoothing(const std::string& value) { mSmoothing = value; }

    // Read access for tests and tools.
    const VertexData& vertexData() const { return mVertexData; }
    const Particle& particleAt(int index) const { return *mParticles[index]; }
    double frameTime() const { return mFrameTime; }
    double emissionTime() const { return mEmissionTime; }

protected:
    struct Deferred {};
    // Steps up to the texture only: the subclass sets its fields and then calls setUp.
    ParticleSystem(Deferred, std::shared_ptr<Texture> texture);
    // Rate, capacities and blend factors; then the program, the first pool and the context listener.
    void setUp(double emissionRate, int initialCapacity, int maxCapacity, const std::string& blendFactorSource,
               const std::string& blendFactorDest);

    void onDispose() override;

    virtual std::unique_ptr<Particle> createParticle();
    virtual void initParticle(Particle& particle);
    virtual void advanceParticle(Particle& particle, double passedTime);

    // A uniform random number in [0, 1) from the platform's source.
    static double random();

    double mEmissionRate = 0;
    double mEmissionTime = 0;
    double mEmitterX = 0;
    double mEmitterY = 0;
    bool mPremultipliedAlpha = false;
    std::string mBlendFactorSource;
    std::string mBlendFactorDestination;
    std::string mSmoothing = "bilinear";

private:
    void onContextCreated();
    void raiseCapacity(int byAmount);
    void createProgram();
    void unregisterContextListener();
    // A rate at which particles can be emitted: a positive finite number.
    bool hasEmissionRate() const;
    void emit(double passedTime);
    void updateVertices();

    std::shared_ptr<Texture> mTexture;
    std::vector<std::unique_ptr<Particle>> mParticles;
    double mFrameTime = 0;
    std::shared_ptr<platform::Program3D> mProgram;
    VertexData mVertexData{0, false};
    std::shared_ptr<platform::VertexBuffer3D> mVertexBuffer;
    std::vector<uint16_t> mIndices;
    std::shared_ptr<platform::IndexBuffer3D> mIndexBuffer;
    int mNumParticles = 0;
    int mMaxCapacity = MAX_NUM_PARTICLES;
    std::vector<float> mUploadData;

    std::weak_ptr<platform::Stage3D> mStage3D;
    uint64_t mContextListener = 0;
    std::shared_ptr<int> mLifetime = std::make_shared<int>(0);
};

} // namespace vantrel
