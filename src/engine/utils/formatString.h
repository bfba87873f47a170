#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vantrel {

// The platform's text form of a number (ECMAScript Number.toString): integers without decimals,
// the shortest digits that read back to the same double, exponent form from 1e21 and below 1e-6,
// "NaN", "Infinity", "-Infinity".
std::string numberToString(double value);

// Text forms of the values formatString accepts.
inline std::string toText(const std::string& s) { return s; }
inline std::string toText(std::string_view s) { return std::string(s); }
inline std::string toText(const char* s) { return s ? std::string(s) : std::string("null"); }
inline std::string toText(std::nullptr_t) { return "null"; }
inline std::string toText(bool b) { return b ? "true" : "false"; }
inline std::string toText(char ch) { return std::string(1, ch); }
template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>, int> = 0>
std::string toText(T v) { return std::to_string(v); }
template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
std::string toText(T v) { return numberToString(static_cast<double>(v)); }

// Replaces, for i = 0, 1, ... in turn, every "{i}" of the growing text by the text form of
// argument i. Placeholders without an argument stay.
std::string formatStringList(const std::string& format, const std::vector<std::string>& args);

template <class... Args>
std::string formatString(const std::string& format, const Args&... args) {
    return formatStringList(format, std::vector<std::string>{toText(args)...});
}

} // namespace vantrel
