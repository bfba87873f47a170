#pragma once
#include <string>
#include <vector>

namespace vantrel::testing {

// Lines as one text for a message, each behind the indent (by default on a line of its own,
// indented): "" for none.
inline std::string listed(const std::vector<std::string>& lines, const char* indent = "\n  ") {
    std::string all;
    for (const std::string& line : lines) all += indent + line;
    return all;
}

} // namespace vantrel::testing
