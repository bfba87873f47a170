/*
 * Runs a river-crossing puzzle with three forms, a carrier and two walled sides. Touching a form
 * marks it as active, moving drags it inside its own side, and letting go may seat it on the
 * carrier, after which the far side is judged and the flags are saved. The toggle sends the
 * carrier over: riders change sides at once, while the frame callback moves the carrier along with
 * the wall clip. OnClose, OnFar and OnTransporter hold each form's state for all of these steps.
 * Animating is set during journeys, break-ups and the solved ending.
 */
#include "rooms/greenhouse/GreenHouseMicroscope.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchPhase.h"
#include "platform/Log.h"
#include "rooms/kit/Outline.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"greenHouseMicroscope_01", "GreenHouseMicroscope/greenHouseMicroscope_bg.jpg"},
    {"greenHouseMicroscope_02", "GreenHouseMicroscope/GreenHouseMicroscope_Sprite_01.png"},
    {"greenHouseMicroscope_03", "GreenHouseMicroscope/GreenHouseMicroscope_Sprite_01.xml"},
    {"greenHouseMicroscope_04", "GreenHouseMicroscope/GreenHouseMicroscope_Sprite_02.png"},
    {"greenHouseMicroscope_05", "GreenHouseMicroscope/GreenHouseMicroscope_Sprite_02.xml"},
};
constexpr RoomSpec kSpec{room::GreenHouseMicroscope, kFiles};

// The carrier's outline in its own sprite; the forms' in theirs.
constexpr Point kTransport[] = {{0, 80},    {9, 40},    {40, 10},  {80, 0},   {120, 10}, {151, 40},
                                {162, 80},  {151, 120}, {120, 151}, {80, 162}, {40, 151}, {9, 120}};
constexpr Point kWolf[] = {{0, 60},    {9, 27},   {34, 0},   {81, 0},   {119, 15},
                           {131, 49}, {129, 90}, {96, 118}, {48, 118}, {16, 101}};
constexpr Point kGoat[] = {{0, 37},  {3, 18},  {17, 4},  {38, 0},  {72, 21}, {76, 34},
                           {69, 57}, {57, 69}, {39, 74}, {18, 69}, {3, 54}};
constexpr Point kCabbage[] = {{0, 20}, {20, 0}, {50, 0}, {68, 17}, {68, 47}, {50, 66}, {18, 66}, {0, 44}};
// Stage points.
constexpr Point kWalls[] = {{35, 232},  {58, 142},  {89, 77},  {150, 160}, {283, 203},
                            {278, 288}, {143, 335}, {77, 408}, {70, 426},  {32, 315}};
constexpr Point kWallsFar[] = {{541, 193}, {616, 159}, {677, 105}, {724, 106}, {768, 241},
                               {745, 389}, {678, 412}, {629, 342}, {535, 289}};
constexpr Point kToggle[] = {{329, 437}, {338, 401}, {368, 370}, {402, 362}, {443, 376}, {468, 409},
                             {463, 460}, {431, 494}, {388, 499}, {347, 472}, {334, 451}};
constexpr Point kTopCabbage[] = {{220, 7}, {296, 7}, {296, 81}, {221, 81}};
constexpr Point kTopGoat[] = {{314, 7}, {396, 7}, {396, 81}, {314, 81}};
constexpr Point kTopWolf[] = {{412, 7}, {489, 7}, {489, 81}, {412, 81}};
constexpr Point kTopButton[] = {{501, 7}, {585, 7}, {585, 81}, {501, 81}};

// Each form's picture in its sprite, by `FORM_PLACES`' order.
struct FormSpec {
    // The pivot is in the sprite's own coordinates and is the point that place() puts on a target
    // and that the form turns about. The wolf's outline spans 131 by 118, so its pivot {66, 60}
    // lies near the middle and the finger holds it there.
    Point pivot;
    Point pictureAt;
    std::span<const Point> outline;
    // Degrees a displayed frame.
    double turn;
};
constexpr FormSpec kForms[GreenHouseMicroscope::FORMS] = {
    {{66, 60}, {0, 0}, kWolf, -0.125},
    {{38, 37}, {0, 0}, kGoat, 0.125},
    {{24, 23}, {10, 6}, kCabbage, -0.125},
};
// The carrier's place at each frame of its journey (frame 0 leaves it where it is).
constexpr Point kGoingRight[GreenHouseMicroscope::JOURNEY_FRAMES + 1] = {
    {0, 0},     {163, 161}, {189, 163}, {228, 162}, {277, 161}, {317, 163}, {348, 163},
    {362, 162}, {404, 163}, {443, 162}, {470, 162}, {492, 162}, GreenHouseMicroscope::CARRIER_FAR};
