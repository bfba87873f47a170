#include "rooms/containment/Containment.h"

#include <algorithm>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"containment_01", "Containment/containment_bg.jpg"},
    {"containment_02", "Containment/Containment_Sprite_01.png"},
    {"containment_03", "Containment/Containment_Sprite_01.xml"},
    {"containment_04", "Containment/Containment_Sprite_02.png"},
    {"containment_05", "Containment/Containment_Sprite_02.xml"},
};
constexpr RoomSpec kSpec{room::Containment, kFiles};

constexpr Point kElevator[] = {{653, 254}, {729, 234}, {745, 383}, {685, 414}, {656, 409}};
constexpr Point kHatch[] = {{323, 347}, {326, 265}, {362, 229}, {429, 237}, {450, 285}, {456, 357}};
constexpr Point kControl[] = {{0, 136}, {153, 152}, {143, 291}, {195, 346}, {193, 426}, {149, 432}, {39, 312}, {0, 312}};
constexpr Point kStatic[] = {{328, 0}, {438, 0}, {446, 67}, {421, 179}, {351, 175}, {314, 60}};
constexpr Point kFloor[] = {{139, 434}, {244, 399}, {578, 407}, {585, 502}, {166, 502}};
constexpr Point kTop[] = {{183, 0}, {599, 0}, {608, 163}, {176, 176}};
constexpr Point kDome[] = {{170, 272}, {286, 158}, {488, 176}, {606, 258}, {564, 334}, {220, 334}};

constexpr LookLines kStaticLines = {"Powerful busts of electricty discharge in the cold air.",
                                    "The huge quantity of power running the through structure is palpable.",
                                    "Purple blue sparks are released intermittently."};
constexpr LookLines kDomeLines = {"All manner of pipe, conduit and cable weave over the structures surface..",
                                  "The metal dome is spherical and vibrates a deep hum.",
                                  "All manner of pipe, conduit and cable weave over the structures surface.."};
constexpr LookLines kTopLines = {"The structure is built directly into the granite bedrock.",
                                 "Parts of this cave appear to be a natural formations",
                                 "Steel beems and struts support enormous structure."};

// The sparks: "sparks_05" (no sparks) for half a second, then these frames, 14.7 s a loop with four
// bursts; the first frame of each burst sounds.
constexpr ClipFrame kSparks[] = {
    {"sparks_05", 2.0}, {"sparks_00", 0.1}, {"sparks_05", 0.1}, {"sparks_01", 0.1}, {"sparks_05", 1.5},
    {"sparks_02", 0.1}, {"sparks_05", 0.1}, {"sparks_03", 0.1}, {"sparks_05", 1.0}, {"sparks_04", 0.1},
    {"sparks_05", 0.1}, {"sparks_02", 0.1}, {"sparks_05", 3.5}, {"sparks_00", 0.1}, {"sparks_05", 0.1},
    {"sparks_01", 0.1}, {"sparks_05", 5.0},
};
constexpr int kBurstFrames[] = {2, 6, 10, 14};

// The ambient loops of other places that the cave fades out on arrival.
constexpr const char* kFadedLoops[] = {"QuantumBalls", "QuantumDrone", "ShipGroansOne",
                                       "BasementBongs", "DuctVibe",    "SpaceHumPower"};

// The pictures of each view: the closed hatch, the open one, the lock light (still or the orange
// clip) and the panel's status screen.
struct CaveView {
    std::string_view hatch;
    double hatchAlpha;
    double openAlpha;
    std::string_view lock;
    double lockAlpha;
    double orangeLockAlpha;
    std::string_view screen;
    double screenAlpha;
};
// By Containment::View. The turn starts as the secure view; the awaiting view is how it ends.
constexpr CaveView kViews[] = {
    {"hatch_hatch_green", 1, 0, "hatch_lock_green", 1, 0, "control_screen_awating", 0},
    {"hatch_hatch_green", 1, 0, "hatch_lock_green", 1, 0, "control_screen_awating", 0},
    {"hatch_hatch_orange", 1, 0, "hatch_lock_green", 0, 1, "control_screen_awating", 1},
    {"hatch_hatch_red", 1, 0, "hatch_lock_red", 1, 0, "control_screen_unlocked", 1},
    {"hatch_hatch_red", 0, 1, "hatch_lock_red", 0, 0, "control_screen_open", 1},
};

// The records' flags tested in order: the first that holds names the view. The hand and the open
// hatch count only once the panel is solved, and the open hatch only with the hand on it.
Containment::View viewOf(bool solved, bool orange, bool hand, bool open) {
    if (!solved) return Containment::View::Secure;
    if (!hand) return orange ? Containment::View::Awaiting : Containment::View::Turning;
    return open ? Containment::View::Open : Containment::View::Unlocked;
}

