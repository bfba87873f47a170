#include "rooms/deeplab/DeepLabDesk.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "services/Services.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"deepLabDesk_01", "DeepLabDesk/deepLabDesk_bg.jpg"},
    {"deepLabDesk_02", "DeepLabDesk/DeepLabDesk_Sprite_01.png"},
    {"deepLabDesk_03", "DeepLabDesk/DeepLabDesk_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::DeepLabDesk, kFiles};

constexpr Point kCell[] = {{218, 342}, {331, 314}, {355, 353}, {291, 390}, {230, 387}};
constexpr Point kJar[] = {{226, 148}, {216, 80}, {250, 63}, {305, 80}, {307, 140}, {290, 162}};
constexpr Point kLidOnDesk[] = {{322, 236}, {362, 238}, {394, 272}, {387, 296}, {316, 307}, {298, 287}};
constexpr Point kLidOnJar[] = {{229, 152}, {225, 69}, {245, 37}, {316, 25}, {304, 81}, {306, 143}, {289, 160}};
constexpr Point kBook[] = {{6, 123}, {104, 104}, {203, 110}, {218, 248}, {13, 272}};
constexpr Point kGas[] = {{67, 305},  {151, 284}, {256, 307}, {258, 272}, {244, 261},
                          {260, 176}, {287, 177}, {300, 246}, {307, 320}, {76, 368}};
constexpr Point kPot[] = {{593, 205}, {606, 176}, {763, 202}, {741, 368}, {587, 348}, {581, 308}};
constexpr Point kPowerSupply[] = {{386, 300}, {523, 284}, {543, 315}, {533, 355}, {397, 364}};
constexpr Point kBookPage[] = {{82, 0}, {720, 0}, {720, 512}, {82, 512}};

// The lid: "On" the jar or "Off" (lying on the desk); it thumps and rings both ways.
constexpr Hinge kLid{.key = "Lid",
                     .openValue = "On",
                     .closedValue = "Off",
                     .hotspot = "lid",
                     .openCorners = kLidOnJar,
                     .closedCorners = kLidOnDesk,
                     .opens = &SoundFX::PlaySFX_Thump,
                     .closes = &SoundFX::PlaySFX_Thump};

constexpr std::string_view kBookPages[] = {"dnaBook_page_0", "dnaBook_page_1", "dnaBook_page_2"};
constexpr OverlaySpec kBookSpec{
    .pages = kBookPages,
    .openKey = "Book",
    .pageKey = "BookCurrentPage",
    .noteLeft = "gatc",
    .nextHotspot = "OpenBook",
    .nextCorners = kBookPage,
    .sound = &SoundFX::PlaySFX_PageTurn,
};

// The jar's eight states: its contents, its item in the inventory, the picture of its contents on
// the stand (none for the dry, empty jar) and the burner's comment on it (the full recipe's is for
// the lid left off).
struct JarState {
    bool water, rock, iodine;
    Item item;
    std::string_view contents;
    int comment;
};
constexpr JarState kJarStates[] = {
    {false, false, false, Item::Jar, "", 7},
    {false, true, false, Item::JarRock, "jar_rock", 4},
    {false, false, true, Item::JarIodine, "jar_iodine", 5},
    {false, true, true, Item::JarRockIodine, "jar_rock_iodine", 3},
    {true, false, false, Item::JarFull, "jar_water", 7},
    {true, true, false, Item::JarFullRock, "jar_rock_water", 1},
    {true, false, true, Item::JarFullIodine, "jar_water_iodine", 2},
    {true, true, true, Item::JarFullRockIodine, "jar_rock_water_iodine", 6},
};

const JarState& stateOf(bool water, bool rock, bool iodine) {
    for (const JarState& state : kJarStates)
        if (state.water == water && state.rock == rock && state.iodine == iodine) return state;
    return kJarStates[0];
}

const JarState* stateOf(std::optional<Item> item) {
    for (const JarState& state : kJarStates)
        if (item == state.item) return &state;
    return nullptr;
}

// The burner's comments 1 to 7 on what the heat did.
constexpr std::string_view kComments[] = {
    "",
    "hmm... boiling the piece of metal in water alone seems to have little effect...",
    "hmm... boiling water and iodine alone doesn't accomplish much",
    "The heat seems to have little to no effect on the stone and iodine...",
    "The heat seems to have no effect on the piece of red metal...",
    "hmmm... the heat of the flame has little effect on the iodine...",
    "I should try this with the lid on the beaker.",
    "hmm... boiling the water by itself doesn't help me much at the moment...",
};

constexpr std::string_view kBoiledAway = "The entire contents of the jar has boiled away...";
constexpr std::string_view kLidAlone = "A pyrex glass semi-sphereical lid and spout.";
constexpr std::string_view kKeepDna = "I shouldn't use any more of the DNA here; I might need it for something else.";
constexpr LookLines kGooLines = {"A large gooey mass has grown from out of the glass bowl...",
                                 "It's slippery... it is barely solid and liquifes easily.",
                                 "The something happened when electricity went through the DNA and metallic solution...."};
// The bowl by what is in it, [DNA][the reaction's product].
constexpr std::string_view kBowlLines[2][2] = {
    {"A glass bowl with two electrodes placed in within it.",
     "What was once a chuck of the red metal has turn to strange chemical mixture..."},
    {"I've placed some of the DNA in bowl...",
     "The DNA has mixed with the denatured red metal extract, but nothing's happened...?"},
};

// The reaction, once the flame is up under the complete jar with the lid on: eight steps over 12 s.
// Each step plays its sounds, may hide the jar's contents, and fades pictures (linear, from their
// alpha at that moment); the end of its `next` fade starts the following step, and the end of the
// last step gives the touches back.
using Sound = void (*)(SoundFX&);
constexpr Sound kBubbles = [](SoundFX& s) { s.PlaySFX_Bubbles(); };
constexpr Sound kGurgles = [](SoundFX& s) { s.PlaySFX_Gurgles(); };
constexpr Sound kAirLeak = [](SoundFX& s) { s.PlaySFX_AirLeak(); };
constexpr Sound kDripsFast = [](SoundFX& s) { s.PlaySFX_DripsFast(); };

struct Fade {
    std::shared_ptr<Image> DeepLabDesk::*picture;
    double seconds;
    double alpha;
};
struct ReactionStep {
    std::span<const Sound> sounds;
    bool hideContents;
    std::span<const Fade> fades;
    size_t next;
};

constexpr Sound kAfterPink[] = {kBubbles};
constexpr Sound kAfterLid[] = {kGurgles, kAirLeak};
constexpr Sound kToTube[] = {kGurgles};
constexpr Sound kToBowl[] = {kDripsFast, kGurgles};
constexpr Fade kJarPinks[] = {{&DeepLabDesk::jarPink, 2, 1}};
constexpr Fade kLidPinks[] = {{&DeepLabDesk::lid_pink, 1, 1}};
constexpr Fade kTwistPinks[] = {{&DeepLabDesk::glass_twist_one, 1, 1}};
constexpr Fade kIntoTube[] = {{&DeepLabDesk::jarPink, 1, 0},
                              {&DeepLabDesk::fire, 1, 0},
                              {&DeepLabDesk::glass_black, 1, 1},
                              {&DeepLabDesk::glass_tube, 2, 1}};
constexpr Fade kAlongTube[] = {{&DeepLabDesk::lid_pink, 1, 0},
                               {&DeepLabDesk::glass_twist_one, 2, 0},
                               {&DeepLabDesk::glass_twist_two, 2, 1},
                               {&DeepLabDesk::glass_purple, 1, 1}};
constexpr Fade kDownToBowl[] = {{&DeepLabDesk::glass_yellow, 1, 1}, {&DeepLabDesk::glass_tube, 2, 0}};
constexpr Fade kIntoBowl[] = {{&DeepLabDesk::bowl, 2, 1}, {&DeepLabDesk::glass_twist_two, 1, 0}};
constexpr Fade kSettle[] = {{&DeepLabDesk::glass_yellow, 1, 0}};

constexpr ReactionStep kReaction[] = {
    {{}, false, kJarPinks, 0},          // 0 s: the jar turns pink
    {kAfterPink, true, kLidPinks, 0},   // 2 s: the lid
    {kAfterLid, false, kTwistPinks, 0}, // 3 s: the spout
    {kToTube, false, kIntoTube, 3},     // 4 s: the flame goes out, the tube fills
    {{}, false, kAlongTube, 3},         // 6 s
    {kToBowl, false, kDownToBowl, 1},   // 7 s
    {{}, false, kIntoBowl, 0},          // 9 s: the bowl fills
    {{}, false, kSettle, 0},            // 11 s, done at 12 s
};

} // namespace