// The same path run backwards: between the ends, frame f here equals frame 12 - f of the way
// right. Frame 4 is {404, 163}, which is frame 8 there. A point changed in one table needs the
// same change in the other.
constexpr Point kGoingLeft[GreenHouseMicroscope::JOURNEY_FRAMES + 1] = {
    {0, 0},     {492, 162}, {470, 162}, {443, 162}, {404, 163}, {362, 162}, {348, 163},
    {317, 163}, {277, 161}, {228, 162}, {189, 163}, {163, 161}, GreenHouseMicroscope::CARRIER_NEAR};

// Degrees for each displayed frame, like the forms' turns, so the speed follows the frame rate. A
// quarter degree makes a full turn in 1440 frames, an eighth in 2880.
constexpr double CELL_TURN = -0.25;
constexpr double NUCLEUS_TURN = 0.125;
// Rotations are set in radians; this factor converts the degree steps above.
constexpr double DEGREES = std::numbers::pi / 180;
constexpr const char* HUM = "TuneForkHumOne";

// Builds a form's record key from its name and a flag. The same name also picks its picture and
// its hotspot, so changing it would also lose the flags already recorded under the old key.
std::string key(GreenHouseMicroscope::Form form, std::string_view flag) {
    return std::string(GreenHouseMicroscope::FORM_PLACES[form].name) + std::string(flag);
}

void place(DisplayObject& object, Point at) {
    object.setX(at.x);
    object.setY(at.y);
}

} // namespace

const GreenHouseMicroscope::Tap GreenHouseMicroscope::kTaps[] = {
    back(&GreenHouseMicroscope::onBack),
    spot("toggle", kToggle, &GreenHouseMicroscope::ToggleHandler),
    // The forms' hotspots lie in their sprites (made with the view).
    spot("cabbage", kCabbage, &GreenHouseMicroscope::grab<Cabbage>),
    spot("goat", kGoat, &GreenHouseMicroscope::grab<Goat>),
    spot("wolf", kWolf, &GreenHouseMicroscope::grab<Wolf>),
    spot("top_wolf", kTopWolf, &GreenHouseMicroscope::CapHandler<Wolf>),
    spot("top_goat", kTopGoat, &GreenHouseMicroscope::CapHandler<Goat>),
    spot("top_cabbage", kTopCabbage, &GreenHouseMicroscope::CapHandler<Cabbage>),
    spot("top_button", kTopButton, &GreenHouseMicroscope::TopButtonHandler),
};

// Taps answer as the finger goes down, not as it lifts. The drag needs this: grab has to set the
// active form before the moves of the same touch arrive.
GreenHouseMicroscope::GreenHouseMicroscope(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services, TouchPhase::BEGAN) {}

// Counts riders on either side, so a form waiting aboard at the near side is included.
int GreenHouseMicroscope::riders() const {
    return static_cast<int>(std::count(OnTransporter.begin(), OnTransporter.end(), true));
}