bool isBurst(int frame) { return std::find(std::begin(kBurstFrames), std::end(kBurstFrames), frame) != std::end(kBurstFrames); }

} // namespace

const Containment::Tap Containment::kTaps[] = {
    spot("elevator", kElevator, &Containment::toLift),
    spot("hatch", kHatch, &Containment::toHatch),
    spot("control", kControl, &Containment::toControl),
    look("static", kStatic, kStaticLines),
    look("dome", kDome, kDomeLines),
    look("top", kTop, kTopLines),
    says("floor", kFloor, "The floor is made coarse stone."),
};

Containment::Containment(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void Containment::build() {
    background();
    HatchOrange = record().is("HatchOrange", "Yes");
    HatchOverride = recordOf(room::ContainmentControl).is("Solved", "Yes");
    const RoomRecord hatchRecord = recordOf(room::ContainmentHatch);
    HandAttached = hatchRecord.is("Hand", "Attached");
    HatchOpen = hatchRecord.is("Hatch", "Open");
    view = viewOf(HatchOverride, HatchOrange, HandAttached, HatchOpen);

    const CaveView& v = kViews[size_t(view)];
    sparks_mc = clip("sparks_05", 2, 307, 0);
    if (sparks_mc) insertFrames(*sparks_mc, 1, kSparks);
    control_screen = picture(std::string(v.screen), 61, 230, v.screenAlpha);
    control_blip_mc = clip("control_blip_0", 1, 57, 199);
    hatch_open = picture("hatch_hatch_open", 285, 148, v.openAlpha);
    hatch = picture(std::string(v.hatch), 293, 196, v.hatchAlpha);
    hatch_screen = picture(std::string(v.lock), 380, 276, v.lockAlpha);
    hatch_screen_mc = clip("hatch_lock_orange_0", 1, 380, 276, v.orangeLockAlpha);

    // The turn is recorded before it is shown, so it happens once in a game even when the player
    // leaves during it.
    if (view == View::Turning) {
        HatchOrange = true;
        Animating = true;
        later(TURN_SECONDS, [this] { OrangeHatch(); });
        write("HatchOrange", "Yes");
    }
}

void Containment::enter() {
    // The cave's music, once in a game, on the first arrival that finds no track current.
    firstVisitMusic([](Music& music) { music.LoadEzekiel(true, 3); });
    onEachFrame([this] { SparksEnterFrameHandler(); });
    for (const char* loop : kFadedLoops) ambient().soundManager->tweenVolumeComplex(loop, 0, 0.5, "stop");
    ambient().LoadDarkness(true, 999);
    gameAfter(MUSIC_DELAY_SECONDS, [](Services& services) { services.AmbientObj->LoadBuildingHum(true, 999); });
}

void Containment::showView() {
    const CaveView& v = kViews[size_t(view)];
    show(*hatch, std::string(v.hatch));
    hatch->setAlpha(v.hatchAlpha);
    hatch_open->setAlpha(v.openAlpha);
    show(*hatch_screen, std::string(v.lock));
    hatch_screen->setAlpha(v.lockAlpha);
    if (hatch_screen_mc) hatch_screen_mc->setAlpha(v.orangeLockAlpha);
    show(*control_screen, std::string(v.screen));
    control_screen->setAlpha(v.screenAlpha);
}

// The end of the turn: the hatch and its lock light turn orange and the status screen comes on.
void Containment::OrangeHatch() {
    sfx().PlaySFX_TVBlip();
    sfx().PlaySFX_Note03();
    view = View::Awaiting;
    showView();
    Animating = false;
    if (!music().currentSong)
        gameAfter(MUSIC_DELAY_SECONDS, [](Services& services) { services.MusicObj->LoadSubBop(true, 2); });
}

// A burst sounds once when the clip reaches its first frame, also when a long frame step passes it.
void Containment::SparksEnterFrameHandler() {
    if (!sparks_mc || sparks_mc->numFrames() == 0) return;
    const int frame = sparks_mc->currentFrame();
    bool burst = false;
    while (mSparksFrame != frame) {
        mSparksFrame = (mSparksFrame + 1) % sparks_mc->numFrames();
        burst = burst || isBurst(mSparksFrame);
    }
    if (burst) sfx().PlaySFX_SparksFour();
}

void Containment::toLift() { walk(room::LiftElevator, Walk::Cross); }
void Containment::toHatch() { walk(room::ContainmentHatch, Walk::Cross); }

void Containment::toControl() {
    if (walk(room::ContainmentControl, Walk::Cross)) sfx().PlaySFX_MetalSteps();
}

} // namespace vantrel