// With the lid on the jar its outline covers the jar, so a touch there lifts the lid.
const DeepLabDesk::Tap DeepLabDesk::kTaps[] = {
    // The book, while it is open: the back button closes it and only its page answers.
    back(&DeepLabDesk::closeBook, &DeepLabDesk::BookIsOpen),
    spot("OpenBook", {}, &DeepLabDesk::BookIsOpen, &DeepLabDesk::turnPage),
    stopIf(&DeepLabDesk::BookIsOpen),
    // The desk.
    back(&DeepLabDesk::onBack),
    spot("cell", kCell, &DeepLabDesk::CellHandler),
    spot("lid", kLidOnDesk, &DeepLabDesk::LidHandler),
    says("jar", kJar, kBoiledAway, &DeepLabDesk::rockMelted),
    spot("jar", {}, &DeepLabDesk::JarHandler),
    spot("gas", kGas, &DeepLabDesk::GasHandler),
    spot("book", kBook, &DeepLabDesk::openBook),
    spot("pot", kPot, &DeepLabDesk::PotHandler),
    spot("power_supply", kPowerSupply, &DeepLabDesk::PowerSupplyHandler),
};

DeepLabDesk::DeepLabDesk(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services), book(*this, kBookSpec) {}

void DeepLabDesk::build() {
    background();
    // A missing record reads as one without keys; the contents count only with a jar on the stand.
    const RoomRecord own = record();
    SamplePickedUp = own.is("SamplePickedUp", "Yes");
    DNARockFried = own.is("DNARockFried", "Yes");
    DNAAttached = own.is("DNAAttached", "Yes");
    RockMelted = own.is("RockMelted", "Yes");
    JarAttached = own.is("JarAttached", "Yes");
    WaterAttached = JarAttached && own.is("WaterAttached", "Yes");
    IodineAttached = JarAttached && own.is("IodineAttached", "Yes");
    RockAttached = JarAttached && own.is("RockAttached", "Yes");
    CellPickedUp = own.is("Cell", "PickedUp");
    LidOff = !own.is("Lid", "On");

    // The view by state: the grown slime (bowls and glassware all shown), the reaction run (the jar
    // boiled empty, the bowl by whether DNA went in), or the jar on the stand with its contents.
    const bool boiled = DNARockFried || RockMelted;
    const JarState& contents = stateOf(WaterAttached, RockAttached, IodineAttached);
    const bool contentsShown = !boiled && JarAttached && !contents.contents.empty();
    double bowlPurple = DNAAttached ? 1 : 0, bowlOrange = 0;
    if (DNARockFried) bowlPurple = bowlOrange = 1;
    else if (RockMelted) bowlOrange = DNAAttached ? 0 : 1;

    jar = picture("jar_attached", 232, 73, boiled || JarAttached ? 1 : 0);
    jarWater = picture("jar_water", 239, 91, contentsShown ? 1 : 0);
    if (contentsShown) show(*jarWater, std::string(contents.contents));
    jarPink = picture("jar_pink", 239, 91, 0);
    lid_off = picture("lid_off", 299, 244, LidOff ? 1 : 0);
    lid_on = picture("lid_on", 234, 27, LidOff ? 0 : 1);
    lid_pink = picture("lid_pink", 234, 27, 0);
    cell = picture("cell_plate", 221, 323, CellPickedUp ? 0 : 1);
    bowl_purple = picture("base_purple", 602, 283, bowlPurple);
    bowl = picture("base_orange", 602, 283, bowlOrange);
    glass_yellow = picture("glass_yellow", 659, 70, 0);
    glass_twist_one = picture("glass_twist_pink", 316, 12, 0);
    glass_twist_two = picture("glass_twist_red", 486, 62, 0);
    glass_tube = picture("glass_tube_purple", 436, 89, 0);
    glass_drip = picture("drip", 664, 235, 0);
    glass_black = picture("glass_black", 402, 254, boiled ? 1 : 0);
    glass_purple = picture("glass_purple", 486, 255, boiled ? 1 : 0);
    slime = picture("purpleSlime", 600, 210, DNARockFried ? 1 : 0);
    slimeDrip = picture("purpleSlimeDrip", 488, 360, DNARockFried ? 1 : 0);
    spark = picture("spark", 600, 255, 0);
    fire = picture("fire", 232, 139, 0);
    steam = picture("steam", 52, 0, 0);
}

