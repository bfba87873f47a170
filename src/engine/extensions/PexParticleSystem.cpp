/*
 * Reads an emitter description into the settings of a particle system and moves its particles by
 * them. Construction parses the XML through a small reader with tolerant number parsing, and only
 * then hands pool size, emission rate and blend factors to the base class. After that the settings
 * are read live: initParticle draws a particle's start values and rates of change from them, and
 * advanceParticle applies those rates for the time that has passed. A missing number travels
 * through the arithmetic as NaN, so the form of the comparisons matters.
 */
#include "engine/extensions/PexParticleSystem.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string_view>

#include "engine/errors/Errors.h"
#include "engine/extensions/PexParticle.h"
#include "engine/textures/Texture.h"
#include "engine/utils/MathUtil.h"
#include "platform/Log.h"

namespace vantrel {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Independent of the locale, unlike std::isspace, and well defined for negative char values.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view skipSpace(std::string_view text) {
    // For text that is all white space i ends at the size, which substr accepts and answers with
    // an empty view.
    size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    return text.substr(i);
}

// The number at the start of the text, after white space: an optional sign, then "Infinity" or digits
// with an optional fraction and exponent; the longest such prefix counts. NaN when there is none.
double parseLeadingFloat(std::string_view text) {
    text = skipSpace(text);
    size_t i = 0;
    bool negative = false;
    // The sign is taken off here because std::from_chars accepts no leading plus; it is put back
    // on the result.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // The case must match, and whatever follows the eight letters is ignored.
    if (text.substr(i, 8) == "Infinity") return negative ? -INFINITY : INFINITY;

    const size_t start = i;
    // Counts digits on both sides of the point, so ".5" and "5." are numbers while "." alone is
    // not.
    size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return NaN;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // The exponent counts only when a digit follows it: "2e+" stops before the e and reads as
        // 2, while "2e3x" reads as 2000.
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) ++j;
            i = j;
        }
    }
    double value = 0;
    const char* first = text.data() + start;
    const auto result = std::from_chars(first, text.data() + i, value);
    // Out of range: from_chars leaves the value alone; the magnitude is then infinite or zero.
    if (result.ec == std::errc::result_out_of_range) {
        const std::string_view mantissa = text.substr(start, i - start);
        const size_t e = mantissa.find_first_of("eE");
        // The sign of the exponent tells the two cases apart: "1e-999" becomes 0 and "1e999"
        // becomes infinity.
        value = (e != std::string_view::npos && mantissa.size() > e + 1 && mantissa[e + 1] == '-') ? 0.0 : INFINITY;
    }
    return negative ? -value : value;
}

