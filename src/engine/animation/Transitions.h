#pragma once
#include <functional>
#include <string>

namespace vantrel {

// An easing function: maps a ratio in [0, 1] to the eased ratio (0 -> 0, 1 -> 1).
using TransitionFunc = std::function<double(double)>;

// The registry of named easing functions used by tweens: the seventeen built-in ones, filled in
// the first time the registry is used, and any registered later under a new or an existing name.
// A class of constants and class operations only; constructing it throws AbstractClassError.
class Transitions {
public:
    static inline const std::string LINEAR = "linear";
    static inline const std::string EASE_IN = "easeIn";
    static inline const std::string EASE_OUT = "easeOut";
    static inline const std::string EASE_IN_OUT = "easeInOut";
    static inline const std::string EASE_OUT_IN = "easeOutIn";
    static inline const std::string EASE_IN_BACK = "easeInBack";
    static inline const std::string EASE_OUT_BACK = "easeOutBack";
    static inline const std::string EASE_IN_OUT_BACK = "easeInOutBack";
    static inline const std::string EASE_OUT_IN_BACK = "easeOutInBack";
    static inline const std::string EASE_IN_ELASTIC = "easeInElastic";
    static inline const std::string EASE_OUT_ELASTIC = "easeOutElastic";
    static inline const std::string EASE_IN_OUT_ELASTIC = "easeInOutElastic";
    static inline const std::string EASE_OUT_IN_ELASTIC = "easeOutInElastic";
    static inline const std::string EASE_IN_BOUNCE = "easeInBounce";
    static inline const std::string EASE_OUT_BOUNCE = "easeOutBounce";
    static inline const std::string EASE_IN_OUT_BOUNCE = "easeInOutBounce";
    static inline const std::string EASE_OUT_IN_BOUNCE = "easeOutInBounce";

    // Always throws AbstractClassError.
    Transitions();

    // The function registered under the name; an empty function when there is none.
    static TransitionFunc getTransition(const std::string& name);
    // Registers the function under the name, replacing any function registered there.
    static void registerTransition(const std::string& name, TransitionFunc func);

    static double linear(double ratio);
    static double easeIn(double ratio);
    static double easeOut(double ratio);
    static double easeInOut(double ratio);
    static double easeOutIn(double ratio);
    static double easeInBack(double ratio);
    static double easeOutBack(double ratio);
    static double easeInOutBack(double ratio);
    static double easeOutInBack(double ratio);
    static double easeInElastic(double ratio);
    static double easeOutElastic(double ratio);
    static double easeInOutElastic(double ratio);
    static double easeOutInElastic(double ratio);
    static double easeInBounce(double ratio);
    static double easeOutBounce(double ratio);
    static double easeInOutBounce(double ratio);
    static double easeOutInBounce(double ratio);

    // The first half eased by startFunc, the second half by endFunc, each squeezed into its half.
    static double easeCombined(double (*startFunc)(double), double (*endFunc)(double), double ratio);
};

} // namespace vantrel