void DeepLabDesk::enter() {
    if (!LidOff) hotspots().reshape(kLid.hotspot, kLid.openCorners);
    book.restore();
}

void DeepLabDesk::onBack() {
    leaveTo(room::DeepLab);
}

// ---- sequences ---------------------------------------------------------------------------------------

int DeepLabDesk::startSequence() {
    Animating = true;
    return ++mSequence;
}

void DeepLabDesk::endSequence(int sequence) {
    if (sequence == mSequence) Animating = false;
}

// The book's fades keep the touches away themselves; a sequence still running out (the steam) must
// not give them back in the middle of one. Nothing starts while the book is open, so this covers its
// closing too.
void DeepLabDesk::openBook() {
    ++mSequence;
    book.open();
}

// ---- the cell and the lid ------------------------------------------------------------------------------

void DeepLabDesk::CellHandler() {
    if (!CellPickedUp) CellPickedUp = takeItem(Item::Cell, *cell, "Cell");
}

void DeepLabDesk::LidHandler() {
    if (!JarAttached) {
        say(kLidAlone);
        return;
    }
    bool on = !LidOff;
    swing(on, kLid);
    sfx().PlaySFX_CrystalPing();
    LidOff = !on;
    lid_on->setAlpha(on ? 1 : 0);
    lid_off->setAlpha(on ? 0 : 1);
}