void GreenHouseMicroscope::build() {
    // What is attached at the table decides what can be used here: the blue tube gives the
    // cabbage, the red tube the goat, and the syringe lets a full crossing count as solved.
    const RoomRecord table = recordOf(room::GreenHouseTable);
    SyringeAttached = table.is("Syringe", "Attached");
    CabbageAttached = table.is("BlueTube", "Attached");
    GoatAttached = table.is("RedTube", "Attached");

    const RoomRecord own = record();
    // Set for "Almost" alone; a record of "Yes" or "No" leaves the button dark.
    SolvedAlmost = own.is("Solved", "Almost");
    ToggleState = own.isTrue("ToggleState");
    for (Form form : {Wolf, Goat, Cabbage}) {
        OnClose[form] = own.isTrue(key(form, "OnClose"));
        OnFar[form] = own.isTrue(key(form, "OnFar"));
        OnTransporter[form] = own.isTrue(key(form, "OnTransporter"));
    }

    background();
    // The walls at rest: the near-side look until the first journey, whichever side the carrier is.
    walls_mc = clip("walls_", 16, 0, 0, 1);
    walls_reverse_mc = clip("walls_", 16, 0, 0, 0);
    for (const auto& walls : {walls_mc, walls_reverse_mc}) {
        if (!walls) continue;
        // A journey is over when the clip reaches its last needed frame. A looping clip could
        // start again and carry the count back below it.
        walls->setLoop(false);
        walls->setWidth(Services::STAGE_WIDTH);
        walls->setHeight(Services::STAGE_HEIGHT);
    }
    // journeyStep reads this clip's frame as counting up, just as it does for the forward clip,
    // and takes the leftward places from their own table.
    if (walls_reverse_mc) walls_reverse_mc->setReverse(true);
    for (const auto& walls : {walls_mc, walls_reverse_mc})
        if (walls) walls->stop();

    tcSprite = std::make_shared<Sprite>();
    tcSprite->setTouchable(false);
    place(*tcSprite, ToggleState ? CARRIER_FAR : CARRIER_NEAR);
    transport_cell = pictureIn(*tcSprite, "cell", CARRIER_CENTRE.x, CARRIER_CENTRE.y);
    transport_cell->setPivotX(81);
    transport_cell->setPivotY(81);
    // The outline is tied to the carrier's sprite, so the drop test in release follows the carrier
    // to whichever side it stands on. No tap uses this name; it is only asked for through hit.
    hotspots().add("transport", kTransport, tcSprite.get());
    addChild(tcSprite);

    for (Form form : {Wolf, Goat, Cabbage}) {
        const FormSpec& spec = kForms[form];
        const FormPlaces& places = FORM_PLACES[form];
        auto sprite = std::make_shared<Sprite>();
        sprite->setTouchable(false);
        sprite->setPivotX(spec.pivot.x);
        sprite->setPivotY(spec.pivot.y);
        formPicture[form] = pictureIn(*sprite, std::string(places.name), spec.pictureAt.x, spec.pictureAt.y);
        hotspots().add(places.name, spec.outline, sprite.get());
        formSprite[form] = sprite;
        // Forms aboard sit at the carrier's centre; the others at their side's place (absent ones
        // hidden at the near place).
        sprite->setAlpha(present(form) ? 1 : 0);
        // A rider is a child of the carrier, so its place is in the carrier's coordinates and it
        // travels along without being moved itself. Index 1 puts it just above the cell, which is
        // child 0.
        if (OnTransporter[form]) {
            place(*sprite, CARRIER_CENTRE);
            tcSprite->addChildAt(sprite, 1);
        } else {
            // The record keeps flags and no positions, so a form dragged elsewhere on its side is
            // back at that side's fixed place when the view is rebuilt.
            place(*sprite, OnFar[form] ? places.farPlace : places.nearPlace);
            addChild(sprite);
        }
    }

    // Made after the forms, and its child index is the mark for later insertions: forms coming off
    // the carrier and the solved frame go in just below it, so they stay under the nucleus and the
    // caps.
    nucelus = picture("nucelus", 398, 426);
    nucelus->setPivotX(78);
    nucelus->setPivotY(78);
    hood = picture("mic_hood", 0, 0);
    top_cap = picture("top_cap", 174, 0);
    top_cap_wolf = picture("top_cap_wolf", 412, 8);
    top_cap_cabbage = picture("top_cap_cabbage", 219, 8, CabbageAttached ? 1 : 0);
    top_cap_goat = picture("top_cap_goat", 315, 8, GoatAttached ? 1 : 0);
    top_button_mc = clip("upload_button_0", 2, 494, 0, SolvedAlmost ? 1 : 0);
    if (top_button_mc) {
        top_button_mc->setLoop(true);
        if (SolvedAlmost) top_button_mc->play();
        else top_button_mc->stop();
    }
    // Neither wall area has a tap. They exist for onOtherPhase, which asks whether a moving finger
    // is inside one of them.
    hotspots().add("walls", kWalls, this);
    hotspots().add("walls_far", kWallsFar, this);
    // A view built solved (left in the 2 s before the walk back) shows the three across framed.
    if (own.is("Solved", "Yes") && OnFar[Wolf] && OnFar[Goat] && OnFar[Cabbage]) frameSolved();
}

