#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/utils/AssetManager.h"
#include "game/Game.h"
#include "services/save/Save.h"
#include "rooms/kit/Room.h"
#include "rooms/play/GamePlayHandler.h"
#include "rooms/play/RoomStandIn.h"
#include "screens/hint/Hint.h"
#include "screens/hud/GoBackButton.h"
#include "screens/hud/Menu.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "screens/notebook/NoteBook.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "support/EachRow.h"
#include "support/LogCapture.h"
#include "support/PlayRig.h"

using namespace vantrel;
using vantrel::testing::eachRow;

namespace {

using PlayFixture = vantrel::testing::PlayRig;

// The kinds of the play screen's children, bottom to top.
std::vector<std::string> layers(const GamePlayHandler& play) {
    std::vector<std::string> kinds;
    for (int i = 0; i < play.numChildren(); ++i) {
        const DisplayObject* child = play.getChildAt(i).get();
        if (dynamic_cast<const RoomStandIn*>(child) || dynamic_cast<const Room*>(child)) kinds.push_back("room");
        else if (dynamic_cast<const Inventory*>(child)) kinds.push_back("inventory");
        else if (dynamic_cast<const NoteBook*>(child)) kinds.push_back("notebook");
        else if (dynamic_cast<const Hint*>(child)) kinds.push_back("hint");
        else if (dynamic_cast<const Menu*>(child)) kinds.push_back("menu");
        else if (dynamic_cast<const ReadOut*>(child)) kinds.push_back("read-out");
        else if (dynamic_cast<const Quad*>(child)) kinds.push_back("black");
        else kinds.push_back("?");
    }
    return kinds;
}

} // namespace

// Play fades in from black over the room and the HUD, whose layers follow the hints switch; the
// switch counts only when it is exactly true.
TEST_F(PlayFixture, ResumeBuildsTheHudOverTheRoomAndFadesInFromBlack) {
    struct Case {
        SaveValue enabled;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> withHints = {"room", "inventory", "notebook", "hint", "menu", "read-out"};
    const std::vector<std::string> without = {"room", "inventory", "notebook", "read-out", "menu"};
    const Case cases[] = {{true, withHints}, {false, without}, {"true", without}, {1, without}, {SaveValue(), without}};
    eachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(c.expected.size());
        if (c.enabled.isNull()) game->SavedGame->SavedHintObj.data().remove("Enabled");
        else game->SavedGame->SavedHintObj.data().set("Enabled", c.enabled);
        game->addGamePlay();
        play = game->screenGamePlayHandler;
        ASSERT_NE(play, nullptr);
        for (int i = 0; i < 1000 && !play->InventoryObj; ++i) step(16);
        ASSERT_NE(play->InventoryObj, nullptr);
        // The black quad starts opaque over everything (one frame has passed).
        std::vector<std::string> fading = c.expected;
        fading.push_back("black");
        EXPECT_EQ(layers(*play), fading);
        EXPECT_GT(game->BlackOutRect->alpha(), 0.98);
        EXPECT_EQ(play->NoteBookObj->noteBookButton->touchable(), true);
        run(0.5);
        EXPECT_NEAR(game->BlackOutRect->alpha(), 0.5, 0.02);
        run(0.55);
        EXPECT_EQ(layers(*play), c.expected);
        EXPECT_FALSE(game->BlackOutRect->touchable());
        EXPECT_EQ(play->MenuButtonObj->x(), 695);
        EXPECT_EQ(play->MenuButtonObj->y(), 407);
        game->unLoadGamePlay();
    });
}

// The HUD's files are loaded once per run: a second play queues nothing and builds at once.
TEST_F(PlayFixture, ASecondPlayQueuesNoHudFile) {
    startPlay();
    for (const auto& file : GamePlayHandler::HUD_FILES) EXPECT_TRUE(game->CheckAsset(file.trackingName)) << file.path;
    game->unLoadGamePlay();
    ASSERT_EQ(game->assets->numQueuedAssets(), 0u);
    game->addGamePlay();
    play = game->screenGamePlayHandler;
    ASSERT_NE(play, nullptr);
    EXPECT_NE(play->InventoryObj, nullptr) << "nothing to load: the HUD is built at once";
    EXPECT_FALSE(game->assets->isLoading());
}