// ---- the jar -------------------------------------------------------------------------------------------

void DeepLabDesk::JarHandler() {
    if (!JarAttached) {
        putJarOn();
        return;
    }
    // Nothing goes in or out while the lid is on: the touch lifts it.
    if (!LidOff) {
        LidHandler();
        return;
    }
    Inventory& inventory = *switcher().InventoryObj;
    if (inventory.isArmed(Item::RedRock)) {
        addToJar(true);
    } else if (inventory.isArmed(Item::Iodine)) {
        addToJar(false);
    } else if (inventory.AddItemToInventory(stateOf(WaterAttached, RockAttached, IodineAttached).item)) {
        // With no room in the inventory the jar stays on the stand.
        RemoveJar();
    }
}

void DeepLabDesk::putJarOn() {
    Inventory& inventory = *switcher().InventoryObj;
    const JarState* state = stateOf(inventory.armed());
    if (!state) return;
    sfx().PlaySFX_Thump();
    sfx().PlaySFX_CrystalPing();
    if (state->water) sfx().PlaySFX_SplashTwo();
    std::vector<std::pair<std::string, SaveValue>> keys{{"JarAttached", "Yes"}};
    if (state->water) keys.emplace_back("WaterAttached", "Yes");
    if (state->rock) keys.emplace_back("RockAttached", "Yes");
    if (state->iodine) keys.emplace_back("IodineAttached", "Yes");
    write(keys);
    JarAttached = true;
    WaterAttached = state->water;
    RockAttached = state->rock;
    IodineAttached = state->iodine;
    jar->setAlpha(1);
    if (!state->contents.empty()) showContents();
    inventory.removeItemFromInventory(state->item);
}

