/*
 * Runs the growth close-up in two stages behind one tap handler: until the syringe is in, a tap
 * tries to inject the growth, and afterwards it steps the tapped spore's colour. build restores
 * the stage and the ten colours from the record, and each later change is written back at once.
 * The injection and the solved ending both hold touches through Animating until their last step.
 * Spores are known by index 0 to 9, and the tables of outlines, places, noises and answers must
 * share that order.
 */
#include "rooms/greenhouse/GreenHouseSpore.h"

#include <algorithm>
#include <string_view>

#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "rooms/kit/CharacterRing.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/ItemTable.h"
#include "services/PuzzleAnswers.h"
#include "services/Services.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"greenHouseSpore_01", "GreenHouseSpore/greenHouseSpore_bg.jpg"},
    {"greenHouseSpore_02", "GreenHouseSpore/GreenHouseSpore_Sprite_01.png"},
    {"greenHouseSpore_03", "GreenHouseSpore/GreenHouseSpore_Sprite_01.xml"},
    {"greenHouseSpore_04", "GreenHouseSpore/GreenHouseSpore_Sprite_02.png"},
    {"greenHouseSpore_05", "GreenHouseSpore/GreenHouseSpore_Sprite_02.xml"},
};
constexpr RoomSpec kSpec{room::GreenHouseSpore, kFiles};

constexpr Point kPos00[] = {{120, 64}, {169, 13}, {250, 19}, {280, 85}, {228, 152}, {145, 137}};
constexpr Point kPos01[] = {{321, 72}, {370, 3}, {441, 12}, {473, 65}, {444, 132}, {350, 133}};
constexpr Point kPos02[] = {{531, 64}, {612, 26}, {670, 91}, {625, 161}, {545, 147}};
constexpr Point kPos03[] = {{42, 181}, {136, 159}, {171, 231}, {141, 286}, {52, 279}};
constexpr Point kPos04[] = {{210, 226}, {246, 173}, {323, 171}, {360, 241}, {330, 306}, {243, 304}};
constexpr Point kPos05[] = {{399, 229}, {453, 154}, {530, 169}, {553, 236}, {510, 300}, {436, 297}};
constexpr Point kPos06[] = {{588, 241}, {643, 196}, {714, 219}, {723, 288}, {693, 332}, {618, 326}};
constexpr Point kPos07[] = {{124, 400}, {160, 332}, {230, 334}, {260, 402}, {241, 447}, {172, 464}};
constexpr Point kPos08[] = {{309, 405}, {345, 318}, {429, 323}, {457, 396}, {433, 459}, {355, 465}};
constexpr Point kPos09[] = {{483, 392}, {530, 324}, {613, 344}, {636, 433}, {541, 477}};
// The position in this list is the spore's index, so it must agree with kSporePlaces and kSlime:
// outline 5 spans x 399 to 553 and y 154 to 300, and picture 5 is placed at 433, 181. Outlines
// have five or six corners, hence spans over separate arrays.
constexpr std::span<const Point> kSporeOutlines[] = {kPos00, kPos01, kPos02, kPos03, kPos04,
                                                     kPos05, kPos06, kPos07, kPos08, kPos09};
constexpr HotspotGrid kSpores{.polygons = kSporeOutlines};

constexpr Point kSporePlaces[GreenHouseSpore::SPORES] = {{162, 38},  {355, 32},  {555, 50},  {69, 187},  {240, 197},
                                                         {433, 181}, {612, 210}, {141, 356}, {329, 337}, {524, 363}};

constexpr bool inCycle(std::string_view colour) {
    constexpr auto& cycle = GreenHouseSpore::COLOUR_CYCLE;
    return std::find(cycle.begin(), cycle.end(), colour) != cycle.end();
}
// A solution colour outside the cycle could never be reached by tapping, so the puzzle could not
// be finished. The assertion below turns such an edit into a build error.
constexpr bool solutionInCycle() {
    for (std::string_view colour : answers::SporeColours)
        if (!inCycle(colour)) return false;
    return true;
}
static_assert(solutionInCycle(), "every spore of the solution shows a colour of the cycle");

// Each spore's noise by the counter (0, 1, 2): a slime effect, with the spore's note.
enum class Slime { Plop, Move, Er };
// Rows are spores, columns the values of RONum. Each row holds all three effects once, so three
// taps running on one spore play them all.
constexpr Slime kSlime[GreenHouseSpore::SPORES][3] = {
    {Slime::Plop, Slime::Move, Slime::Er}, {Slime::Er, Slime::Plop, Slime::Move},
    {Slime::Move, Slime::Plop, Slime::Er}, {Slime::Plop, Slime::Er, Slime::Move},
    {Slime::Move, Slime::Er, Slime::Plop}, {Slime::Er, Slime::Plop, Slime::Move},
    {Slime::Plop, Slime::Move, Slime::Er}, {Slime::Plop, Slime::Er, Slime::Move},
    {Slime::Er, Slime::Move, Slime::Plop}, {Slime::Move, Slime::Plop, Slime::Er},
};