// The menu button: "PowmThree", music and ambience fade out over 1 s and stop at 0.75 s, the root
// blacks out in 1 s and the main menu opens; a second press changes nothing.
TEST_F(PlayFixture, MenuButtonLeavesPlayOnceBehindTheRootsBlackOut) {
    game->MusicObj->currentSong = "MainTheme";
    startPlay();
    EXPECT_EQ(game->MusicObj->currentSong, std::nullopt) << "play starts with no current song";
    SoundManager& music = *game->MusicObj->soundManager;
    ASSERT_TRUE(music.soundIsAdded("MainTheme"));
    music.playSound("MainTheme", 1, 99);
    game->MusicObj->currentSong = "MainTheme";
    const size_t menusBefore = menus.size();
    // Leaving while the HUD still has work under way: none of it runs once play has gone.
    inventory().AddItemToInventory(Item::Orb);
    readOut().ToggleReadOut("Leaving so soon?");

    down(747, 460);
    EXPECT_TRUE(sfxPlaying("PowmThree"));
    run(0.5);
    EXPECT_NEAR(music.getSoundVolume("MainTheme"), 0.5, 0.05);
    EXPECT_NEAR(game->BlackOutRect->alpha(), 0.5, 0.05);
    EXPECT_EQ(game->BlackOutRect->parent(), game.get()) << "the root's quad lies over the whole play screen";
    // A second press lands on the quad; asking the switcher again is ignored too.
    up(747, 460);
    down(747, 460);
    play->FadeOut();
    run(0.2);
    EXPECT_TRUE(music.soundIsPlaying("MainTheme"));
    run(0.1);
    EXPECT_FALSE(music.soundIsPlaying("MainTheme")) << "stopped at 0.75 s";
    EXPECT_EQ(menus.size(), menusBefore);
    run(0.3);
    EXPECT_EQ(game->screenGamePlayHandler, nullptr);
    EXPECT_TRUE(play->isDisposed());
    ASSERT_EQ(menus.size(), menusBefore + 1);
    EXPECT_TRUE(menus.back()) << "the menu of a return from play";
    EXPECT_FALSE(game->BlackOutRect->isDisposed());
    run(4);
    EXPECT_EQ(menus.size(), menusBefore + 1);
}

// A back button made before the HUD's pictures are recorded loads its arrow itself and records it;
// later ones find it and are built as soon as they are on the stage.
TEST_F(PlayFixture, ABackButtonLoadsItsArrowOnlyWhenNobodyHas) {
    ASSERT_FALSE(game->CheckAsset(GoBackButton::TRACKING_NAME));
    auto first = std::make_shared<GoBackButton>(game->assets);
    EXPECT_EQ(first->SourceImage, nullptr);
    game->addChild(first);
    EXPECT_TRUE(game->CheckAsset(GoBackButton::TRACKING_NAME));
    for (int i = 0; i < 100 && !first->SourceImage; ++i) step(16);
    ASSERT_NE(first->SourceImage, nullptr);
    EXPECT_EQ(first->SourceImage->x(), 690);
    EXPECT_EQ(first->SourceImage->y(), 0);
    EXPECT_TRUE(shows(*first->SourceImage, GoBackButton::TEXTURE));

    auto second = std::make_shared<GoBackButton>(game->assets);
    game->addChild(second);
    ASSERT_NE(second->SourceImage, nullptr);
    EXPECT_NE(second->SourceImage, first->SourceImage);
    EXPECT_FALSE(game->assets->isLoading());
}

// A saved room that cannot be resumed starts the opening; the log quotes its name shortened, as a
// damaged saved game can hold a name of any length.
TEST_F(PlayFixture, ASavedRoomThatCannotBeResumedIsQuotedShortened) {
    store().set("CurrentRoomClass", std::string(1 << 20, 'R'));
    vantrel::testing::LogCapture log;
    startPlay();
    std::vector<std::string> lines;
    for (const auto& line : log.lines)
        if (line.find("[Play] The saved room 'RRR") == 0) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(log.lines).substr(0, 500);
    EXPECT_LT(lines[0].size(), 200u);
    EXPECT_NE(lines[0].find("...' cannot be resumed"), std::string::npos) << lines[0];
}
