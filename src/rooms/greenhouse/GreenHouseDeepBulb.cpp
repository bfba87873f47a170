/*
 * Lets the player open the bulb, take the orb inside and close the bulb again. One set of frames
 * serves two clips, one forward and one reversed, and only one of them is visible at rest. A touch
 * saves the new state, sets Animating and plays the matching clip. Its completion handler clears
 * Animating, except while the orb is still untaken: then a fade and a rise follow, and the end of
 * the rise clears it. From there the orb floats, driven every frame, until it is taken.
 */
#include "rooms/greenhouse/GreenHouseDeepBulb.h"

#include <cmath>
#include <string>

#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "platform/Platform.h"
#include "screens/inventory/ItemTable.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"greenHouseDeepBulb_01", "GreenHouseDeepBulb/greenHouseDeepBulb_bg.jpg"},
    {"greenHouseDeepBulb_02", "GreenHouseDeepBulb/GreenHouseDeepBulb_Sprite.png"},
    {"greenHouseDeepBulb_03", "GreenHouseDeepBulb/GreenHouseDeepBulb_Sprite.xml"},
};
constexpr RoomSpec kSpec{room::GreenHouseDeepBulb, kFiles};

constexpr Point kOrbOpen[] = {{176, 325}, {228, 232}, {202, 168}, {216, 79},  {281, 95},  {312, 28},
                              {353, 25},  {348, 71},  {438, 75},  {493, 13},  {556, 99},  {561, 263},
                              {598, 293}, {501, 398}, {380, 394}, {265, 405}};
constexpr Point kRoots[] = {{0, 0}, {800, 0}, {800, 512}, {0, 512}};
constexpr Point kBulb[] = {{244, 230}, {271, 131}, {350, 81},  {425, 96},  {491, 154},
                           {530, 251}, {498, 339}, {424, 388}, {316, 350}, {271, 284}};
constexpr Point kOrb[] = {{311, 195}, {336, 147}, {392, 136}, {425, 174}, {419, 232}, {382, 252}, {334, 237}};

constexpr LookLines kPetalLines = {"The bulb has spread its thick petals.", "The inside of the petals is moist and slimey.",
                                   "I shouldn't assume this plant isn't carnivorous..."};
constexpr LookLines kStalkLines = {"Large tenticle like stalks support enourmous bulge...",
                                   "The stalks or roots seem to emerge from a giant mass of vegetation.",
                                   "The plant is monsterous is size..."};

constexpr double ORB_X = 290;
constexpr double FPS = 6;
constexpr double AMBIENT_DELAY_SECONDS = 0.5;

} // namespace

// The orb lies inside the bulb, and both inside the area around it: the orb comes first while it
// floats, the bulb next, and the whole stage last.
const GreenHouseDeepBulb::Tap GreenHouseDeepBulb::kTaps[] = {
    back(&GreenHouseDeepBulb::onBack),
    offTree(spot("orb", kOrb, &GreenHouseDeepBulb::orbThere, &GreenHouseDeepBulb::OrbHandler)),
    spot("bulb", kBulb, &GreenHouseDeepBulb::BulbAction),
    spot("orb_open", kOrbOpen, &GreenHouseDeepBulb::petalLines),
    spot("roots", kRoots, &GreenHouseDeepBulb::stalkLines),
};