void GreenHouseMicroscope::enter() {
    // One callback serves both the constant turning and the carrier's journey, so without it a
    // journey would never end and Animating would stay set.
    onEachFrame([this] { onFrame(); });
    ambient().LoadDrone(true, 999);
    ambient().soundManager->tweenVolumeComplex("HorrorBreath", 0, 0.5, std::string("stop"));
    ambient().soundManager->tweenVolumeComplex("SlipperyPlants", 0, 0.5, std::string("stop"));
}

void GreenHouseMicroscope::onBack() {
    leaveTo(room::GreenHouseTable, Walk::Black);
}

// ---- touches ---------------------------------------------------------------------------------------

void GreenHouseMicroscope::ToggleHandler() {
    sfx().PlaySFX_SlimerOne();
    ToggleMotion();
}

template <GreenHouseMicroscope::Form F>
void GreenHouseMicroscope::grab() {
    // The first form touched stays the active one until release, so a second finger can't take
    // another meanwhile. Nothing moves yet; that waits for the first move inside the walls.
    if (present(F) && !ActiveAnimal) ActiveAnimal = F;
}

template <GreenHouseMicroscope::Form F>
void GreenHouseMicroscope::CapHandler() {
    if (present(F)) return;
    // The wolf has no condition, as it depends on neither tube.
    if ((F == Goat && !GoatAttached) || (F == Cabbage && !CabbageAttached)) return;
    sfx().PlaySFX_ThumpThree();
    OnClose[F] = true;
    // A form that broke up still has its broken picture, its last position and alpha 0. All three
    // are reset so that the fresh one appears whole at the near place.
    show(*formPicture[F], std::string(FORM_PLACES[F].name));
    place(*formSprite[F], FORM_PLACES[F].nearPlace);
    formSprite[F]->setAlpha(1);
}

void GreenHouseMicroscope::TopButtonHandler() {
    if (!SolvedAlmost) say("The symbol might indicated replication....");
    else if (SyringeAttached) Solve();
    else say("The symbol is now flashing... I think it means it's trying to process something.");
}

void GreenHouseMicroscope::onOtherPhase(const Touch& touch) {
    if (touch.phase() == TouchPhase::MOVED) {
        if (!ActiveAnimal) return;
        // Between the two walls, or over the wrong one, the form simply stays where it last was.
        // With a near-side form, a finger at {650, 250} is inside the far wall, so the move is
        // dropped; only the carrier can take the form across.
        const bool far = OnFar[*ActiveAnimal];
        // A form follows the finger only inside its own side's wall.
        if (hotspots().hit("walls", touch.globalX(), touch.globalY())) {
            if (far) return;
        } else if (hotspots().hit("walls_far", touch.globalX(), touch.globalY())) {
            if (!far) return;
        } else {
            return;
        }
        MoveAnimal(touch);
    } else if (touch.phase() == TouchPhase::ENDED) {
        release();
    }
}

void GreenHouseMicroscope::MoveAnimal(const Touch& touch) {
    const Form form = *ActiveAnimal;
    // Starts the hum on the first real move and not on the grab. Moves arrive in a stream, so the
    // check keeps it from restarting each time, and mHumOwned lets the loop be registered just
    // once.
    if (!sfx().soundManager->soundIsPlaying(HUM)) {
        sfx().PlaySFX_TuneForkHumOne(999);
        if (!mHumOwned) ownLoop(HUM);
        mHumOwned = true;
    }
    if (OnTransporter[form]) {
        // Off the carrier, back among the forms of its side (its side flag stays).
        OnTransporter[form] = false;
        // Going back to the view changes the coordinates the sprite is placed in, from the
        // carrier's to the stage's. It has to happen before the placing below, which uses the
        // finger's stage position.
        addChildAt(formSprite[form], getChildIndex(nucelus.get()));
    }
    place(*formSprite[form], {touch.globalX(), touch.globalY()});
}