// The red metal (metal) or the iodine goes into the open jar on the stand.
void DeepLabDesk::addToJar(bool metal) {
    if (metal) {
        write("RockAttached", "Yes");
        RockAttached = true;
        if (!WaterAttached && !IodineAttached) {
            sfx().PlaySFX_Thump();
            sfx().PlaySFX_CrystalPing();
        } else if (WaterAttached) {
            sfx().PlaySFX_Thump();
            sfx().PlaySFX_WaterPour();
        }
    } else {
        sfx().PlaySFX_WaterPour();
        write("IodineAttached", "Yes");
        IodineAttached = true;
    }
    showContents();
    switcher().InventoryObj->removeItemFromInventory(metal ? Item::RedRock : Item::Iodine);
}

void DeepLabDesk::showContents() {
    show(*jarWater, std::string(stateOf(WaterAttached, RockAttached, IodineAttached).contents));
    jarWater->setAlpha(1);
}

void DeepLabDesk::RemoveJar() {
    WaterAttached = JarAttached = RockAttached = IodineAttached = false;
    jar->setAlpha(0);
    jarWater->setAlpha(0);
    write({{"JarAttached", "No"}, {"WaterAttached", "No"}, {"RockAttached", "No"}, {"IodineAttached", "No"}});
}

// ---- the burner ----------------------------------------------------------------------------------------

void DeepLabDesk::GasHandler() {
    if (RockMelted || !JarAttached) {
        const int sequence = startSequence();
        sfx().PlaySFX_FireBall();
        flameUp([this, sequence] { FadeOutFire(sequence, 0); });
        return;
    }
    const JarState& contents = stateOf(WaterAttached, RockAttached, IodineAttached);
    if (contents.water && contents.rock && contents.iodine && !LidOff) {
        // Saved before anything shows, so that leaving now still counts the reaction as run.
        write("RockMelted", "Yes");
        RockMelted = true;
        const int sequence = startSequence();
        sfx().PlaySFX_FireBall();
        sfx().PlaySFX_WaterBoil();
        flameUp([this, sequence] { reactionStep(sequence, 0); });
        return;
    }
    const int sequence = startSequence();
    sfx().PlaySFX_FireBall();
    sfx().PlaySFX_WaterBoil();
    flameUp([this, sequence, n = contents.comment] { FadeOutFire(sequence, n); });
    if (!LidOff) return;
    later(STEAM_DELAY_SECONDS, [this, sequence] {
        linearTween(steam, STEAM_UP_SECONDS, "alpha", 1, [this, sequence] { FadeOutSteam(sequence); });
    });
}

void DeepLabDesk::flameUp(std::function<void()> then) {
    linearTween(fire, FLAME_UP_SECONDS, "alpha", 1, std::move(then));
}

void DeepLabDesk::FadeOutFire(int sequence, int n) {
    auto down = tween(fire, FLAME_DOWN_SECONDS, Transitions::EASE_IN);
    down->fadeTo(0);
    down->setOnComplete([this, sequence, n] {
        endSequence(sequence);
        FinishDialogue(n);
    });
}

void DeepLabDesk::FadeOutSteam(int sequence) {
    linearTween(steam, STEAM_DOWN_SECONDS, "alpha", 0, [this, sequence] { endSequence(sequence); });
}

void DeepLabDesk::FinishDialogue(int n) {
    if (n >= 1 && n < int(std::size(kComments))) say(kComments[size_t(n)]);
}

