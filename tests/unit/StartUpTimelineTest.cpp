#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/Graphics.h"
#include "engine/textures/TextureAtlas.h"
#include "engine/utils/AssetManager.h"
#include "game/Game.h"
#include "platform/MediaRoot.h"
#include "platform/fake/FakeHost.h"
#include "screens/PreLoader.h"
#include "services/SheetGroup.h"
#include "screens/StartUpScreen.h"
#include "support/FileSoundAssets.h"
#include "FakeEngineScope.h"

using namespace vantrel;
using platform::FakeHost;

namespace {

// The twelve groups of the preloader and those handed to the services, in the table's load order.
std::vector<std::shared_ptr<SheetGroup>> groupsOf(const PreLoader& p) { return {p.groups.begin(), p.groups.end()}; }
std::vector<std::shared_ptr<SheetGroup>> groupsOf(const Services& s) {
    std::vector<std::shared_ptr<SheetGroup>> groups;
    for (const SharedSheet& sheet : PreLoader::SHEETS) groups.push_back(s.sheet(sheet.name));
    return groups;
}

int created(const PreLoader& p) {
    int n = 0;
    for (const auto& g : groupsOf(p)) n += g != nullptr;
    return n;
}

// A load bar that remembers every width it is given, as it is after each change.
class RecordingBar : public Shape {
public:
    RecordingBar() {
        graphics().beginFill(0xFFFFFF, 1);
        graphics().drawRect(0, 0, 10, 10);
        graphics().endFill(false);
    }
    void setWidth(double value) override {
        Shape::setWidth(value);
        widths.push_back(width());
    }
    std::vector<double> widths;
};

} // namespace

// The shared sheets are one table: each name with the path its sheet has always been loaded from.
TEST(StartUpTimeline, TheSheetTableListsTheTwelveSharedSheetsInLoadOrder) {
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"SpinWheelImages", "./media/graphics/InGame/SpinWheel/SpinWheel_Sprite_01"},
        {"CryptoBookImages", "./media/graphics/InGame/RocketRoomDesk/CryptoBook_Sprite"},
        {"NoteBookOneImages", "./media/graphics/HUD/NoteBook/NoteBook_Sprite_01"},
        {"NoteBookTwoImages", "./media/graphics/HUD/NoteBook/NoteBook_Sprite_02"},
        {"MadMagImages", "./media/graphics/InGame/Bathroom/MadMag_Sprite_01"},
        {"ContaimentCalibratorImages", "./media/graphics/InGame/ContainmentCalibrator/ContainmentCalibrator_Sprite_02"},
        {"ContainmentInteriorImages", "./media/graphics/InGame/ContainmentInterior/ContainmentInterior_Sprite_01"},
        {"ContainmentQuantumImages", "./media/graphics/InGame/ContainmentQuantum/ContainmentQuantum_Sprite_01"},
        {"DeepLabDeskImages", "./media/graphics/InGame/DeepLabDesk/DnaBook_Sprite_01"},
        {"GreenHouseVenusImages", "./media/graphics/InGame/GreenHouseVenus/GreenHouseVenus_Sprite_01"},
        {"LiftImages", "./media/graphics/InGame/Lift/Lift_Sprite_01"},
        {"RocketRoomImages", "./media/graphics/InGame/RocketRoom/RocketRoom_Sprite_03"},
    };
    std::vector<std::pair<std::string, std::string>> table;
    for (const SharedSheet& sheet : PreLoader::SHEETS) table.emplace_back(sheet.name, sheet.path);
    EXPECT_EQ(table, expected);
}

// Widths a frame never shows: the twelfth group leaves the bar at 346, and the final step grows it
// to 374 and completes the load, which sets 410 within the same call.
TEST(StartUpTimeline, FinalStepGrowsTheBarThenCompletesItAtFullWidth) {
    vantrel::test::FakeEngineScope scope;
    auto pre = std::make_shared<PreLoader>(std::make_shared<AssetManager>(1, false));
    scope.stage().addChild(pre);
    ASSERT_NE(pre->LoadBar, nullptr);
    ASSERT_EQ(pre->LoadBar->width(), 10);
    auto bar = std::make_shared<RecordingBar>();
    ASSERT_EQ(bar->width(), 10);
    pre->removeChild(pre->LoadBar, true);
    pre->LoadBar = bar;
    pre->addChild(bar);

    // The twelve groups' completions: no hand-over or fade-out yet.
    for (int i = 0; i < 12; ++i) pre->IncreaseBarSize();
    EXPECT_EQ(bar->width(), 346);
    EXPECT_EQ(pre->delayedCall, nullptr);

    pre->ThirteenthLoad();
    std::vector<double> expected;
    for (int k = 1; k <= 13; ++k) expected.push_back(10 + 28 * k);
    expected.push_back(410);
    EXPECT_EQ(bar->widths, expected);
    EXPECT_EQ(bar->width(), 410);
    EXPECT_EQ(bar->height(), 10);
    EXPECT_NE(pre->delayedCall, nullptr) << "the load is complete: the pause before the fade-out runs";
}