constexpr LookLines kGrowthLines = {"A bizarre organic growth have covered the door.",
                                    "Under a soft outter layer, the appears to have a rigid stucture.",
                                    "The spores appear to be somewhere between a plant and a mold.."};

constexpr double SYRINGE_FADE_SECONDS = 3;
constexpr double GLOW_SECONDS = 2;

// The fixed zero suits one-digit indexes only: 5 gives "pos_05_color", but 10 would give
// "pos_010_color". Stored colours are found by these keys.
std::string sporeKey(int spore) { return "pos_0" + std::to_string(spore) + "_color"; }
std::string sporeTexture(int spore, std::string_view colour) {
    return "pos_0" + std::to_string(spore) + "_" + std::string(colour);
}

} // namespace

const GreenHouseSpore::Tap GreenHouseSpore::kTaps[] = {
    back(&GreenHouseSpore::onBack),
    cells("pos_", kSpores, &GreenHouseSpore::SporeHandler),
};

// The injection, from the touch: the syringe's glow fades (3 s), the growth lights up (2 s), the
// spores open (2 s) and the light fades again (2 s).
const GreenHouseSpore::Cue GreenHouseSpore::kInjection[] = {
    {3, &GreenHouseSpore::syringeEmptied}, {5, &GreenHouseSpore::eyes05},
    {5.5, &GreenHouseSpore::eyes04And01},  {6, &GreenHouseSpore::eyes03And08},
    {6.5, &GreenHouseSpore::eyes09And02},  {7, &GreenHouseSpore::eyes06And07And00},
    {9, &GreenHouseSpore::injected},
};