GreenHouseDeepBulb::GreenHouseDeepBulb(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void GreenHouseDeepBulb::build() {
    background();
    const RoomRecord own = record();
    OrbPickedUp = own.is("Pearl", "PickedUp");
    BulbState = own.is("BulbState", "Open");

    // The opening clip runs from the closed bulb to the open one; the closing clip the other way.
    bulb_mc = clip("bulb_frame_0", FPS, 182, 17, BulbState ? 0 : 1);
    // An open bulb shows this clip from the start, because closing is the next movement it can
    // make.
    bulb_close_mc = clip("bulb_frame_0", FPS, 182, 17, BulbState ? 1 : 0);
    if (bulb_close_mc) bulb_close_mc->setReverse(true);
    for (const auto& bulb : {bulb_mc, bulb_close_mc}) {
        if (!bulb) continue;
        bulb->setLoop(false);
        bulb->stop();
    }
    // An open bulb with its orb: the orb floats at once.
    orb = picture("green_orb", ORB_X, orbThere() ? ORB_HIGH_Y : ORB_LOW_Y, orbThere() ? 1 : 0);
    // For a bulb that is still closed this stays false until OrbMoveComplete sets it.
    mFloating = orbThere();
}

void GreenHouseDeepBulb::enter() {
    onEachFrame([this] { floatOrb(); });
    ambient().LoadDread(true, 999);
    gameAfter(AMBIENT_DELAY_SECONDS, [](Services& services) { services.AmbientObj->LoadSlipperyPlants(true, 999); });
}

void GreenHouseDeepBulb::onBack() {
    leaveTo(room::GreenHouseDeep);
}

// A closed bulb has no petals to describe, so the same area then answers with the stalk lines.
void GreenHouseDeepBulb::petalLines() { lookAt(BulbState ? kPetalLines : kStalkLines); }
void GreenHouseDeepBulb::stalkLines() { lookAt(kStalkLines); }

// The open bulb closes only once its orb has been taken.
void GreenHouseDeepBulb::BulbAction() {
    if (BulbState && !OrbPickedUp) return;
    sfx().PlaySFX_OhmTwo();
    sfx().PlaySFX_SlimerOne();
    BulbState = !BulbState;
    Animating = true;
    // Saved before the clip plays, so the record holds the state the bulb is heading for even if
    // the movement is never finished.
    write("BulbState", BulbState ? "Open" : "Closed");
    // BulbState has already been switched above, so true here means the bulb is opening.
    const std::shared_ptr<MovieClip>& bulb = BulbState ? bulb_mc : bulb_close_mc;
    const EventListener done = BulbState ? EventListener(this, &GreenHouseDeepBulb::OnBulbOpenComplete)
                                         : EventListener(this, &GreenHouseDeepBulb::OnBulbCloseComplete);
    if (!bulb) {
        // Without a clip no COMPLETE event would come, and Animating would stay set. Calling the
        // handler directly finishes the step at once.
        done(nullptr);
        return;
    }
    bulb->addEventListener(Event::COMPLETE, done);
    bulb->play();
}

// With the orb already taken the opening ends here. Otherwise Animating stays set through the fade
// and the rise, until OrbMoveComplete.
void GreenHouseDeepBulb::OnBulbOpenComplete() {
    if (bulb_mc) bulb_mc->removeEventListener(Event::COMPLETE, EventListener(this, &GreenHouseDeepBulb::OnBulbOpenComplete));
    if (OrbPickedUp) {
        Animating = false;
        showOpen();
        return;
    }
    // The first opening: the orb fades in, rises, then floats.
    sfx().PlaySFX_CrystalWaveTwo();
    // The orb starts low and transparent, so the fade runs from 0 to 1 and the rise has its full
    // way to go.
    orb->setY(ORB_LOW_Y);
    orb->setAlpha(0);
    auto fade = tween(orb, ORB_FADE_SECONDS, "easeOut");
    fade->fadeTo(1);
    fade->setOnComplete([this] { MoveOrb(); });
}

// The open bulb shows through the closing clip's first frame.
void GreenHouseDeepBulb::showOpen() {
    // Both clips show the open bulb at this moment, so the swap is not visible, and the closing
    // clip is ready for the next BulbAction.
    if (bulb_close_mc) bulb_close_mc->setAlpha(1);
    if (bulb_mc) {
        // Hidden before it is stopped, so a change of frame by stop cannot be seen.
        bulb_mc->setAlpha(0);
        bulb_mc->stop();
    }
}

void GreenHouseDeepBulb::MoveOrb() {
    sfx().PlaySFX_Note00();
    showOpen();
    auto rise = tween(orb, ORB_RISE_SECONDS, "easeInOut");
    rise->animate("y", ORB_HIGH_Y);
    rise->animate("x", ORB_X);
    rise->setOnComplete([this] {
        sfx().PlaySFX_Note05();
        OrbMoveComplete();
    });
}

void GreenHouseDeepBulb::OrbMoveComplete() {
    Animating = false;
    // Music that is already playing is left alone; "Phantom" starts only in silence.
    if (!music().currentSong) music().LoadPhantom(true, 3);
    // Set only after the rise has ended, because the rise and floatOrb both write the orb's y.
    mFloating = true;
}

// The reverse of showOpen: the closing clip is hidden and the opening clip, stopped earlier,
// stands in for the closed bulb.
void GreenHouseDeepBulb::OnBulbCloseComplete() {
    Animating = false;
    if (bulb_close_mc) {
        bulb_close_mc->removeEventListener(Event::COMPLETE, EventListener(this, &GreenHouseDeepBulb::OnBulbCloseComplete));
        bulb_close_mc->setAlpha(0);
        bulb_close_mc->stop();
    }
    if (bulb_mc) bulb_mc->setAlpha(1);
}

void GreenHouseDeepBulb::floatOrb() {
    // The cosine runs from -1 to 1, so y swings between 113 and 123. One full swing takes 2 pi /
    // 0.002, about 3142 timer units.
    if (mFloating) orb->setY(118 + 5 * std::cos(0.002 * platform::getTimer()));
}

void GreenHouseDeepBulb::OrbHandler() {
    // The inventory full: the orb floats on.
    if (!takeItem(Item::PearlGreen, *orb, "Pearl")) return;
    // Reached only when the orb was really taken. floatOrb then leaves its y alone, and
    // OrbPickedUp allows BulbAction to close the bulb.
    mFloating = false;
    OrbPickedUp = true;
}

} // namespace vantrel