// Every release the view takes judges the far side while the carrier is empty, and saves the forms.
void GreenHouseMicroscope::release() {
    if (ActiveAnimal) {
        const Form form = *ActiveAnimal;
        sfx().soundManager->stopSound(HUM);
        // The sprite's place read as a stage point: a form still aboard (at the carrier's centre)
        // never lies on the carrier. The riders are counted now, so a form taken off a full carrier
        // may go back.
        const DisplayObject& sprite = *formSprite[form];
        if (hotspots().hit("transport", sprite.x(), sprite.y())) {
            // With no seat free the form stays where it was dropped, over the carrier but not
            // aboard, and keeps its side.
            if (riders() < CARRIER_SEATS) AddAminalToTransporter(form);
        } else {
            sfx().PlaySFX_ThumpTwo();
        }
    }
    ActiveAnimal.reset();
    // With nobody across there is nothing to judge and the recorded result stays as it is.
    // Otherwise a single rider, even one on the near side, is enough to withdraw the result
    // instead of judging.
    if (OnFar[Wolf] || OnFar[Goat] || OnFar[Cabbage]) {
        if (riders() == 0) Solve();
        else CancelSolve();
    }
    // Comes after the judging, so forms that have just begun to break up are saved as gone even
    // though their fade is still running.
    SaveBooleans();
}

void GreenHouseMicroscope::AddAminalToTransporter(Form form) {
    sfx().PlaySFX_SlimeMove();
    OnTransporter[form] = true;
    place(*formSprite[form], CARRIER_CENTRE);
    // Once it is the carrier's child, the centre set above is read in the carrier's coordinates.
    // Both happen in one call, so no frame shows it at a wrong place.
    tcSprite->addChild(formSprite[form]);
}

// ---- the carrier -----------------------------------------------------------------------------------

// Its riders change sides as it sets off; it may travel empty.
void GreenHouseMicroscope::ToggleMotion() {
    Animating = true;
    ToggleState = !ToggleState;
    // Only riders change. With the goat aboard at the near side, ToggleState turns true, the goat
    // gets OnFar true and OnClose false, and a wolf left behind keeps its flags.
    for (Form form : {Wolf, Goat, Cabbage}) {
        if (!OnTransporter[form]) continue;
        OnFar[form] = ToggleState;
        OnClose[form] = !ToggleState;
    }
    if (walls_mc) walls_mc->setAlpha(ToggleState ? 1 : 0);
    if (walls_reverse_mc) walls_reverse_mc->setAlpha(ToggleState ? 0 : 1);
    mJourney = ToggleState ? Journey::Right : Journey::Left;
    if (const auto& walls = ToggleState ? walls_mc : walls_reverse_mc) walls->play();
    // Saved at the start of the journey, not on arrival: a view rebuilt halfway finds the carrier
    // and its riders already on the new side, in agreement with each other.
    SaveBooleans();
}

void GreenHouseMicroscope::onFrame() {
    // Turns the cell picture and not the carrier's sprite, so riders keep their own spin and
    // aren't swung round with it.
    transport_cell->setRotation(transport_cell->rotation() + CELL_TURN * DEGREES);
    for (Form form : {Wolf, Goat, Cabbage})
        formSprite[form]->setRotation(formSprite[form]->rotation() + kForms[form].turn * DEGREES);
    nucelus->setRotation(nucelus->rotation() + NUCLEUS_TURN * DEGREES);
    if (mJourney != Journey::None) journeyStep();
}

// The carrier follows the playing wall clip's frame; at frame 12 (or the clip's last, for a shorter
// one) it has arrived.
void GreenHouseMicroscope::journeyStep() {
    const bool right = mJourney == Journey::Right;
    const std::shared_ptr<MovieClip>& walls = right ? walls_mc : walls_reverse_mc;
    // The last frame that counts, cut down for a short clip. With 10 frames it is 9, so the
    // carrier arrives at frame 9 and the length is logged. With no clip both values are 0 and the
    // journey ends on the first step, so touches aren't held for good.
    const int last = walls ? std::min(JOURNEY_FRAMES, walls->numFrames() - 1) : 0;
    const int frame = walls ? std::min(walls->currentFrame(), JOURNEY_FRAMES) : 0;
    if (walls && last < JOURNEY_FRAMES && frame >= last)
        platform::log("[Room] GreenHouseMicroscope: the walls have " + std::to_string(walls->numFrames()) + " frames");
    if (frame >= last) {
        endJourney();
        return;
    }
    if (frame > 0) place(*tcSprite, (right ? kGoingRight : kGoingLeft)[frame]);
}