void DeepLabDesk::reactionStep(int sequence, size_t index) {
    if (index == std::size(kReaction)) {
        endSequence(sequence);
        return;
    }
    const ReactionStep& step = kReaction[index];
    for (Sound sound : step.sounds) sound(sfx());
    if (step.hideContents) jarWater->setAlpha(0);
    for (size_t i = 0; i < step.fades.size(); ++i) {
        const Fade& fade = step.fades[i];
        auto t = tween(this->*fade.picture, fade.seconds);
        t->fadeTo(fade.alpha);
        if (i == step.next) t->setOnComplete([this, sequence, index] { reactionStep(sequence, index + 1); });
    }
}

// ---- the bowl ------------------------------------------------------------------------------------------

void DeepLabDesk::PotHandler() {
    Inventory& inventory = *switcher().InventoryObj;
    if (inventory.isArmed(Item::TestTube)) {
        // The full tube pours whatever the bowl holds already.
        pourDna();
        inventory.ChangeInventoryItem(Item::TestTubeHalf, Item::TestTube);
    } else if (inventory.isArmed(Item::TestTubeHalf)) {
        if (DNAAttached) {
            say(kKeepDna);
            return;
        }
        pourDna();
        inventory.removeItemFromInventory(Item::TestTubeHalf);
    } else if (inventory.isArmed(Item::Injector)) {
        if (!DNARockFried) return;
        inventory.ChangeInventoryItem(Item::InjectorFull, Item::Injector);
        SamplePickedUp = true;
        write("SamplePickedUp", "Yes");
    } else if (SamplePickedUp) {
        return;
    } else if (DNARockFried) {
        lookAt(kGooLines);
    } else {
        say(kBowlLines[DNAAttached][RockMelted]);
    }
}

void DeepLabDesk::pourDna() {
    write("DNAAttached", "Yes");
    DNAAttached = true;
    bowl_purple->setAlpha(1);
    show(*bowl, "base_red");
    sfx().PlaySFX_WaterPour();
}

// ---- the power supply ----------------------------------------------------------------------------------

// A spark through the bowl; with DNA and the reaction's product in it the slime grows (again, on a
// later touch).
void DeepLabDesk::PowerSupplyHandler() {
    const int sequence = startSequence();
    sfx().PlaySFX_SparkFive();
    const bool grows = DNAAttached && RockMelted;
    auto up = tween(spark, SPARK_SECONDS, Transitions::EASE_OUT_IN_BACK);
    up->fadeTo(1);
    up->setOnComplete([this, sequence, grows] {
        auto down = tween(spark, SPARK_SECONDS, Transitions::EASE_OUT_IN_BACK);
        down->fadeTo(0);
        if (!grows) down->setOnComplete([this, sequence] { endSequence(sequence); });
    });
    if (!grows) return;
    write("DNARockFried", "Yes");
    DNARockFried = true;
    sfx().PlaySFX_SlimerOne();
    sfx().PlaySFX_Gurgles();
    sfx().PlaySFX_SlimerTwo();
    auto grow = tween(slime, SLIME_SECONDS, Transitions::EASE_IN);
    grow->fadeTo(1);
    grow->setOnComplete([this, sequence] { SlimeDripTween(sequence); });
}

void DeepLabDesk::SlimeDripTween(int sequence) {
    sfx().PlaySFX_SlimerOne();
    sfx().PlaySFX_Gurgles();
    auto drip = tween(slimeDrip, SLIME_DRIP_SECONDS, Transitions::EASE_IN);
    drip->fadeTo(1);
    drip->setOnComplete([this, sequence] {
        endSequence(sequence);
        sfx().PlaySFX_SuccessLow();
        PlayMonsterBeat();
    });
}

// "MonsterBeat" half a second later, when no track has started.
void DeepLabDesk::PlayMonsterBeat() {
    if (music().currentSong) return;
    gameAfter(MUSIC_DELAY_SECONDS, [](Services& services) { services.MusicObj->LoadMonsterBeat(true, 2); });
}

} // namespace vantrel