// The integer at the start of the text, after white space: an optional sign, then decimal digits, or
// hexadecimal ones after "0x". NaN when there is none.
double parseLeadingInt(std::string_view text) {
    text = skipSpace(text);
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int radix = 10;
    // "0x1F" gives 31, and "0x" with nothing after it gives NaN. A leading zero alone changes
    // nothing: "010" is 10.
    if (text.size() >= i + 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        radix = 16;
        i += 2;
    }
    // Summed as a double, so a long row of digits cannot overflow here; integerPart limits the
    // result afterwards.
    double value = 0;
    size_t digits = 0;
    for (; i < text.size(); ++i, ++digits) {
        const char c = text[i];
        int digit;
        // The first character that is no digit of the radix ends the number, so "12.7" gives 12.
        if (isDigit(c)) digit = c - '0';
        else if (radix == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (radix == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else break;
        value = value * radix + digit;
    }
    if (digits == 0) return NaN;
    return negative ? -value : value;
}

// The integer part, held within the range of int; NaN gives 0.
int integerPart(double value) {
    // The checks must precede the cast, since converting NaN or an out-of-range double to int is
    // undefined behaviour. In range the cast cuts towards zero: -2.7 gives -2.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

// The larger of minimum and the value; NaN stays NaN (so that a missing value is still seen as missing).
double atLeast(double minimum, double value) { return std::isnan(value) ? value : std::max(minimum, value); }

// base + variance * (2r - 1), a value in [base - variance, base + variance).
double vary(double base, double variance, double r) { return base + variance * (r * 2.0 - 1.0); }

// Reads the settings of one configuration document; reports values that hold no number at all.
class ConfigReader {
public:
    // Accepts a document as well as an element: for a document the first element child is taken,
    // which skips a declaration or comments before it.
    explicit ConfigReader(const pugi::xml_node& config) : mRoot(config) {
        if (mRoot.type() == pugi::node_document)
            mRoot = mRoot.find_child([](const pugi::xml_node& node) { return node.type() == pugi::node_element; });
    }

    // pugixml answers a failed lookup with an empty handle, so the chained calls need no check in
    // between. An absent attribute gives NaN silently; one that is present without a number is
    // logged as well.
    double number(const char* element, const char* attribute = "value") const {
        const pugi::xml_attribute a = mRoot.child(element).attribute(attribute);
        if (!a) return NaN;
        const double value = parseLeadingFloat(a.value());
        if (std::isnan(value)) report(element, attribute, a.value());
        return value;
    }

    // Unlike number(), this has no way to show a missing value: absent and unreadable attributes
    // both end as 0.
    int integer(const char* element, const char* attribute = "value") const {
        const pugi::xml_attribute a = mRoot.child(element).attribute(attribute);
        if (!a) return 0;
        const double value = parseLeadingInt(a.value());
        if (std::isnan(value)) report(element, attribute, a.value());
        return integerPart(value);
    }

    // Each channel is looked up on its own, so one missing attribute is passed on as NaN without
    // affecting the other three.
    ColorArgb color(const char* element) const {
        return ColorArgb(number(element, "red"), number(element, "green"), number(element, "blue"),
                         number(element, "alpha"));
    }

private:
    static void report(const char* element, const char* attribute, const char* text) {
        platform::log(std::string("[Engine] Particle configuration: <") + element + " " + attribute + "=\"" + text +
                      "\"> holds no number; it is read as missing");
    }

    // A handle that does not own the XML, so the document must outlive the reader; the reader
    // exists only during parseConfig.
    pugi::xml_node mRoot;
};

} // namespace

// The base first receives just the texture, because the values for setUp are known only once
// parseConfig has run; the two calls cannot change places.
PexParticleSystem::PexParticleSystem(const pugi::xml_node& config, std::shared_ptr<Texture> texture)
    : ParticleSystem(Deferred{}, std::move(texture)) {
    parseConfig(config);
    // 100 particles living 2 seconds give a rate of 50 per second. The lifespan is at least 0.01
    // or NaN here, so this never divides by zero.
    setUp(mMaxNumParticles / mLifespan, mMaxNumParticles, mMaxNumParticles, mBlendFactorSource,
          mBlendFactorDestination);
}

// A missing blend function was read as 0 and so becomes "zero" without an error. An unsupported
// number makes the constructor throw, since parseConfig calls this.
std::string PexParticleSystem::blendFactorName(int blendFunction) {
    switch (blendFunction) {
    case 0: return "zero";
    case 1: return "one";
    case 0x300: return "sourceColor";
    case 0x301: return "oneMinusSourceColor";
    case 0x302: return "sourceAlpha";
    case 0x303: return "oneMinusSourceAlpha";
    case 0x304: return "destinationAlpha";
    case 0x305: return "oneMinusDestinationAlpha";
    case 0x306: return "destinationColor";
    case 0x307: return "oneMinusDestinationColor";
    default: throw ArgumentError("unsupported blending function: " + std::to_string(blendFunction));
    }
}

void PexParticleSystem::parseConfig(const pugi::xml_node& config) {
    const ConfigReader read(config);

    mEmitterXVariance = read.number("sourcePositionVariance", "x");
    mEmitterYVariance = read.number("sourcePositionVariance", "y");
    mGravityX = read.number("gravity", "x");
    mGravityY = read.number("gravity", "y");
    mEmitterType = read.integer("emitterType");
    mMaxNumParticles = read.integer("maxParticles");
    // The floor keeps a lifespan of 0 from becoming a zero divisor. A missing one stays NaN, which
    // lets the second spelling be tried below.
    mLifespan = atLeast(0.01, read.number("particleLifeSpan"));
    mLifespanVariance = read.number("particleLifespanVariance");
    mStartSize = read.number("startParticleSize");
    mStartSizeVariance = read.number("startParticleSizeVariance");
    mEndSize = read.number("finishParticleSize");
    mEndSizeVariance = read.number("FinishParticleSizeVariance");
    // Angles are degrees in the document and radians in the fields, so the setters expect radians
    // too.
    mEmitAngle = deg2rad(read.number("angle"));
    mEmitAngleVariance = deg2rad(read.number("angleVariance"));
    mStartRotation = deg2rad(read.number("rotationStart"));
    mStartRotationVariance = deg2rad(read.number("rotationStartVariance"));
    mEndRotation = deg2rad(read.number("rotationEnd"));
    mEndRotationVariance = deg2rad(read.number("rotationEndVariance"));
    mSpeed = read.number("speed");
    mSpeedVariance = read.number("speedVariance");
    mRadialAcceleration = read.number("radialAcceleration");
    mRadialAccelerationVariance = read.number("radialAccelVariance");
    mTangentialAcceleration = read.number("tangentialAcceleration");
    mTangentialAccelerationVariance = read.number("tangentialAccelVariance");
    mMaxRadius = read.number("maxRadius");
    mMaxRadiusVariance = read.number("maxRadiusVariance");
    mMinRadius = read.number("minRadius");
    mRotatePerSecond = deg2rad(read.number("rotatePerSecond"));
    mRotatePerSecondVariance = deg2rad(read.number("rotatePerSecondVariance"));
    mStartColor = read.color("startColor");
    mStartColorVariance = read.color("startColorVariance");
    mEndColor = read.color("finishColor");
    mEndColorVariance = read.color("finishColorVariance");
    mBlendFactorSource = blendFactorName(read.integer("blendFuncSource"));
    mBlendFactorDestination = blendFactorName(read.integer("blendFuncDestination"));

    // Other spellings of three settings, read only where the main spelling gave no number.
    if (std::isnan(mEndSizeVariance)) mEndSizeVariance = read.number("finishParticleSizeVariance");
    // The same floor applies as for the main spelling. This has to happen before the constructor
    // works out the emission rate.
    if (std::isnan(mLifespan)) mLifespan = atLeast(0.01, read.number("particleLifespan"));
    if (std::isnan(mLifespanVariance)) mLifespanVariance = read.number("particleLifeSpanVariance");
}

// Must follow each change of pool size or lifespan, or the rate keeps the old ratio between them.
void PexParticleSystem::updateEmissionRate() { setEmissionRate(mMaxNumParticles / mLifespan); }

// The casts in initParticle and advanceParticle rely on the particles being made here.
std::unique_ptr<Particle> PexParticleSystem::createParticle() { return std::make_unique<PexParticle>(); }

// Draws the start values and turns each end value into a rate per second. Values for both emitter
// types are set, so a particle can go on when the type is switched during its life.
void PexParticleSystem::initParticle(Particle& aParticle) {
    auto& particle = static_cast<PexParticle&>(aParticle);

    const double lifespan = vary(mLifespan, mLifespanVariance, random());
    particle.currentTime = 0.0;
    particle.totalTime = lifespan > 0.0 ? lifespan : 0.0;
    // Written as a negation so that NaN leaves here too. With a lifespan of 1, a variance of 2 and
    // a random number of 0.1 the result is -0.6, so totalTime is 0 and the divisions by lifespan
    // below are never reached.
    if (!(lifespan > 0.0)) return;

    particle.x = vary(mEmitterX, mEmitterXVariance, random());
    particle.y = vary(mEmitterY, mEmitterYVariance, random());
    // The emitter itself, not the varied position: radial acceleration later pushes away from this
    // point, even if the emitter has moved meanwhile.
    particle.startX = mEmitterX;
    particle.startY = mEmitterY;

    const double angle = vary(mEmitAngle, mEmitAngleVariance, random());
    const double speed = vary(mSpeed, mSpeedVariance, random());
    particle.velocityX = speed * std::cos(angle);
    particle.velocityY = speed * std::sin(angle);

    particle.emitRadius = vary(mMaxRadius, mMaxRadiusVariance, random());
    // A maximum of 100, a minimum of 20 and a lifespan of 2 give 40 per second. The varied start
    // radius is left out of this, so a particle that starts at 80 reaches the minimum after 1.5
    // seconds, before its life ends.
    particle.emitRadiusDelta = (mMaxRadius - mMinRadius) / lifespan;
    // Drawn anew, so this angle is independent of the one used for the velocity.
    particle.emitRotation = vary(mEmitAngle, mEmitAngleVariance, random());
    particle.emitRotationDelta = vary(mRotatePerSecond, mRotatePerSecondVariance, random());
    particle.radialAcceleration = vary(mRadialAcceleration, mRadialAccelerationVariance, random());
    particle.tangentialAcceleration = vary(mTangentialAcceleration, mTangentialAccelerationVariance, random());

    double startSize = vary(mStartSize, mStartSizeVariance, random());
    double endSize = vary(mEndSize, mEndSizeVariance, random());
    // Keeps sizes at 0.1 or more; NaN fails the comparison and stays NaN.
    if (startSize < 0.1) startSize = 0.1;
    if (endSize < 0.1) endSize = 0.1;
    const double textureWidth = texture()->width();
    // Sizes are widths, while scale is relative to the texture. On a texture 32 wide, growing from
    // 16 to 48 in 2 seconds starts at scale 0.5 and adds 0.5 per second, ending at 1.5.
    particle.scale = startSize / textureWidth;
    particle.scaleDelta = ((endSize - startSize) / lifespan) / textureWidth;

    // Colours: only channels with a variance draw a random number.
    ColorArgb& startColor = particle.colorArgb;
    startColor.copyFrom(mStartColor);
    if (mStartColorVariance.red != 0) startColor.red += mStartColorVariance.red * (random() * 2.0 - 1.0);
    if (mStartColorVariance.green != 0) startColor.green += mStartColorVariance.green * (random() * 2.0 - 1.0);
    if (mStartColorVariance.blue != 0) startColor.blue += mStartColorVariance.blue * (random() * 2.0 - 1.0);
    if (mStartColorVariance.alpha != 0) startColor.alpha += mStartColorVariance.alpha * (random() * 2.0 - 1.0);

    // The end colour goes through the delta object, which is overwritten right after.
    ColorArgb& delta = particle.colorArgbDelta;
    delta.copyFrom(mEndColor);
    if (mEndColorVariance.red != 0) delta.red += mEndColorVariance.red * (random() * 2.0 - 1.0);
    if (mEndColorVariance.green != 0) delta.green += mEndColorVariance.green * (random() * 2.0 - 1.0);
    if (mEndColorVariance.blue != 0) delta.blue += mEndColorVariance.blue * (random() * 2.0 - 1.0);
    if (mEndColorVariance.alpha != 0) delta.alpha += mEndColorVariance.alpha * (random() * 2.0 - 1.0);
    // Needs the start colour after its variation, so that the end colour is met when the life
    // ends: red going from 0.2 to 1.0 in 2 seconds changes by 0.4 per second.
    delta.red = (delta.red - startColor.red) / lifespan;
    delta.green = (delta.green - startColor.green) / lifespan;
    delta.blue = (delta.blue - startColor.blue) / lifespan;
    delta.alpha = (delta.alpha - startColor.alpha) / lifespan;

    const double startRotation = vary(mStartRotation, mStartRotationVariance, random());
    const double endRotation = vary(mEndRotation, mEndRotationVariance, random());
    particle.rotation = startRotation;
    // An end angle below the start angle gives a negative rate and turns the particle the other
    // way.
    particle.rotationDelta = (endRotation - startRotation) / lifespan;
}

void PexParticleSystem::advanceParticle(Particle& aParticle, double passedTime) {
    auto& particle = static_cast<PexParticle&>(aParticle);

    // The step is cut to the life that is left: with 0.1 seconds remaining, a step of 0.25 moves
    // and fades the particle for 0.1 only.
    const double restTime = particle.totalTime - particle.currentTime;
    if (passedTime > restTime) passedTime = restTime;
    particle.currentTime += passedTime;

    if (mEmitterType == EMITTER_TYPE_RADIAL) {
        particle.emitRotation += particle.emitRotationDelta * passedTime;
        particle.emitRadius -= particle.emitRadiusDelta * passedTime;
        // The position is worked out afresh from angle and radius, so these particles follow a
        // moving emitter. The offset is subtracted: at angle 0 and radius 30, an emitter at x 100
        // puts the particle at 70.
        particle.x = mEmitterX - std::cos(particle.emitRotation) * particle.emitRadius;
        particle.y = mEmitterY - std::sin(particle.emitRotation) * particle.emitRadius;
        // Falling below the minimum radius ends the life early by setting the clock to its end;
        // the rest of this step still runs.
        if (particle.emitRadius < mMinRadius) particle.currentTime = particle.totalTime;
    } else {
        const double distanceX = particle.x - particle.startX;
        const double distanceY = particle.y - particle.startY;
        double distanceScalar = std::sqrt(distanceX * distanceX + distanceY * distanceY);
        // Avoids dividing by zero on the birth point itself; there both direction parts are 0 and
        // gravity alone acts.
        if (distanceScalar < 0.01) distanceScalar = 0.01;

        // Unit vector away from the birth point.
        const double radialX = distanceX / distanceScalar;
        const double radialY = distanceY / distanceScalar;
        // The tangential direction is the radial one turned by a quarter, (-radialY, radialX).
        // With direction (1, 0), radial acceleration 10, tangential 5 and gravity (0, 100), the
        // velocity changes by (10, 105) per second.
        particle.velocityX += passedTime * ((radialX * particle.radialAcceleration + mGravityX) -
                                            radialY * particle.tangentialAcceleration);
        particle.velocityY += passedTime * (radialX * particle.tangentialAcceleration +
                                            (radialY * particle.radialAcceleration + mGravityY));
        // Uses the velocity just updated; moving first would change the path.
        particle.x += particle.velocityX * passedTime;
        particle.y += particle.velocityY * passedTime;
    }

    particle.scale += particle.scaleDelta * passedTime;
    particle.rotation += particle.rotationDelta * passedTime;

    particle.colorArgb.red += particle.colorArgbDelta.red * passedTime;
    particle.colorArgb.green += particle.colorArgbDelta.green * passedTime;
    particle.colorArgb.blue += particle.colorArgbDelta.blue * passedTime;
    particle.colorArgb.alpha += particle.colorArgbDelta.alpha * passedTime;

    // The base record's colour and alpha are derived from the channels, so they are refreshed
    // last. initParticle does not set them.
    particle.color = particle.colorArgb.toRgb();
    particle.alpha = particle.colorArgb.alpha;
}

void PexParticleSystem::setMaxNumParticles(int value) {
    setMaxCapacity(value);
    // Reads back the limit actually in force, so that the rate fits the real pool and not the
    // request.
    mMaxNumParticles = maxCapacity();
    updateEmissionRate();
}

// Particles already alive keep the totalTime they were born with; the new value affects the rate
// and later births.
void PexParticleSystem::setLifespan(double value) {
    mLifespan = atLeast(0.01, value);
    updateEmissionRate();
}

} // namespace vantrel
