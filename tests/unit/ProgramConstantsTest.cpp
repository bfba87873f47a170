/*
 * Checks how shader constants land in registers of four floats each, kept separately for the
 * vertex and the fragment program. The first two tests write to the register store directly; the
 * last goes through the context interface, which works out a register count when none is given and
 * then shows its store for reading.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "platform/ProgramConstants.h"
#include "platform/fake/FakeContext3D.h"

using namespace vantrel::platform;

namespace {
// Row-major 4x4 with distinct entries: m[r][c] = 10 * r + c.
std::array<float, 16> rowMajor() {
    std::array<float, 16> m{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m[size_t(r * 4 + c)] = float(10 * r + c);
    return m;
}
} // namespace

TEST(ProgramConstants, MatrixTransposedFillsRowsOtherwiseColumns) {
    ProgramConstants k;
    auto m = rowMajor();
    k.setFromMatrix(ProgramType::Vertex, 1, m.data(), true);
    EXPECT_EQ(k.get(ProgramType::Vertex, 1), (std::array<float, 4>{0, 1, 2, 3}));
    EXPECT_EQ(k.get(ProgramType::Vertex, 4), (std::array<float, 4>{30, 31, 32, 33}));
    // Writing fragment register 0 must not show up in vertex register 0, which the last check
    // still expects to be zero.
    k.setFromMatrix(ProgramType::Fragment, 0, m.data(), false);
    EXPECT_EQ(k.get(ProgramType::Fragment, 0), (std::array<float, 4>{0, 10, 20, 30}));
    EXPECT_EQ(k.get(ProgramType::Fragment, 3), (std::array<float, 4>{3, 13, 23, 33}));
    EXPECT_EQ(k.get(ProgramType::Vertex, 0), (std::array<float, 4>{0, 0, 0, 0}));
}

TEST(ProgramConstants, RefusesRegistersOutsideTheFileAndAnUnknownCount) {
    ProgramConstants k;
    std::vector<float> four(4, 1.0f);
    EXPECT_NO_THROW(k.setFromVector(ProgramType::Vertex, 127, four.data(), 1));
    EXPECT_THROW(k.setFromVector(ProgramType::Vertex, 128, four.data(), 1), std::out_of_range);
    EXPECT_NO_THROW(k.setFromVector(ProgramType::Fragment, 27, four.data(), 1));
    // The start register is valid, but the second one would be 28, past the last fragment
    // register, 27.
    EXPECT_THROW(k.setFromVector(ProgramType::Fragment, 27, std::vector<float>(8).data(), 2), std::out_of_range);
    // A matrix takes four registers, here 25 to 28, so it overruns by one.
    EXPECT_THROW(k.setFromMatrix(ProgramType::Fragment, 25, rowMajor().data(), true), std::out_of_range);
    EXPECT_THROW(k.setFromVector(ProgramType::Vertex, -1, four.data(), 1), std::out_of_range);
    // The store itself refuses a count of -1; only the context's vector form gives it a meaning.
    EXPECT_THROW(k.setFromVector(ProgramType::Vertex, 0, four.data(), -1), std::invalid_argument);
}

TEST(ProgramConstants, VectorFormTakesAllRegistersTheDataHoldsForMinusOne) {
    auto ctx = std::make_shared<FakeContext3D>();
    std::vector<float> eight{1, 2, 3, 4, 5, 6, 7, 8};
    // Default arguments follow the static type, so calling through the base reference uses the
    // count declared there.
    Context3D& c = *ctx;
    c.setProgramConstantsFromVector(ProgramType::Fragment, 2, eight);
    EXPECT_EQ(ctx->constants().get(ProgramType::Fragment, 3), (std::array<float, 4>{5, 6, 7, 8}));
    c.setProgramConstantsFromVector(ProgramType::Fragment, 0, eight, 1);
    EXPECT_EQ(ctx->constants().get(ProgramType::Fragment, 1), (std::array<float, 4>{0, 0, 0, 0}));
    // Three registers need 12 floats and the vector holds 8, so the call must fail although the
    // registers exist.
    EXPECT_THROW(c.setProgramConstantsFromVector(ProgramType::Fragment, 0, eight, 3), std::out_of_range);
}
