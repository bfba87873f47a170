#include <gtest/gtest.h>

#include <string>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "game/Game.h"
#include "rooms/exterior/ExteriorCarFront.h"
#include "rooms/kit/RoomNames.h"
#include "screens/hud/GoBackButton.h"
#include "screens/inventory/Inventory.h"
#include "screens/notebook/NoteBook.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundManager.h"
#include "support/ExteriorRig.h"

using namespace vantrel;

namespace {

using CabinRig = vantrel::testing::ExteriorRig;

// Points of the cabin.
constexpr double SLOT_X = 440, SLOT_Y = 160;
constexpr double GLOVE_BOX_X = 620, GLOVE_BOX_Y = 270;
constexpr double SCREWDRIVER_X = 620, SCREWDRIVER_Y = 320;
constexpr double BOOK_X = 290, BOOK_Y = 320;
constexpr double RADIO_X = 510, RADIO_Y = 200;
constexpr double WHEEL_X = 400, WHEEL_Y = 150;
constexpr double STICK_X = 410, STICK_Y = 280;
constexpr double BACK_X = 740, BACK_Y = 40;

} // namespace

// A first visit with no music starts the city hum and the cabin's music; the glove box, the radio and
// the ignition refuse until the car keys go in (and leave the inventory); the engine starts (no
// touch while the dashboard fades in) and the wheel and the stick say other things; the glove box
// gives the screwdriver and the book is taken, once each.
TEST_F(CabinRig, TheKeysGoInTheEngineStartsTheGloveBoxOpens) {
    openIn(room::ExteriorCarFront);
    auto* cabin = current<ExteriorCarFront>();
    ASSERT_NE(cabin, nullptr);
    EXPECT_EQ(record(room::ExteriorCarFront).get("FirstTime"), SaveValue("Yes"));
    run(1.4);
    EXPECT_TRUE(game->AmbientObj->soundManager->soundIsPlaying("CityHum"));
    EXPECT_FALSE(game->MusicObj->currentSong.has_value());
    for (int i = 0; i < 100 && !game->MusicObj->currentSong; ++i) step(16);
    EXPECT_EQ(game->MusicObj->currentSong, std::optional<std::string>("SubBop"));
    untilFadedIn();

    tap(GLOVE_BOX_X, GLOVE_BOX_Y);
    EXPECT_EQ(line(), "The glove box won't open...and there's no key slot.");
    EXPECT_TRUE(sfxPlaying("LockedDoor"));
    tap(RADIO_X, RADIO_Y);
    EXPECT_EQ(line(), "I need to turn the van's battery on use the radio.");
    tap(SLOT_X, SLOT_Y);
    EXPECT_EQ(line(), "The van's ignition...");
    EXPECT_FALSE(record(room::ExteriorCarFront).has("GloveBox"));

    give(Item::CarKeys);
    tap(SLOT_X, SLOT_Y);
    EXPECT_TRUE(sfxPlaying("CarIgnition"));
    EXPECT_EQ(record(room::ExteriorCarFront).get("KeysAttached"), SaveValue("Yes"));
    EXPECT_EQ(inventory().item(Item::CarKeys), nullptr) << "the keys stay in the ignition";
    EXPECT_EQ(cabin->keys->alpha(), 1);

    tap(SLOT_X, SLOT_Y); // the engine
    EXPECT_TRUE(sfxPlaying("CarStart"));
    EXPECT_EQ(record(room::ExteriorCarFront).get("CarOn"), SaveValue("Yes"));
    EXPECT_TRUE(shows(*cabin->keys, "keys_on"));
    EXPECT_TRUE(cabin->Animating);
    run(2.3);
    const std::string starting = line();
    tap(WHEEL_X, WHEEL_Y);
    EXPECT_EQ(line(), starting) << "no touch while the dashboard lights up";
    run(0.3);
    EXPECT_FALSE(cabin->Animating);
    EXPECT_EQ(cabin->dash->alpha(), 1);
    tap(WHEEL_X, WHEEL_Y);
    EXPECT_EQ(line(), "The dash indicates the van is extremely low on gas.");
    tap(STICK_X, STICK_Y);
    EXPECT_EQ(line(), "The van has little gas. Driving it anywhere would no make sense.");

    tap(GLOVE_BOX_X, GLOVE_BOX_Y);
    EXPECT_EQ(record(room::ExteriorCarFront).get("GloveBox"), SaveValue("Open"));
    EXPECT_EQ(cabin->card->alpha(), 1);
    tap(SCREWDRIVER_X, SCREWDRIVER_Y);
    EXPECT_EQ(record(room::ExteriorCarFront).get("Card"), SaveValue("PickedUp"));
    EXPECT_NE(inventory().item(Item::Screwdriver), nullptr);
    closeItemCloseUp();
    tap(SCREWDRIVER_X, SCREWDRIVER_Y); // the empty spot closes the box
    EXPECT_EQ(record(room::ExteriorCarFront).get("GloveBox"), SaveValue("Closed"));
    EXPECT_EQ(cabin->gloveBox->alpha(), 0);

    tap(BOOK_X, BOOK_Y);
    EXPECT_EQ(record(room::ExteriorCarFront).get("Book"), SaveValue("PickedUp"));
    EXPECT_EQ(cabin->book->alpha(), 0);
    closeItemCloseUp();
    const std::string before = line();
    tap(BOOK_X, BOOK_Y); // nothing more there, and nothing behind it answers
    EXPECT_EQ(line(), before);

    tap(SLOT_X, SLOT_Y); // the engine stops at once
    EXPECT_FALSE(sfxPlaying("CarStart"));
    EXPECT_EQ(record(room::ExteriorCarFront).get("CarOn"), SaveValue("No"));
    EXPECT_EQ(cabin->dash->alpha(), 0);
    EXPECT_TRUE(shows(*cabin->keys, "keys"));
}

