#pragma once
#include <string>
#include <string_view>

namespace vantrel::platform {

// Text in the program is UTF-8. Bytes that do not form a valid sequence each become U+FFFD.
std::u32string utf8ToCodePoints(std::string_view text);
// The UTF-16 code units of the text (characters beyond U+FFFF become surrogate pairs).
std::u16string utf8ToUtf16(std::string_view text);

} // namespace vantrel::platform
