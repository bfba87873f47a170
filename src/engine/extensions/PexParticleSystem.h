#pragma once
#include <limits>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/extensions/ColorArgb.h"
#include "engine/extensions/ParticleSystem.h"

namespace vantrel {

class PexParticle;

// A particle system configured by an emitter description (a ".pex" XML document): every particle gets
// randomly varied start values and moves either under gravity with radial and tangential
// acceleration (emitter type 0) or on a shrinking spiral around the emitter (type 1), while its size,
// rotation and colour change linearly over its life.
//
// The description's settings are child elements of its root (whose name is not looked at). A missing
// setting reads as NaN (0 for emitterType, maxParticles and the blend functions); NaN spreads into the
// particles that use it. A value that is not a number at all is logged and read as missing. Blend
// functions are the GL blend-factor numbers; any other number throws ArgumentError
// "unsupported blending function: <number>".
//
// The whole pool (maxParticles) is made at once, and the emission rate is maxParticles / lifespan, so
// a system emitting continuously holds about maxParticles particles.
class PexParticleSystem : public ParticleSystem {
public:
    static constexpr int EMITTER_TYPE_GRAVITY = 0;
    static constexpr int EMITTER_TYPE_RADIAL = 1;

    // config: the parsed document or its root element.
    PexParticleSystem(const pugi::xml_node& config, std::shared_ptr<Texture> texture);

    int emitterType() const { return mEmitterType; }
    void setEmitterType(int value) { mEmitterType = value; }
    double emitterXVariance() const { return mEmitterXVariance; }
    void setEmitterXVariance(double value) { mEmitterXVariance = value; }
    double emitterYVariance() const { return mEmitterYVariance; }
    void setEmitterYVariance(double value) { mEmitterYVariance = value; }
    int maxNumParticles() const { return mMaxNumParticles; }
    // Sets the capacity limit (at most MAX_NUM_PARTICLES) and takes the limit that results; then the rate.
    void setMaxNumParticles(int value);
    double lifespan() const { return mLifespan; }
    // At least 0.01; then the rate.
    void setLifespan(double value);
    double lifespanVariance() const { return mLifespanVariance; }
    void setLifespanVariance(double value) { mLifespanVariance = value; }
    double startSize() const { return mStartSize; }
    void setStartSize(double value) { mStartSize = value; }
    double startSizeVariance() const { return mStartSizeVariance; }
    void setStartSizeVariance(double value) { mStartSizeVariance = value; }
    double endSize() const { return mEndSize; }
    void setEndSize(double value) { mEndSize = value; }
    double endSizeVariance() const { return mEndSizeVariance; }
    void setEndSizeVariance(double value) { mEndSizeVariance = value; }
    double emitAngle() const { return mEmitAngle; }
    void setEmitAngle(double value) { mEmitAngle = value; }
    double emitAngleVariance() const { return mEmitAngleVariance; }
    void setEmitAngleVariance(double value) { mEmitAngleVariance = value; }
    double startRotation() const { return mStartRotation; }
    void setStartRotation(double value) { mStartRotation = value; }
    double startRotationVariance() const { return mStartRotationVariance; }
    void setStartRotationVariance(double value) { mStartRotationVariance = value; }
    double endRotation() const { return mEndRotation; }
    void setEndRotation(double value) { mEndRotation = value; }
    double endRotationVariance() const { return mEndRotationVariance; }
    void setEndRotationVariance(double value) { mEndRotationVariance = value; }
    double speed() const { return mSpeed; }
    void setSpeed(double value) { mSpeed = value; }
    double speedVariance() const { return mSpeedVariance; }
    void setSpeedVariance(double value) { mSpeedVariance = value; }
    double gravityX() const { return mGravityX; }
    void setGravityX(double value) { mGravityX = value; }
    double gravityY() const { return mGravityY; }
    void setGravityY(double value) { mGravityY = value; }
    double radialAcceleration() const { return mRadialAcceleration; }
    void setRadialAcceleration(double value) { mRadialAcceleration = value; }
    double radialAccelerationVariance() const { return mRadialAccelerationVariance; }
    void setRadialAccelerationVariance(double value) { mRadialAccelerationVariance = value; }
    double tangentialAcceleration() const { return mTangentialAcceleration; }
    void setTangentialAcceleration(double value) { mTangentialAcceleration = value; }
    double tangentialAccelerationVariance() const { return mTangentialAccelerationVariance; }
    void setTangentialAccelerationVariance(double value) { mTangentialAccelerationVariance = value; }
    double maxRadius() const { return mMaxRadius; }
    void setMaxRadius(double value) { mMaxRadius = value; }
    double maxRadiusVariance() const { return mMaxRadiusVariance; }
    void setMaxRadiusVariance(double value) { mMaxRadiusVariance = value; }
    double minRadius() const { return mMinRadius; }
    void setMinRadius(double value) { mMinRadius = value; }
    double rotatePerSecond() const { return mRotatePerSecond; }
    void setRotatePerSecond(double value) { mRotatePerSecond = value; }
    double rotatePerSecondVariance() const { return mRotatePerSecondVariance; }
    void setRotatePerSecondVariance(double value) { mRotatePerSecondVariance = value; }
    const ColorArgb& startColor() const { return mStartColor; }
    void setStartColor(const ColorArgb& value) { mStartColor.copyFrom(value); }
    const ColorArgb& startColorVariance() const { return mStartColorVariance; }
    void setStartColorVariance(const ColorArgb& value) { mStartColorVariance.copyFrom(value); }
    const ColorArgb& endColor() const { return mEndColor; }
    void setEndColor(const ColorArgb& value) { mEndColor.copyFrom(value); }
    const ColorArgb& endColorVariance() const { return mEndColorVariance; }
    void setEndColorVariance(const ColorArgb& value) { mEndColorVariance.copyFrom(value); }

    // The GPU blend-factor name of a GL blend-function number; ArgumentError for any other number.
    static std::string blendFactorName(int blendFunction);

protected:
    std::unique_ptr<Particle> createParticle() override;
    void initParticle(Particle& particle) override;
    void advanceParticle(Particle& particle, double passedTime) override;

private:
    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

    void updateEmissionRate();
    void parseConfig(const pugi::xml_node& config);

    int mEmitterType = 0;
    double mEmitterXVariance = NaN, mEmitterYVariance = NaN;
    int mMaxNumParticles = 0;
    double mLifespan = NaN, mLifespanVariance = NaN;
    double mStartSize = NaN, mStartSizeVariance = NaN;
    double mEndSize = NaN, mEndSizeVariance = NaN;
    double mEmitAngle = NaN, mEmitAngleVariance = NaN;
    double mStartRotation = NaN, mStartRotationVariance = NaN;
    double mEndRotation = NaN, mEndRotationVariance = NaN;
    double mSpeed = NaN, mSpeedVariance = NaN;
    double mGravityX = NaN, mGravityY = NaN;
    double mRadialAcceleration = NaN, mRadialAccelerationVariance = NaN;
    double mTangentialAcceleration = NaN, mTangentialAccelerationVariance = NaN;
    double mMaxRadius = NaN, mMaxRadiusVariance = NaN, mMinRadius = NaN;
    double mRotatePerSecond = NaN, mRotatePerSecondVariance = NaN;
    ColorArgb mStartColor, mStartColorVariance, mEndColor, mEndColorVariance;
};

} // namespace vantrel
