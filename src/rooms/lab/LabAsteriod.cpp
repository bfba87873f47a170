/*
 * Shows the asteroid up close, whole or broken, and plays the break between the two. build() picks
 * the state from the puzzle's record and its own, and on the first visit after the solve it makes
 * both sprites and starts the kBreak timeline. The cues and the per-frame move() share mMotion: a
 * cue sets it, and move() shakes, floats or rests the sprites to match. A motion may only be set
 * once the sprite it works on exists, as move() does not test for null.
 */
#include "rooms/lab/LabAsteriod.h"

#include <string>

#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "platform/Platform.h"
#include "rooms/lab/Hover.h"
#include "screens/inventory/ItemTable.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"labAsteriod_01", "LabAsteriod/labAsteriod_bg.jpg"},
    {"labAsteriod_02", "LabAsteriod/LabAsteriod_Sprite_01.png"},
    {"labAsteriod_03", "LabAsteriod/LabAsteriod_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::LabAsteriod, kFiles};

constexpr Point kAsteroid[] = {{233, 175}, {281, 96},  {402, 101}, {527, 166}, {554, 228},
                               {537, 348}, {438, 419}, {339, 386}, {258, 300}};
constexpr Point kPearl[] = {{360, 213}, {386, 162}, {451, 168}, {478, 222}, {455, 272}, {386, 273}};

// The whole asteroid: where it floats about, and its pictures inside its sprite.
constexpr Point kAsteroidAt{248, 110};
// About kAsteroidAt's y of 110 the whole asteroid floats between 105 and 115.
constexpr double kFloat = 5;
constexpr Placed kRock{"asteriod", 0, 0};
// A piece set by the ring puzzle shows by its key there (the two fixed ones have none).
struct RockPiece {
    Placed picture;
    const char* key;
    std::shared_ptr<Image> LabAsteriod::*image;
};
constexpr RockPiece kRockPieces[] = {
    {{"rock_pos_00", 142, 29}, "Piece00Attached", &LabAsteriod::asteriod_p00},
    {{"rock_pos_01", 85, 29}, nullptr, &LabAsteriod::asteriod_p01},
    {{"rock_pos_02", 81, 71}, "Piece02Attached", &LabAsteriod::asteriod_p02},
    {{"rock_pos_03", 112, 119}, nullptr, &LabAsteriod::asteriod_p03},
    {{"rock_pos_04", 168, 56}, "Piece04Attached", &LabAsteriod::asteriod_p04},
    {{"rock_pos_ball", 140, 90}, "PieceBallAttached", &LabAsteriod::asteriod_pball},
};
constexpr Placed kRockLit{"rock_lit", 82, 30};
constexpr Placed kCracks{"cracks", 0, 0};

// The broken pieces on the stage, each floating about its y by its own multiple of the float.
constexpr HoveringPiece<LabAsteriod> kBrokenPieces[] = {
    {{"debris", 239, 65}, &LabAsteriod::brokenDebris, -1},
    {{"broken_00", 361, 102}, &LabAsteriod::brokenAsteriod_p00, 2},
    {{"broken_01", 250, 78}, &LabAsteriod::brokenAsteriod_p01, -2},
    {{"broken_02", 213, 242}, &LabAsteriod::brokenAsteriod_p02, 5},
    {{"broken_03", 427, 151}, &LabAsteriod::brokenAsteriod_p03, -3},
    {{"broken_04", 390, 80}, &LabAsteriod::brokenAsteriod_p04, 4},
    {{"broken_05", 313, 253}, &LabAsteriod::brokenAsteriod_p05, -2},
    {{"pearl", 343, 145}, &LabAsteriod::brokenPearl, 1},
};

// The glow, stretched over the stage about its middle, and the white screen.
constexpr Placed kGlow{"light_blow", 418, 216};
// Scaling works about this point, so the shrink in CompleteWhiteOut() closes in on the glow's
// middle instead of its corner.
constexpr Point kGlowPivot{209, 108};
constexpr Placed kWhite{"white_block", 0, 0};
constexpr double kStageWidth = 800, kStageHeight = 512;

} // namespace

const LabAsteriod::Tap LabAsteriod::kTaps[] = {
    back(&LabAsteriod::onBack),
    spot("asteriod", kAsteroid, &LabAsteriod::intact, &LabAsteriod::toPuzzle),
    spot("pearl", kPearl, &LabAsteriod::broken, &LabAsteriod::PearlHandler),
};

