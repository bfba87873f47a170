#pragma once
#include <initializer_list>

namespace vantrel::testing {

// Runs `check` on every row of a table of cases. A fatal failure (`ASSERT_...`) inside `check` ends
// its own row only, so every row runs and reports; name the row with SCOPED_TRACE first:
//
//     eachRow(cases, [&](const Case& c) {
//         SCOPED_TRACE(c.name);
//         ASSERT_NE(room, nullptr);
//         ...
//     });
template <class Rows, class Check>
void eachRow(const Rows& rows, Check&& check) {
    for (const auto& row : rows) check(row);
}

template <class Row, class Check>
void eachRow(std::initializer_list<Row> rows, Check&& check) {
    for (const Row& row : rows) check(row);
}

} // namespace vantrel::testing
