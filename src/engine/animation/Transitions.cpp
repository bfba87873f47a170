/*
 * Turns the linear ratio of a running tween into an eased one, and keeps the table that finds such
 * curves by name. The in and out shapes are computed directly, while the in-out and out-in shapes
 * are put together from them by easeCombined. The table is a single shared one, built on first
 * use, so lookups and later registrations see the same entries.
 */
#include "engine/animation/Transitions.h"

#include <cmath>
#include <unordered_map>
#include <utility>

#include "engine/errors/Errors.h"

namespace vantrel {

namespace {

constexpr double kBackOvershoot = 1.70158;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kElasticPeriod = 0.3;
// A quarter period puts the sine at -1 when the decay factor is 1, so easeOutElastic starts at 1 -
// 1 = 0.
constexpr double kElasticShift = kElasticPeriod / 4.0; // 0.075
constexpr double kBounceScale = 7.5625;
// Its square is kBounceScale, so the first parabola reaches exactly 1 at ratio 1 / 2.75.
constexpr double kBounceDivisor = 2.75;

using Registry = std::unordered_map<std::string, TransitionFunc>;

Registry& registry() {
    static Registry transitions = [] {
        Registry r;
        r.emplace(Transitions::LINEAR, &Transitions::linear);
        r.emplace(Transitions::EASE_IN, &Transitions::easeIn);
        r.emplace(Transitions::EASE_OUT, &Transitions::easeOut);
        r.emplace(Transitions::EASE_IN_OUT, &Transitions::easeInOut);
        r.emplace(Transitions::EASE_OUT_IN, &Transitions::easeOutIn);
        r.emplace(Transitions::EASE_IN_BACK, &Transitions::easeInBack);
        r.emplace(Transitions::EASE_OUT_BACK, &Transitions::easeOutBack);
        r.emplace(Transitions::EASE_IN_OUT_BACK, &Transitions::easeInOutBack);
        r.emplace(Transitions::EASE_OUT_IN_BACK, &Transitions::easeOutInBack);
        r.emplace(Transitions::EASE_IN_ELASTIC, &Transitions::easeInElastic);
        r.emplace(Transitions::EASE_OUT_ELASTIC, &Transitions::easeOutElastic);
        r.emplace(Transitions::EASE_IN_OUT_ELASTIC, &Transitions::easeInOutElastic);
        r.emplace(Transitions::EASE_OUT_IN_ELASTIC, &Transitions::easeOutInElastic);
        r.emplace(Transitions::EASE_IN_BOUNCE, &Transitions::easeInBounce);
        r.emplace(Transitions::EASE_OUT_BOUNCE, &Transitions::easeOutBounce);
        r.emplace(Transitions::EASE_IN_OUT_BOUNCE, &Transitions::easeInOutBounce);
        r.emplace(Transitions::EASE_OUT_IN_BOUNCE, &Transitions::easeOutInBounce);
        return r;
    }();
    return transitions;
}

} // namespace

Transitions::Transitions() { throw AbstractClassError(); }

TransitionFunc Transitions::getTransition(const std::string& name) {
    auto& r = registry();
    auto it = r.find(name);
    return it == r.end() ? TransitionFunc() : it->second;
}

void Transitions::registerTransition(const std::string& name, TransitionFunc func) {
    // Tweens hold their own copy of the function, so replacing an entry affects only later
    // lookups. An empty function stored here looks like an unknown name to getTransition.
    registry()[name] = std::move(func);
}

double Transitions::linear(double ratio) { return ratio; }

double Transitions::easeIn(double ratio) { return ratio * ratio * ratio; }

double Transitions::easeOut(double ratio) {
    // The cube of easeIn turned about the middle: 0.5 gives -0.125 + 1 = 0.875, where easeIn gives
    // 0.125.
    const double inverse = ratio - 1.0;
    return inverse * inverse * inverse + 1.0;
}

double Transitions::easeInOut(double ratio) { return easeCombined(easeIn, easeOut, ratio); }

double Transitions::easeOutIn(double ratio) { return easeCombined(easeOut, easeIn, ratio); }

double Transitions::easeInBack(double ratio) {
    const double s = kBackOvershoot;
    return std::pow(ratio, 2) * ((s + 1.0) * ratio - s);
}

double Transitions::easeOutBack(double ratio) {
    const double inverse = ratio - 1.0;
    const double s = kBackOvershoot;
    return std::pow(inverse, 2) * ((s + 1.0) * inverse + s) + 1.0;
}

double Transitions::easeInOutBack(double ratio) { return easeCombined(easeInBack, easeOutBack, ratio); }

double Transitions::easeOutInBack(double ratio) { return easeCombined(easeOutBack, easeInBack, ratio); }

double Transitions::easeInElastic(double ratio) {
    // The formula gives about -0.0005 at ratio 0, so the ends are returned as they are.
    if (ratio == 0.0 || ratio == 1.0) return ratio;
    const double inverse = ratio - 1.0;
    return -1.0 * (std::pow(2.0, 10.0 * inverse) * std::sin((inverse - kElasticShift) * kTwoPi / kElasticPeriod));
}

double Transitions::easeOutElastic(double ratio) {
    // At ratio 1 the formula would end about 0.0005 too high and leave the target slightly off its
    // end value.
    if (ratio == 0.0 || ratio == 1.0) return ratio;
    return std::pow(2.0, -10.0 * ratio) * std::sin((ratio - kElasticShift) * kTwoPi / kElasticPeriod) + 1.0;
}

double Transitions::easeInOutElastic(double ratio) { return easeCombined(easeInElastic, easeOutElastic, ratio); }

double Transitions::easeOutInElastic(double ratio) { return easeCombined(easeOutElastic, easeInElastic, ratio); }

double Transitions::easeInBounce(double ratio) { return 1.0 - easeOutBounce(1.0 - ratio); }

double Transitions::easeOutBounce(double ratio) {
    const double s = kBounceScale;
    const double p = kBounceDivisor;
    // Four parabolas that meet at 1, with low points 0.75, 0.9375 and 0.984375 between the hits.
    // Ratio 0.5 falls in the second: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625.
    if (ratio < 1.0 / p) return s * std::pow(ratio, 2);
    if (ratio < 2.0 / p) return s * std::pow(ratio - 1.5 / p, 2) + 0.75;
    if (ratio < 2.5 / p) return s * std::pow(ratio - 2.25 / p, 2) + 0.9375;
    return s * std::pow(ratio - 2.625 / p, 2) + 0.984375;
}

double Transitions::easeInOutBounce(double ratio) { return easeCombined(easeInBounce, easeOutBounce, ratio); }

double Transitions::easeOutInBounce(double ratio) { return easeCombined(easeOutBounce, easeInBounce, ratio); }

double Transitions::easeCombined(double (*startFunc)(double), double (*endFunc)(double), double ratio) {
    // For easeInOut, 0.25 gives 0.5 * easeIn(0.5) = 0.0625 and 0.75 gives 0.5 * easeOut(0.5) + 0.5
    // = 0.9375. Ratio 0.5 itself goes to endFunc(0), so the halves join at 0.5.
    if (ratio < 0.5) return 0.5 * startFunc(ratio * 2.0);
    return 0.5 * endFunc((ratio - 0.5) * 2.0) + 0.5;
}

} // namespace vantrel