// With the engine running the radio opens its close view (the notebook page, the morse loop over the
// static, kept open in the record); only the view answers until its back button closes it. A visit
// that finds it kept open shows it at once, with its sounds and without asking the notebook again.
TEST_F(CabinRig, TheRadioPlaysItsMorseAndIsKeptOpen) {
    resumeIn(room::ExteriorCarFront, R"({"ExteriorCarFront": {"FirstTime": "Yes", "KeysAttached": "Yes", "CarOn": "Yes"},
                                        "ExteriorRear": {"FirstTime": "Yes", "CarFrontUnlocked": "Yes",
                                                         "CarFrontDoor": "Open"}})");
    auto* cabin = current<ExteriorCarFront>();
    ASSERT_NE(cabin, nullptr);
    // (The notebook answers CheckIfInArray with true when it lacks the key.)
    const auto noted = [&] { return !notebook().CheckIfInArray("morse_three"); };
    EXPECT_EQ(cabin->dash->alpha(), 1);
    tap(RADIO_X, RADIO_Y);
    EXPECT_EQ(record(room::ExteriorCarFront).get("Phone"), SaveValue("open"));
    EXPECT_TRUE(noted());
    EXPECT_TRUE(cabin->Animating);
    EXPECT_FALSE(sfxPlaying("MorseThree"));
    run(0.55);
    EXPECT_FALSE(cabin->Animating);
    EXPECT_TRUE(sfxPlaying("MorseThree"));
    for (int i = 0; i < 100 && !game->AmbientObj->soundManager->soundIsPlaying("TVStatic"); ++i) step(16);
    EXPECT_TRUE(game->AmbientObj->soundManager->soundIsPlaying("TVStatic"));
    tap(400, 300);
    EXPECT_EQ(line(), "Every position on the radio dial is blarring the same repeating tones...");
    tap(SLOT_X, SLOT_Y); // under the view: nothing
    EXPECT_EQ(record(room::ExteriorCarFront).get("CarOn"), SaveValue("Yes"));

    tap(BACK_X, BACK_Y); // closes the view, not the cabin
    EXPECT_TRUE(sfxPlaying("PageTurn"));
    EXPECT_EQ(record(room::ExteriorCarFront).get("Phone"), SaveValue("closed"));
    run(0.55);
    EXPECT_FALSE(cabin->openPhone.isOpen());
    EXPECT_FALSE(sfxPlaying("MorseThree"));
    EXPECT_EQ(play->Loaded.get(), cabin);

    // Out and back in, the view kept open meanwhile and its page gone from the notebook.
    tap(BACK_X, BACK_Y);
    ASSERT_EQ(arrive(), "ExteriorRear");
    record(room::ExteriorCarFront).set("Phone", "open");
    notebook().NotesArray.clear();
    run(0.3);
    tap(365, 330); // the cabin's opening
    ASSERT_EQ(arrive(), "ExteriorCarFront");
    cabin = current<ExteriorCarFront>();
    ASSERT_TRUE(cabin->openPhone.isOpen());
    EXPECT_FALSE(cabin->Animating);
    EXPECT_EQ(cabin->openPhone.layer()->alpha(), 1);
    EXPECT_GT(cabin->getChildIndex(cabin->goback), cabin->getChildIndex(cabin->openPhone.layer()));
    EXPECT_TRUE(sfxPlaying("MorseThree"));
    EXPECT_FALSE(noted()) << "no notebook call on a restored view";
}
