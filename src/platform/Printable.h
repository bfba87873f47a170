#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel::platform {

// Text from outside (a script line, an argument, a value read from a file) made safe to quote in a
// one-line message: control bytes and bytes that are not part of well-formed UTF-8 become \xNN, and
// text longer than `maxChars` characters is cut (never inside a UTF-8 sequence) and ends in "...",
// so the result shows at most `maxChars` characters.
std::string printable(std::string_view text, size_t maxChars = 80);

// The length of a value quoted inside a log line about something else (a record's value, a name
// read from the saved game).
inline constexpr size_t QUOTED_VALUE_CHARS = 60;

} // namespace vantrel::platform