void GreenHouseMicroscope::endJourney() {
    const bool right = mJourney == Journey::Right;
    mJourney = Journey::None;
    Animating = false;
    for (const auto& walls : {walls_mc, walls_reverse_mc})
        if (walls) walls->stop();
    // Leaves showing the clip that will play next: after a trip right the reversed one, after a
    // trip left the forward one.
    if (walls_mc) walls_mc->setAlpha(right ? 0 : 1);
    if (walls_reverse_mc) walls_reverse_mc->setAlpha(right ? 1 : 0);
    // The end position is set outright, so the carrier lands exactly even when a short clip
    // skipped the last places.
    place(*tcSprite, right ? CARRIER_FAR : CARRIER_NEAR);
}

// ---- judging the far side --------------------------------------------------------------------------

void GreenHouseMicroscope::Solve() {
    const bool wolf = OnFar[Wolf], goat = OnFar[Goat], cabbage = OnFar[Cabbage];
    // release calls this only with the carrier empty, but the top button calls it at any time, so
    // riders on the far side are checked here as well.
    const bool anyAboard = (wolf && OnTransporter[Wolf]) || (goat && OnTransporter[Goat]) ||
                           (cabbage && OnTransporter[Cabbage]);
    const FarSide side = farSide(wolf, goat, cabbage);
    if (side == FarSide::Empty) return;
    if (side == FarSide::Keep) {
        // They keep each other company.
        SolvedAlmost = false;
        if (top_button_mc) {
            top_button_mc->setAlpha(0);
            top_button_mc->stop();
        }
        return;
    }
    if (anyAboard) {
        CancelSolve();
        return;
    }
    if (side == FarSide::Across) {
        if (SyringeAttached) success();
        else almost();
        return;
    }
    // Held from here through the whole chain of tweens, whose last link is done.
    Animating = true;
    if (side == FarSide::Alone) {
        const Form alone = wolf ? Wolf : goat ? Goat : Cabbage;
        // Cleared before the fade starts, so the save that follows in release already has the form
        // gone.
        OnFar[alone] = OnClose[alone] = false;
        if (alone == Wolf) BreakUpWolf();
        else breakUp(alone, false, &GreenHouseMicroscope::done);
    } else if (side == FarSide::WolfEatsGoat) {
        // Runs as a chain: the wolf glides onto the goat, FadeOutGoat breaks the goat, its end
        // calls BreakUpWolf, and that ends in done. The cabbage chain works the same way through
        // BreakUpGoat.
        eat(Wolf, Goat, &GreenHouseMicroscope::FadeOutGoat);
    } else {
        eat(Goat, Cabbage, &GreenHouseMicroscope::FadeOutCabbage);
    }
    CancelSolve();
}

void GreenHouseMicroscope::CancelSolve() {
    SolvedAlmost = false;
    if (top_button_mc) {
        top_button_mc->setAlpha(0);
        top_button_mc->stop();
    }
    write("Solved", "No");
}

void GreenHouseMicroscope::SaveBooleans() {
    // Collects ten entries, three for each form and the carrier's side, and hands them over in one
    // write. The keys must match those that build reads back.
    std::vector<std::pair<std::string, SaveValue>> flags;
    for (Form form : {Wolf, Goat, Cabbage}) {
        flags.emplace_back(key(form, "OnClose"), OnClose[form]);
        flags.emplace_back(key(form, "OnTransporter"), OnTransporter[form]);
        flags.emplace_back(key(form, "OnFar"), OnFar[form]);
    }
    flags.emplace_back("ToggleState", ToggleState);
    write(flags);
}