// The whole start-up on the manual clock: plate fade-in, the preloader's twelve groups one after
// another under a growing bar, the hand-over, the joint fade-out and the main menu.
TEST(StartUpTimeline, PlateThenTwelveGroupsInOrderThenTheMainMenu) {
    const std::string previousRoot = platform::MediaRoot::get();
    platform::MediaRoot::set(vantrel::testing::installDirectory().string());
    {
        FakeHost host(800, 512);
        Engine engine(RootClass::of<Game>("Game"), &host.stage());
        engine.start();
        host.grantContext();
        auto game = std::dynamic_pointer_cast<Game>(engine.root());
        ASSERT_NE(game, nullptr);
        std::vector<bool> menuFlags;
        std::shared_ptr<DisplayObject> menu;
        game->mainMenuFactory = [&](Game&, const std::shared_ptr<AssetManager>&, bool fromGame) {
            menuFlags.push_back(fromGame);
            menu = std::make_shared<Sprite>();
            return menu;
        };

        // The plate loads, then fades in from 0 at (184, 125) over 2 seconds.
        auto startUp = game->screenStartUp;
        ASSERT_NE(startUp, nullptr);
        for (int i = 0; i < 200 && !startUp->plate(); ++i) host.advance(1);
        auto plate = startUp->plate();
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->x(), 184);
        EXPECT_EQ(plate->y(), 125);
        EXPECT_LT(plate->alpha(), 0.01);
        host.advance(1000);
        EXPECT_NEAR(plate->alpha(), 0.5, 0.01);
        host.advance(980);
        EXPECT_LT(plate->alpha(), 1);
        EXPECT_EQ(game->PreLoaderObj, nullptr) << "only when the plate is in";
        host.advance(30);
        EXPECT_EQ(plate->alpha(), 1);
        auto pre = game->PreLoaderObj;
        ASSERT_NE(pre, nullptr);
        EXPECT_EQ(game->getChildIndex(pre.get()), 1) << "above the plate";

        // The bar: 10 x 10 at (195, 308); the first group is loading and already copied to the root.
        ASSERT_NE(pre->LoadBar, nullptr);
        EXPECT_EQ(pre->LoadBar->width(), 10);
        EXPECT_EQ(pre->LoadBar->height(), 10);
        EXPECT_EQ(pre->LoadBar->x(), 195);
        EXPECT_EQ(pre->LoadBar->y(), 308);
        EXPECT_EQ(created(*pre), 1);
        EXPECT_EQ(game->sheet("SpinWheelImages"), pre->group("SpinWheelImages"));
        EXPECT_EQ(game->sheet("CryptoBookImages"), nullptr);

        // Each group's completion adds 28 and starts the next one, never two at a time.
        std::vector<double> widths;
        double last = 10;
        for (int i = 0; i < 5000 && last != 410; ++i) {
            host.advance(1);
            const double w = pre->LoadBar->width();
            if (w == last) continue;
            widths.push_back(w);
            const int k = int(widths.size());
            if (w != 410) {
                EXPECT_EQ(created(*pre), k + 1) << "after group " << k;
            }
            EXPECT_EQ(pre->LoadBar->height(), 10);
            last = w;
        }
        std::vector<double> expected;
        for (int k = 1; k <= 11; ++k) expected.push_back(10 + 28 * k);
        expected.push_back(410);
        EXPECT_EQ(widths, expected);

        // Handed over: the root's fields are the preloader's groups, each on the shared manager,
        // and the sheets are in the shared manager under their file names.
        const auto mine = groupsOf(*pre);
        const auto roots = groupsOf(*game);
        const char* sheets[] = {"SpinWheel_Sprite_01", "CryptoBook_Sprite", "NoteBook_Sprite_01", "NoteBook_Sprite_02",
                                "MadMag_Sprite_01", "ContainmentCalibrator_Sprite_02", "ContainmentInterior_Sprite_01",
                                "ContainmentQuantum_Sprite_01", "DnaBook_Sprite_01", "GreenHouseVenus_Sprite_01",
                                "Lift_Sprite_01", "RocketRoom_Sprite_03"};
        for (size_t i = 0; i < 12; ++i) {
            ASSERT_NE(mine[i], nullptr) << i;
            EXPECT_EQ(roots[i], mine[i]) << i;
            EXPECT_EQ(mine[i]->assets, game->assets) << i;
            EXPECT_NE(game->assets->getTextureAtlas(sheets[i]), nullptr) << sheets[i];
        }
        EXPECT_NE(game->assets->getTexture("lift_frame_00"), nullptr);

        // One second later both screens start their 2-second fades; the start-up screen fades as a
        // whole while its plate stays opaque.
        host.advance(990);
        EXPECT_EQ(startUp->alpha(), 1);
        host.advance(20);
        host.advance(1000);
        EXPECT_NEAR(startUp->alpha(), 0.5, 0.02);
        EXPECT_NEAR(pre->alpha(), 0.5, 0.02);
        EXPECT_EQ(plate->alpha(), 1);
        EXPECT_TRUE(menuFlags.empty());
        host.advance(1000);
        host.advance(20);

        // The main menu (from-game flag false) is the root's only child, the plate is freed, and
        // the preloader is gone; its own late disposal changes nothing.
        EXPECT_EQ(menuFlags, std::vector<bool>{false});
        ASSERT_EQ(game->numChildren(), 1);
        EXPECT_EQ(game->getChildAt(0), menu);
        EXPECT_EQ(game->assets->getTexture(StartUpScreen::PLATE_NAME), nullptr);
        EXPECT_TRUE(startUp->isDisposed());
        EXPECT_TRUE(pre->isDisposed());
        EXPECT_EQ(pre->parent(), nullptr);
        for (int i = 0; i < 10; ++i) host.advance(100);
        EXPECT_EQ(menuFlags.size(), 1u);
        EXPECT_EQ(game->getChildAt(0), menu);
        EXPECT_NE(game->sheet("LiftImages"), nullptr) << "the groups live on in the root";
    }
    platform::MediaRoot::set(previousRoot);
}