// The order carries the trick: the shaking stops and the white comes in, the sprites are swapped
// behind it, and only then does it fade. The second between the first two cues gives the white
// time to cover the swap, so these times and WHITE_SECONDS have to be changed together.
const LabAsteriod::Cue LabAsteriod::kBreak[] = {
    {3.2, &LabAsteriod::BreakAsteriord},
    {4.2, &LabAsteriod::DelayCompleteWhite},
    {4.7, &LabAsteriod::FadeOutWhite},
    {5.7, &LabAsteriod::CompleteWhiteOut},
    {7.7, &LabAsteriod::BreakDone},
};

LabAsteriod::LabAsteriod(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void LabAsteriod::build() {
    background();
    PuzzleSolved = recordOf(room::LabAsteriodPuzzle).is("Solved", "Yes");
    const RoomRecord own = record();
    AsteroidBroken = own.is("AsteroidBroken", "Yes");
    PearlPickedUp = own.is("Pearl", "PickedUp");

    // There are three cases. Already broken: only the broken sprite, in view. Solved but not yet
    // broken: both, with the broken one hidden until the timeline swaps them. Not solved: only the
    // whole one.
    if (AsteroidBroken) {
        CreateBrokenAsteriodSprite(false);
        // Needed here because the Float and Shake motions move asteriodSprite, which is not
        // created in this branch.
        mMotion = Motion::BrokenFloat;
    } else {
        CreateAsteriodSprite();
        if (PuzzleSolved) CreateBrokenAsteriodSprite(true);
    }
    light_blow = picture(kGlow, 0);
    light_blow->setPivotX(kGlowPivot.x);
    light_blow->setPivotY(kGlowPivot.y);
    light_blow->setWidth(kStageWidth);
    light_blow->setHeight(kStageHeight);
    whiteOut = picture(kWhite, 0);
    whiteOut->setWidth(kStageWidth);
    whiteOut->setHeight(kStageHeight);

    // The first visit after the solve: the break, saved before anything shows.
    if (!AsteroidBroken && PuzzleSolved) {
        Animating = true;
        // Written before the break plays, so a player who leaves or quits midway finds the
        // asteroid broken next time and the break does not run again.
        write("AsteroidBroken", "Yes");
        sfx().PlaySFX_AstroidBoom();
        // Set only now, since the choice of sprites above and the test around this block both need
        // the value from before the break.
        AsteroidBroken = true;
        mMotion = Motion::Shake;
        runTimeline(kBreak);
    }
}

void LabAsteriod::CreateAsteriodSprite() {
    asteriodSprite = std::make_shared<Sprite>();
    asteriodSprite->setTouchable(false);
    asteriodSprite->setPosition(kAsteroidAt.x, kAsteroidAt.y);
    const RoomRecord puzzle = recordOf(room::LabAsteriodPuzzle);
    const bool lit = puzzle.is("RingsActive", "Yes");
    asteriod = pictureIn(*asteriodSprite, std::string(kRock.texture), kRock.x, kRock.y);
    for (const RockPiece& piece : kRockPieces) {
        // The key is tested for null before it is looked up. While the rings are not active,
        // rock_pos_01 shows without any record and rock_pos_00 only with "Piece00Attached" at
        // "Yes"; once they are, no piece shows and asteriod_lit takes their place.
        const bool shown = !lit && (!piece.key || puzzle.is(piece.key, "Yes"));
        this->*piece.image = pictureIn(*asteriodSprite, std::string(piece.picture.texture), piece.picture.x,
                                       piece.picture.y, shown ? 1 : 0);
    }
    asteriod_lit = pictureIn(*asteriodSprite, std::string(kRockLit.texture), kRockLit.x, kRockLit.y, lit ? 1 : 0);
    // The whole asteroid is built with the puzzle solved only on the visit that breaks it, so the
    // cracks are seen just during the shaking.
    asteriod_cracks =
        pictureIn(*asteriodSprite, std::string(kCracks.texture), kCracks.x, kCracks.y, PuzzleSolved ? 1 : 0);
    addChild(asteriodSprite);
}

void LabAsteriod::CreateBrokenAsteriodSprite(bool hidden) {
    brokenAsteriodSprite = std::make_shared<Sprite>();
    brokenAsteriodSprite->setTouchable(false);
    for (const HoveringPiece<LabAsteriod>& piece : kBrokenPieces)
        this->*piece.image =
            pictureIn(*brokenAsteriodSprite, std::string(piece.picture.texture), piece.picture.x, piece.picture.y);
    // The pearl has its own alpha inside the sprite's, so when DelayCompleteWhite() brings the
    // sprite into view, a pearl already taken stays hidden.
    brokenPearl->setAlpha(PearlPickedUp ? 0 : 1);
    brokenAsteriodSprite->setAlpha(hidden ? 0 : 1);
    addChild(brokenAsteriodSprite);
}

void LabAsteriod::enter() {
    ambient().soundManager->tweenVolumeComplex("RumblePulse", 0, RUMBLE_FADE_SECONDS, std::string("stop"));
    ambient().LoadDrone(true, 999);
    // The callback captures nothing of the room, so it may run after the player has gone back.
    gameAfter(HUM_DELAY_SECONDS, [](Services& services) { services.AmbientObj->LoadSpaceHumPower(true, 999); });
    onEachFrame([this] { move(); });
}

// The float by the platform's clock, or the shaking, which adds up from frame to frame.
void LabAsteriod::move() {
    switch (mMotion) {
    case Motion::Float:
        asteriodSprite->setY(kAsteroidAt.y + kFloat * hoverWave());
        break;
    case Motion::Shake: {
        platform::Random& random = platform::Platform::current().random();
        // The random number is turned into a step either way: 0.5 gives no move, 0.75 gives half
        // of SHAKE to the right, 0.25 half to the left. Steps are added to the current place, so
        // the asteroid can wander off kAsteroidAt; it is not moved back, as the next thing done to
        // it is to hide it.
        asteriodSprite->setX(asteriodSprite->x() + SHAKE * (2 * random.next() - 1));
        asteriodSprite->setY(asteriodSprite->y() + SHAKE * (2 * random.next() - 1));
        break;
    }
    case Motion::BrokenFloat: {
        // Each y is set afresh from the table, so nothing adds up: broken_02, at 242 with a
        // multiple of 5, stays between 237 and 247, and a piece with a negative multiple moves
        // against it.
        const double c = hoverWave();
        for (const HoveringPiece<LabAsteriod>& piece : kBrokenPieces)
            (this->*piece.image)->setY(piece.picture.y + piece.hover * c);
        break;
    }
    // Holds everything in place from BreakAsteriord() until CompleteWhiteOut(), while the white
    // comes and goes.
    case Motion::Still:
        break;
    }
}

void LabAsteriod::onBack() {
    leaveTo(room::Lab);
}

void LabAsteriod::toPuzzle() { walk(room::LabAsteriodPuzzle, Walk::Cross); }

void LabAsteriod::PearlHandler() {
    if (PearlPickedUp) return;
    // The flag follows takeItem()'s answer, so the sound below plays only for a pearl really
    // taken, and a failed take can be tried again.
    PearlPickedUp = takeItem(Item::PearlBlue, *brokenPearl, "Pearl");
    if (PearlPickedUp) sfx().PlaySFX_CrystalWaveTwo();
}

// ---- the break --------------------------------------------------------------------------------------

void LabAsteriod::BreakAsteriord() {
    mMotion = Motion::Still;
    light_blow->setAlpha(1);
    linearTween(whiteOut, WHITE_SECONDS, "alpha", 1);
}

// Behind the white: the broken pieces in place of the whole; touches come back.
void LabAsteriod::DelayCompleteWhite() {
    // The room is free again before the timeline ends, so the cues after this one run while the
    // player can already act.
    Animating = false;
    // The whole asteroid is hidden, not removed, so asteriodSprite stays valid for the rest of the
    // visit.
    asteriodSprite->setAlpha(0);
    brokenAsteriodSprite->setAlpha(1);
}

void LabAsteriod::FadeOutWhite() { linearTween(whiteOut, WHITE_SECONDS, "alpha", 0); }

// The pieces float and the glow shrinks away about its middle.
void LabAsteriod::CompleteWhiteOut() {
    light_blow->setAlpha(1);
    // The end value is set outright, so the white is gone at this cue even if its fade has not
    // quite finished.
    whiteOut->setAlpha(0);
    mMotion = Motion::BrokenFloat;
    auto shrink = tween(light_blow, GLOW_SECONDS, Transitions::EASE_IN);
    shrink->scaleTo(0);
    // The alpha is already 1, so the glow stays at full strength and vanishes by its scale alone.
    shrink->fadeTo(1);
}

void LabAsteriod::BreakDone() {
    sfx().PlaySFX_Ping();
    // A track that is already current is left to play on.
    if (!music().currentSong) music().LoadStarryNight(true, 2);
}

} // namespace vantrel
