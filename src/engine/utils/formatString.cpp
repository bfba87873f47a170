/*
 * Turns numbers into text and fills numbered placeholders. numberToString takes the shortest
 * round-trip digits from std::to_chars and lays them out again around a decimal point or exponent;
 * formatStringList makes one pass over the whole text per argument, in index order.
 */
#include "engine/utils/formatString.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vantrel {

std::string numberToString(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";
    std::string sign;
    if (value < 0) { sign = "-"; value = -value; }
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    // sci is "d[.ddd]e[+-]XX"
    auto ePos = sci.find('e');
    std::string digits;
    for (size_t i = 0; i < ePos; ++i)
        if (sci[i] != '.') digits += sci[i];
    int exponent = std::atoi(sci.c_str() + ePos + 1);
    int k = static_cast<int>(digits.size());
    int n = exponent + 1;
    std::string out;
    // n is the position of the decimal point relative to the k digits. 1234.5 has digits 12345 and
    // n = 4, so the point goes after the fourth; 0.00012 has digits 12 and n = -3, so three zeros
    // go in front.
    if (k <= n && n <= 21) {
        out = digits + std::string(n - k, '0');
    } else if (0 < n && n <= 21) {
        out = digits.substr(0, n) + "." + digits.substr(n);
    } else if (-6 < n && n <= 0) {
        out = "0." + std::string(-n, '0') + digits;
    } else {
        out = digits.substr(0, 1);
        if (k > 1) out += "." + digits.substr(1);
        int e = n - 1;
        out += e >= 0 ? "e+" : "e-";
        out += std::to_string(std::abs(e));
    }
    return sign + out;
}

std::string formatStringList(const std::string& format, const std::vector<std::string>& args) {
    std::string result = format;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string placeholder = "{";
        placeholder += std::to_string(i);
        placeholder += '}';
        size_t pos = 0;
        while ((pos = result.find(placeholder, pos)) != std::string::npos) {
            result.replace(pos, placeholder.size(), args[i]);
            // Stepping over the inserted text keeps an argument that contains its own placeholder
            // from being replaced without end; higher-numbered placeholders inside it are still
            // filled by later passes.
            pos += args[i].size();
        }
    }
    return result;
}

} // namespace vantrel
