#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel {

// Text from outside (a script line, an argument) made safe to quote in a one-line message:
// control bytes become \xNN, and text longer than `maxChars` characters is cut (never inside a
// UTF-8 sequence) and ends in "...", so the result shows at most `maxChars` characters.
std::string printable(std::string_view text, size_t maxChars = 80);

} // namespace vantrel
