#include "rooms/cinematics/OuttroCredits.h"

#include <numeric>

#include "engine/animation/Tween.h"
#include "engine/display/MovieClip.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "screens/Shell.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"outtroCredits_01", "OuttroCredits/outtroCredits_bg.jpg"},
    {"outtroCredits_02", "OuttroCredits/OuttroCredits_Sprite_01.png"},
    {"outtroCredits_03", "OuttroCredits/OuttroCredits_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::OuttroCredits, kFiles, CurrentRoom::ContainmentInterior};

// The clip starts from its first page ("cred_00", 4 s at 0.25 frames a second, never shown: the clip
// plays from frame 1), then the pages with their times.
constexpr const char* kFirstPage = "cred_00";
constexpr double kFirstPageFps = 0.25;
constexpr ClipFrame kPages[] = {{"cred_01", 2.5}, {"cred_02", 7}, {"cred_03", 7}, {"cred_04", 7}, {"cred_05", 7}};
constexpr double kPagesSeconds =
    std::accumulate(std::begin(kPages), std::end(kPages), 0.0, [](double sum, const ClipFrame& f) { return sum + f.seconds; });

// The pages shrink about the stage's centre to a tenth over 40 s (the screen is black before).
constexpr double kCentreX = 400, kCentreY = 256;
constexpr double kShrinkSeconds = 40;
constexpr double kShrinkTo = 0.1;
constexpr double kEndSeconds = 2;

} // namespace

OuttroCredits::OuttroCredits(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, {}, std::move(assets), services) {}

void OuttroCredits::build() {
    background();
    credit_mc = clip(kFirstPage, kFirstPageFps, kCentreX, kCentreY);
    if (!credit_mc) {
        // Without the pages the credits still end on time.
        later(kPagesSeconds, [this] { OnCreditEnd(); });
        return;
    }
    credit_mc->setPivotX(kCentreX);
    credit_mc->setPivotY(kCentreY);
    credit_mc->setLoop(false);
    insertFrames(*credit_mc, 1, kPages);
    credit_mc->setCurrentFrame(1);
    credit_mc->play();
    credit_mc->addEventListener(Event::COMPLETE, EventListener([this] { OnCreditEnd(); }));
    auto shrink = tween(credit_mc, kShrinkSeconds);
    shrink->animate("scaleX", kShrinkTo);
    shrink->animate("scaleY", kShrinkTo);
}

void OuttroCredits::enter() {
    music().soundManager->tweenVolumeComplex("LightBeam", 0, 2, "stop");
    ambient().soundManager->tweenVolumeComplex("SpaceHumPower", 0, 0.5, "stop");
    music().LoadMarsLanding(true, 2);
}

void OuttroCredits::OnCreditEnd() {
    music().soundManager->tweenVolumeComplex("MarsLanding", 0, kEndSeconds, "stop");
    blackOut(1, kEndSeconds, [] {
        if (auto shell = Shell::current()) shell->addMainMenuFromFinish();
    });
}

} // namespace vantrel
