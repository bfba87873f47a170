#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <stb/stb_image.h>

namespace {

struct Picture {
    int w = 0, h = 0;
    unsigned char* px = nullptr;
    ~Picture() { stbi_image_free(px); }
    uint32_t at(int x, int y) const {
        const unsigned char* p = px + (size_t(y) * w + x) * 4;
        return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
};

int runProgram(const std::string& args) {
    std::string cmd = std::string(VANTREL_BINARY) + " " + args + " > /dev/null 2>&1";
    return std::system(cmd.c_str());
}

bool load(const std::string& path, Picture& pic) {
    int n = 0;
    pic.px = stbi_load(path.c_str(), &pic.w, &pic.h, &n, 4);
    return pic.px != nullptr;
}

} // namespace

// The stage is drawn into the viewport; the bars of a 1024-wide screen stay the window colour.
TEST(Program, HeadlessScreenshotShowsViewportAndBars) {
    const std::string out = ::testing::TempDir() + "vantrel_1024.png";
    ASSERT_EQ(runProgram("--headless --screen 1024x768 --frames 3 --screenshot " + out), 0);
    Picture pic;
    ASSERT_TRUE(load(out, pic));
    ASSERT_EQ(pic.w, 1024);
    ASSERT_EQ(pic.h, 768);
    const uint32_t bar = pic.at(0, 0);
    const uint32_t stage = pic.at(512, 384);
    EXPECT_NE(bar, stage);
    for (int y : {0, 31, 63, 704, 740, 767})
        for (int x : {0, 511, 1023}) EXPECT_EQ(pic.at(x, y), bar) << x << "," << y;
    for (int y : {64, 384, 703})
        for (int x : {0, 511, 1023}) EXPECT_EQ(pic.at(x, y), stage) << x << "," << y;
}

TEST(Program, ScreenWithoutBarsIsAllStage) {
    const std::string out = ::testing::TempDir() + "vantrel_1136.png";
    ASSERT_EQ(runProgram("--headless --screen 1136x640 --frames 3 --screenshot " + out), 0);
    Picture pic;
    ASSERT_TRUE(load(out, pic));
    ASSERT_EQ(pic.w, 1136);
    ASSERT_EQ(pic.h, 640);
    const uint32_t stage = pic.at(568, 320);
    for (int y : {0, 320, 639})
        for (int x : {0, 568, 1135}) EXPECT_EQ(pic.at(x, y), stage) << x << "," << y;
}

TEST(Program, BadArgumentsAreRefused) {
    EXPECT_NE(runProgram("--screen banana --headless --frames 1"), 0);
    EXPECT_NE(runProgram("--frames -3 --headless"), 0);
    EXPECT_NE(runProgram("--nonsense"), 0);
}
