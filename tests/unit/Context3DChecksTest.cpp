/*
 * Tests the limits on draw ranges, mip uploads, texture sizes and vertex streams with plain
 * numbers, no graphics context needed. The exception type counts too: out_of_range for an index or
 * range past its end, invalid_argument for a wrong size.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Context3DChecks.h"

using namespace vantrel::platform;

TEST(Context3DChecks, DrawIndexCount) {
    struct Case {
        // With numTriangles -1 the result covers the whole triangles left after firstIndex: 7
        // indices from 0 give 6. An explicit count must fit: 1 triangle from index 4 of 6 would
        // end at 7, so it throws.
        int numIndices, firstIndex, numTriangles, expected; // -1: throws
    } cases[] = {
        {6, 0, 2, 6},   {6, 0, -1, 6},  {12, 6, -1, 6}, {12, 3, 1, 3}, {7, 0, -1, 6},
        {6, 6, -1, 0},  {6, 0, 3, -1},  {6, 4, 1, -1},  {6, 7, -1, -1}, {6, -1, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.numIndices << " " << c.firstIndex << " " << c.numTriangles);
        if (c.expected < 0)
            EXPECT_THROW(drawIndexCount(c.numIndices, c.firstIndex, c.numTriangles), std::out_of_range);
        else
            EXPECT_EQ(drawIndexCount(c.numIndices, c.firstIndex, c.numTriangles), c.expected);
    }
}

TEST(Context3DChecks, MipUploadMustMatchTheLevelSize) {
    EXPECT_NO_THROW(checkMipUpload(256, 64, 0, 256, 64));
    EXPECT_NO_THROW(checkMipUpload(256, 64, 3, 32, 8));
    EXPECT_NO_THROW(checkMipUpload(256, 64, 8, 1, 1)); // levels below 1 pixel stay at 1
    // 256 halves to 1 in 8 steps, so the levels run from 0 to 8.
    EXPECT_THROW(checkMipUpload(256, 64, 9, 1, 1), std::out_of_range);
    EXPECT_THROW(checkMipUpload(256, 64, 1, 256, 64), std::invalid_argument);
    EXPECT_EQ(mipLevelCount(256, 64), 9);
}

TEST(Context3DChecks, TextureAndBufferSizes) {
    EXPECT_NO_THROW(checkTextureSize(2048, 1, true));
    EXPECT_THROW(checkTextureSize(100, 64, true), std::invalid_argument);
    EXPECT_NO_THROW(checkTextureSize(100, 64, false));
    EXPECT_THROW(checkTextureSize(0, 64, false), std::invalid_argument);
    EXPECT_THROW(checkTextureSize(8192, 8192, true), std::invalid_argument);
    EXPECT_THROW(checkBackBufferSize(0, 0), std::invalid_argument);
    // Two floats from offset 6 end at 8 and just fit; from offset 7 they would end at 9.
    EXPECT_NO_THROW(checkVertexBinding(2, 8, 6, VertexFormat::Float2));
    EXPECT_THROW(checkVertexBinding(2, 8, 7, VertexFormat::Float2), std::out_of_range);
    EXPECT_THROW(checkVertexBinding(8, 8, 0, VertexFormat::Float1), std::out_of_range);
    EXPECT_THROW(checkVertexUpload(4, 2, 3), std::out_of_range);
}
