#include <gtest/gtest.h>

#include "app/InputScript.h"
#include "app/Options.h"

using namespace vantrel;

TEST(ProgramOptions, ParsesAndRefuses) {
    std::string error;
    auto o = Options::parse({"--screen", "1136x640", "--headless", "--frames", "3", "--screenshot", "a.png",
                             "--fixed-step", "60", "--script", "s.txt", "--data-dir", "/tmp/saves", "--fullscreen"},
                            error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->screenWidth, 1136);
    EXPECT_EQ(o->screenHeight, 640);
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->fullscreen);
    EXPECT_EQ(o->frames, 3);
    EXPECT_EQ(o->screenshot, "a.png");
    EXPECT_EQ(o->fixedStepHz, 60);
    EXPECT_EQ(o->script, "s.txt");
    EXPECT_EQ(o->dataDir, "/tmp/saves");

    auto d = Options::parse({}, error);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->screenWidth, 1024);
    EXPECT_EQ(d->screenHeight, 768);
    EXPECT_EQ(d->dataDir, "");
    EXPECT_FALSE(d->fullscreen);

    for (auto bad : std::vector<std::vector<std::string>>{{"--screen", "1024"}, {"--screen", "0x10"},
                                                          {"--screen", "10x10x"}, {"--frames", "-1"},
                                                          {"--frames"}, {"--fixed-step", "0"}, {"--what"},
                                                          {"--data-dir"}, {"--data-dir", ""}}) {
        error.clear();
        EXPECT_FALSE(Options::parse(bad, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(InputScriptTest, ParsesCommandsAndHandsThemOutByTime) {
    std::string error;
    auto script = InputScript::parse("# a comment\n"
                                     "0.5 tap 400 256\n"
                                     "\n"
                                     "1 down 10 20\n"
                                     "1 move 11.5 20\n"
                                     "1.25 up 12 20\n"
                                     "2 screenshot out.png\n"
                                     "2 quit\n",
                                     error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->commands().size(), 6u);
    EXPECT_TRUE(script->takeDue(0.4).empty());
    auto due = script->takeDue(1.0);
    ASSERT_EQ(due.size(), 3u);
    EXPECT_EQ(due[0].kind, InputScript::Kind::Tap);
    EXPECT_EQ(due[0].x, 400);
    EXPECT_EQ(due[2].kind, InputScript::Kind::Move);
    EXPECT_EQ(due[2].x, 11.5);
    EXPECT_EQ(script->takeDue(1.0).size(), 0u);
    due = script->takeDue(5);
    ASSERT_EQ(due.size(), 3u);
    EXPECT_EQ(due[1].file, "out.png");
    EXPECT_TRUE(script->finished());
}

TEST(InputScriptTest, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"x tap 1 2", "line 1: expected a time in seconds, got 'x'"},
        {"1 tap 1", "line 1: tap needs X Y in stage points"},
        {"1 jump 1 2", "line 1: unknown command 'jump'"},
        {"2 quit\n1 quit", "line 2: times must not go backwards"},
        {"1 screenshot", "line 1: screenshot needs a file name"},
        {"1 up 1 2 3", "line 1: unexpected '3'"},
        {"-1 quit", "line 1: expected a time in seconds, got '-1'"},
        {"nan quit", "line 1: expected a time in seconds, got 'nan'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(ProgramOptions, TestSceneByName) {
    std::string error;
    auto o = Options::parse({"--scene", "test-button"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->scene, "test-button");
    EXPECT_TRUE(Options::parse({}, error)->scene.empty());
    EXPECT_FALSE(Options::parse({"--scene", "lobby"}, error));
    EXPECT_EQ(error, "unknown scene: lobby");
}
