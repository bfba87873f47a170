#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/animation/Transitions.h"

namespace vantrel {

class Tween;

// One value of the property list that Juggler::tween takes: a number, a Boolean, a text, a
// callback (any callable taking no argument; bind its arguments into it), an easing function
// (any callable taking and returning a number) or a tween (for "nextTween").
//
//     juggler.tween(sound, 1.5, {{"volume", 0.0}, {"delay", 1}, {"onComplete", [=] { stop(); }}});
class TweenValue {
public:
    using Callback = std::function<void()>;
    using Value = std::variant<double, bool, std::string, Callback, TransitionFunc, std::shared_ptr<Tween>>;

    TweenValue(bool value) : mValue(value) {}
    template <class T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, int> = 0>
    TweenValue(T value) : mValue(static_cast<double>(value)) {}
    TweenValue(const char* value) : mValue(std::string(value)) {}
    TweenValue(std::string value) : mValue(std::move(value)) {}
    TweenValue(std::shared_ptr<Tween> value) : mValue(std::move(value)) {}

    // A callable with no parameters is a callback; one that takes a number an easing function.
    template <class F, std::enable_if_t<!std::is_arithmetic_v<std::decay_t<F>> &&
                                            !std::is_convertible_v<F, std::string> &&
                                            !std::is_convertible_v<F, std::shared_ptr<Tween>> &&
                                            std::is_invocable_v<std::decay_t<F>&>,
                                        int> = 0>
    TweenValue(F&& callback) : mValue(Callback(std::forward<F>(callback))) {}
    template <class F, std::enable_if_t<!std::is_arithmetic_v<std::decay_t<F>> &&
                                            !std::is_invocable_v<std::decay_t<F>&> &&
                                            std::is_invocable_r_v<double, std::decay_t<F>&, double>,
                                        int> = 0>
    TweenValue(F&& transition) : mValue(TransitionFunc(std::forward<F>(transition))) {}

    const Value& value() const { return mValue; }

    // The value as a number the way a target property reads it: a number is itself, anything
    // else counts as 0.
    double asNumber() const {
        const double* number = std::get_if<double>(&mValue);
        return number ? *number : 0.0;
    }

private:
    Value mValue;
};

// The property list of Juggler::tween: (name, value) pairs, applied in their order.
using TweenProperties = std::vector<std::pair<std::string, TweenValue>>;

} // namespace vantrel