GreenHouseSpore::GreenHouseSpore(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {
    for (int spore = 0; spore < SPORES; ++spore) colour[size_t(spore)] = std::string(FIRST_COLOURS[size_t(spore)]);
}

void GreenHouseSpore::build() {
    background();
    const RoomRecord own = record();
    SyringeAttached = own.is("Syringe", "Attached");
    // A stored colour outside the cycle names no picture: the spore keeps its first colour.
    for (int spore = 0; spore < SPORES; ++spore) {
        const std::string stored = own.text(sporeKey(spore), FIRST_COLOURS[size_t(spore)]);
        if (inCycle(stored)) colour[size_t(spore)] = stored;
    }
    // The flag is written only when the music is really scheduled: if a song is already playing,
    // nothing is saved and a later visit tries again. The callback captures nothing of the room
    // and works through the Services it is handed.
    if (!own.is("FirstTime", "Yes") && !music().currentSong) {
        write("FirstTime", "Yes");
        gameAfter(MUSIC_DELAY_SECONDS, [](Services& services) { services.MusicObj->LoadDravickTwo(true, 3); });
    }

    lightUpStars = picture("greens", 0, 0, 0);
    // "Syringe" is saved as the injection starts, so a room built again after that shows all ten
    // spores at once and does not replay the opening.
    for (int spore = 0; spore < SPORES; ++spore)
        pos[size_t(spore)] = picture(sporeTexture(spore, colour[size_t(spore)]), kSporePlaces[spore].x,
                                     kSporePlaces[spore].y, SyringeAttached ? 1 : 0);
    syringe_sprite = std::make_shared<Sprite>();
    syringe_sprite->setTouchable(false);
    syringe_sprite->setX(456);
    syringe_sprite->setY(189);
    syringe_sprite->setAlpha(0);
    syringe = pictureIn(*syringe_sprite, "syringebody", 0, 0);
    syringe_glow = pictureIn(*syringe_sprite, "syringecover", 0, 0);
    addChild(syringe_sprite);
}

void GreenHouseSpore::onBack() {
    leaveTo(room::GreenHouse);
}

void GreenHouseSpore::SporeHandler(int spore) {
    if (SyringeAttached) ColorHandler(spore);
    else SyringeHandler();
}

// ---- the injection ---------------------------------------------------------------------------------

void GreenHouseSpore::SyringeHandler() {
    Inventory& inventory = *switcher().InventoryObj;
    if (inventory.isArmed(Item::CoffeePotFull)) {
        say("I don't think bio-chemical waste will improve this situation...");
        return;
    }
    if (!inventory.isArmed(Item::SyringeFull)) {
        sfx().PlaySFX_SlimeMove();
        lookAt(kGrowthLines);
        return;
    }
    // State and record change before the animation starts. Taking the syringe away without saving
    // "Attached" would leave a later visit waiting for an item that is gone.
    SyringeAttached = true;
    Animating = true;
    write("Syringe", "Attached");
    inventory.removeItemFromInventory(Item::SyringeFull);
    sfx().PlaySFX_SlimePlop();
    sfx().PlaySFX_AirDecompress();
    syringe_sprite->setAlpha(1);
    // Lasts as long as the first cue of kInjection waits, 3 s, after which syringeEmptied hides
    // the whole sprite. Change the two together.
    auto fade = tween(syringe_glow, SYRINGE_FADE_SECONDS, "easeIn");
    fade->fadeTo(0);
    runTimeline(kInjection);
}

void GreenHouseSpore::syringeEmptied() {
    syringe_sprite->setAlpha(0);
    sfx().PlaySFX_PipeRingOne();
    sfx().PlaySFX_ThumpTwo();
    sfx().PlaySFX_Ohm();
    sfx().PlaySFX_SlimerOne();
    // Runs from 3 s to 5 s, so the growth is fully lit just as eyes05 shows the first spore.
    tween(lightUpStars, GLOW_SECONDS)->fadeTo(1);
}

// Between them the five steps below must name each index once: 5, then 4 and 1, 3 and 8, 9 and 2,
// and last 6, 7 and 0. A spore left out would stay invisible for the rest of the visit.
void GreenHouseSpore::showSpore(int spore) { pos[size_t(spore)]->setAlpha(1); }

void GreenHouseSpore::eyes05() { showSpore(5); }

void GreenHouseSpore::eyes04And01() {
    showSpore(4);
    showSpore(1);
}

void GreenHouseSpore::eyes03And08() {
    showSpore(3);
    showSpore(8);
}

void GreenHouseSpore::eyes09And02() {
    showSpore(9);
    showSpore(2);
}

void GreenHouseSpore::eyes06And07And00() {
    showSpore(6);
    showSpore(7);
    showSpore(0);
    tween(lightUpStars, GLOW_SECONDS)->fadeTo(0);
}

// ---- the colours -----------------------------------------------------------------------------------

void GreenHouseSpore::ColorHandler(int spore) {
    RandNoiseHandler(spore);
    std::string& shown = colour[size_t(spore)];
    const auto at = std::find(COLOUR_CYCLE.begin(), COLOUR_CYCLE.end(), shown);
    if (at != COLOUR_CYCLE.end()) {
        // "green" at index 6 steps to 7, "white", and from there the step goes round to 0,
        // "black".
        const int next = stepRound(int(at - COLOUR_CYCLE.begin()), 1, int(COLOUR_CYCLE.size()));
        shown = std::string(COLOUR_CYCLE[size_t(next)]);
        show(*pos[size_t(spore)], sporeTexture(spore, shown));
    }
    write(sporeKey(spore), shown);
    Solve();
}

void GreenHouseSpore::RandNoiseHandler(int spore) {
    if (spore < 0 || spore >= SPORES || RONum < 0 || RONum > 2) return;
    switch (kSlime[spore][RONum]) {
    case Slime::Plop: sfx().PlaySFX_SlimePlop(); break;
    case Slime::Move: sfx().PlaySFX_SlimeMove(); break;
    case Slime::Er: sfx().PlaySFX_SlimerOne(); break;
    }
    // Even spores play notes 0 to 2 and odd ones 3 to 5. Spore 7 with RONum 1 gives 1 * 3 + 1 = 4,
    // so Note04, together with the Er effect.
    switch ((spore % 2) * 3 + RONum) {
    case 0: sfx().PlaySFX_Note00(); break;
    case 1: sfx().PlaySFX_Note01(); break;
    case 2: sfx().PlaySFX_Note02(); break;
    case 3: sfx().PlaySFX_Note03(); break;
    case 4: sfx().PlaySFX_Note04(); break;
    default: sfx().PlaySFX_Note05(); break;
    }
    // One counter serves all the spores, so a tap's sound depends on how many taps came before it
    // anywhere, not on the colour shown.
    RONum = (RONum + 1) % 3;
}

void GreenHouseSpore::Solve() {
    for (int spore = 0; spore < SPORES; ++spore)
        if (colour[size_t(spore)] != answers::SporeColours[size_t(spore)]) return;
    Animating = true;
    write("Solved", "Yes");
    // Both delays count from the winning tap, so the white spores are seen for 1.5 s before the
    // walk. Animating stays set meanwhile, which keeps further taps from changing the solved
    // colours.
    later(WHITE_SECONDS, [this] { ChangeSolveColors(); });
    later(RETURN_SECONDS, [this] { backToGreenHouse(); });
}

// Only the pictures turn white: the colours and the record keep the solution.
void GreenHouseSpore::ChangeSolveColors() {
    sfx().PlaySFX_OhmTwo();
    sfx().PlaySFX_Note03();
    for (int spore = 0; spore < SPORES; ++spore) show(*pos[size_t(spore)], sporeTexture(spore, "white"));
}

void GreenHouseSpore::backToGreenHouse() {
    // If the walk is refused the player stays here, so touches must be given back or the room
    // would remain locked. The success sounds play only once the walk is accepted.
    if (!walk(room::GreenHouse, Walk::Cross)) {
        Animating = false;
        return;
    }
    sfx().PlaySFX_SuccessLow();
    sfx().PlaySFX_Ohm();
}

} // namespace vantrel