void GreenHouseMicroscope::success() {
    Animating = true;
    sfx().PlaySFX_CosmicProcess();
    write("Solved", "Yes");
    frameSolved();
    sfx().PlaySFX_SuccessLow();
    // Touches stay held while the frame is shown and are let go only after the walk has been
    // started.
    later(RETURN_SECONDS, [this] {
        walk(room::GreenHouseTable, Walk::Cross);
        Animating = false;
    });
}

// The three forms framed where they stand, as the building frames a solved puzzle: round the round
// cells they are, the circle inside each picture, as it goes on turning about the form's pivot.
void GreenHouseMicroscope::frameSolved() {
    // The frame is made once: a view built solved already has it, and a later success must not add
    // another.
    if (solvedFrame) return;
    const auto swept = [this](Form form) {
        const Sprite& sprite = *formSprite[form];
        const Rectangle own = formPicture[form]->getBounds(&sprite);
        // The distance from the pivot to the picture's centre plus half the shorter side, which
        // covers the round cell at any angle. A picture of 100 by 90 with its centre 3 across and
        // 4 down from the pivot gives 5 + 45 = 50, a square of 100 around the pivot. Measuring in
        // the sprite's own space keeps the present rotation out of it.
        const double reach = std::hypot(own.x + own.width / 2 - sprite.pivotX(), own.y + own.height / 2 - sprite.pivotY()) +
                             std::min(own.width, own.height) / 2;
        return Rectangle(sprite.x() - reach, sprite.y() - reach, 2 * reach, 2 * reach);
    };
    Rectangle around = swept(Wolf);
    for (Form form : {Goat, Cabbage}) around = around.unionWith(swept(form));
    solvedFrame = solvedOutline(around);
    // Over the forms, under the nucleus and the caps (and so under the back button).
    addChildAt(solvedFrame, getChildIndex(nucelus.get()));
}

// All three across without the syringe: the symbol blinks until a visit with it.
void GreenHouseMicroscope::almost() {
    // This flag changes what the top button does, and the recorded "Almost" brings it back on a
    // later visit, when build also looks again for the syringe.
    SolvedAlmost = true;
    write("Solved", "Almost");
    if (top_button_mc) {
        top_button_mc->setAlpha(1);
        top_button_mc->play();
    }
}

// ---- break-ups -------------------------------------------------------------------------------------

void GreenHouseMicroscope::breakUp(Form form, bool withSound, void (GreenHouseMicroscope::*then)()) {
    if (withSound) sfx().PlaySFX_ThumpThree();
    // The broken picture stays on the form after the fade; CapHandler puts the whole one back.
    show(*formPicture[form], std::string(FORM_PLACES[form].name) + "_broken");
    auto fade = tween(formSprite[form], BREAK_UP_SECONDS);
    fade->fadeTo(0);
    fade->setOnComplete([this, then] { (this->*then)(); });
}

// The eater glides onto the eaten form; then the eaten one breaks up, then the eater. Both are gone
// from the moment it starts.
void GreenHouseMicroscope::eat(Form eater, Form eaten, void (GreenHouseMicroscope::*then)()) {
    OnFar[eater] = OnFar[eaten] = OnClose[eater] = OnClose[eaten] = false;
    auto glide = tween(formSprite[eater], BREAK_UP_SECONDS, "easeInOut");
    // The target is read as the glide begins, so the eaten form has to stay where it is until the
    // eater arrives.
    glide->animate("y", formSprite[eaten]->y());
    glide->animate("x", formSprite[eaten]->x());
    glide->setOnComplete([this, then] { (this->*then)(); });
}

// These wrappers take no arguments so that they can be passed as the next step of a chain, which
// is a plain member pointer.
void GreenHouseMicroscope::BreakUpWolf() { breakUp(Wolf, true, &GreenHouseMicroscope::done); }
void GreenHouseMicroscope::BreakUpGoat() { breakUp(Goat, true, &GreenHouseMicroscope::done); }
void GreenHouseMicroscope::FadeOutGoat() { breakUp(Goat, true, &GreenHouseMicroscope::BreakUpWolf); }
void GreenHouseMicroscope::FadeOutCabbage() { breakUp(Cabbage, true, &GreenHouseMicroscope::BreakUpGoat); }

} // namespace vantrel
