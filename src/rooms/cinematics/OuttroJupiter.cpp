#include "rooms/cinematics/OuttroJupiter.h"

#include <string_view>

#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "rooms/cinematics/EndingLoops.h"
#include "screens/common/ScreenParts.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"outtroJupiter_01", "OuttroJupiter/outtroJupiter_bg.jpg"},
    {"outtroJupiter_02", "OuttroJupiter/OuttroJupiter_Sprite_01.png"},
    {"outtroJupiter_03", "OuttroJupiter/OuttroJupiter_Sprite_01.xml"},
    {"outtroJupiter_04", "OuttroJupiter/OuttroJupiter_Sprite_02.png"},
    {"outtroJupiter_05", "OuttroJupiter/OuttroJupiter_Sprite_02.xml"},
};
constexpr RoomSpec kSpec{room::OuttroJupiter, kFiles, CurrentRoom::ContainmentInterior};

constexpr Point kNo[] = {{132, 329}, {321, 329}, {321, 424}, {132, 424}};
constexpr Point kYes[] = {{432, 329}, {621, 329}, {621, 424}, {432, 424}};

// The sky (1024 x 655) and the window frame (drawn 2048 x 1310) pull back about the stage's centre
// to the stage's size.
constexpr double kCentreX = 400, kCentreY = 256;
constexpr double kSkyPivotX = 512, kSkyPivotY = 327.5;
constexpr double kWindowStartWidth = 2048, kWindowStartHeight = 1310;
constexpr double kPullBackSeconds = 8;

// The drift, by fixed steps a frame: the station crosses in a flat arc (sinking until x 401, rising
// after) and stops at x 801; Europa sinks to the left until y 514.
constexpr double kStationStopX = 801, kStationTurnX = 401;
constexpr double kStationStepX = 0.5, kStationStepY = 0.1;
constexpr double kEuropaStopY = 514;
constexpr double kEuropaStepX = -0.25, kEuropaStepY = 0.1;

// The pages by `currentPos`: the two halves of the text block (no second half: the second picture
// stays hidden with what it held) and what follows once the block has faded in.
enum class AfterPage { SecondHalf, Wait, Question };
struct Page {
    std::string_view first;
    std::string_view second;
    AfterPage after;
};
constexpr Page kPages[] = {
    {"text_s00p00", "text_s00p01", AfterPage::SecondHalf},
    {"text_s01p00", "text_s01p01", AfterPage::SecondHalf},
    {"text_s02p00", "text_s02p01", AfterPage::SecondHalf},
    {"text_s03p00", {}, AfterPage::Wait},
    {"text_s04p00", {}, AfterPage::Question},
    {"text_s05p00", "text_s05p01", AfterPage::SecondHalf}, // after Yes
    {"text_s06p00", {}, AfterPage::Wait},                  // after No
};
constexpr int kQuestionPage = 4;
constexpr int kYesPage = 5, kNoPage = 6;
// The answers as the page change takes them.
constexpr int kAnswerYes = 0;
constexpr int kAnswerNo = 1;

constexpr double kTextX = 27, kTextY = 91;
constexpr double kYesNoX = 129, kYesNoY = 338;
constexpr double kYesOffsetX = 300;
constexpr double kFadeSeconds = 0.5;
constexpr double kSecondHalfAfter = 0.75;
constexpr double kQuestionAfter = 1;

} // namespace

const OuttroJupiter::Tap OuttroJupiter::kTaps[] = {
    spot("yes", kYes, &OuttroJupiter::onQuestion, &OuttroJupiter::answerYes),
    spot("no", kNo, &OuttroJupiter::onQuestion, &OuttroJupiter::answerNo),
    otherwise(&OuttroJupiter::TouchHandler),
};

// From the build: the sky pulls back from 0.5 s, the window frame from 8.5 s, the portrait fades in
// from 16.5 s and the first page from 18 s.
const OuttroJupiter::Cue OuttroJupiter::kTimeline[] = {
    {0.5, &OuttroJupiter::AnimateBg},
    {8.5, &OuttroJupiter::AnimateWindow},
    {16.5, &OuttroJupiter::FadeInAwesome},
    {18.0, &OuttroJupiter::firstPage},
};

OuttroJupiter::OuttroJupiter(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void OuttroJupiter::build() {
    background();
    bg->setPivotX(kSkyPivotX);
    bg->setPivotY(kSkyPivotY);
    bg->setX(kCentreX);
    bg->setY(kCentreY);
    europa = picture("europa", 669, 11);
    station = picture("spacestation", -98, 135);
    window = picture("window", kCentreX, kCentreY);
    window->setPivotX(kCentreX);
    window->setPivotY(kCentreY);
    window->setWidth(kWindowStartWidth);
    window->setHeight(kWindowStartHeight);
    awesome = picture("awesome", 423, 44, 0);

    TextBlockSprite = std::make_shared<Sprite>();
    TextBlockSprite->setTouchable(false);
    TextBlockSprite->setPosition(kTextX, kTextY);
    tblock00 = pictureOf(assets(), std::string(kPages[0].first));
    tblock01 = pictureOf(assets(), std::string(kPages[0].second));
    tblock01->setAlpha(0);
    TextBlockSprite->addChild(tblock00);
    TextBlockSprite->addChild(tblock01);
    TextBlockSprite->setAlpha(0);
    addChild(TextBlockSprite);

    YesNo = std::make_shared<Sprite>();
    YesNo->setTouchable(false);
    YesNo->setPosition(kYesNoX, kYesNoY);
    yes = pictureOf(assets(), "yes");
    yes->setX(kYesOffsetX);
    no = pictureOf(assets(), "no");
    YesNo->addChildAt(no, 0);
    YesNo->addChildAt(yes, 0);
    YesNo->setAlpha(0);
    addChild(YesNo);

    Animating = true;
}

void OuttroJupiter::enter() {
    runTimeline(kTimeline);
    onEachFrame([this] { onFrameTick(); });
    fadeOutChamberLoops(*ambient().soundManager);
    music().LoadErrieAlley(true, 1);
    music().soundManager->tweenVolumeComplex("LightBeam", 0, 0.5, "stop");
}

void OuttroJupiter::onFrameTick() {
    if (station->x() < kStationStopX) {
        station->setX(station->x() + kStationStepX);
        station->setY(station->y() + (station->x() < kStationTurnX ? kStationStepY : -kStationStepY));
    }
    if (europa->y() < kEuropaStopY) {
        europa->setY(europa->y() + kEuropaStepY);
        europa->setX(europa->x() + kEuropaStepX);
    }
}

// ---- the opening ------------------------------------------------------------------------------------

void OuttroJupiter::AnimateBg() {
    auto pullBack = tween(bg, kPullBackSeconds, Transitions::EASE_IN_OUT);
    pullBack->animate("width", 800);
    pullBack->animate("height", 512);
}

void OuttroJupiter::AnimateWindow() {
    sfx().PlaySFX_EnergyPulse();
    ambient().LoadSpaceHumPower(true, 999);
    auto pullBack = tween(window, kPullBackSeconds, Transitions::EASE_OUT);
    pullBack->animate("width", 800);
    pullBack->animate("height", 512);
}

void OuttroJupiter::FadeInAwesome() { tween(awesome, 1.5)->fadeTo(1); }

void OuttroJupiter::firstPage() {
    music().LoadStarryNight(true, 2);
    TextFaderPart00();
}

// ---- the pages ----------------------------------------------------------------------------------------

void OuttroJupiter::TextFaderPart00() {
    Animating = true;
    linearTween(TextBlockSprite, kFadeSeconds, "alpha", 1, [this] { afterPageIn(); });
}

void OuttroJupiter::afterPageIn() {
    switch (kPages[currentPos].after) {
    case AfterPage::SecondHalf:
        Animating = true;
        later(kSecondHalfAfter, [this] { TextFaderPart01(); });
        break;
    case AfterPage::Wait:
        Animating = false;
        break;
    case AfterPage::Question:
        YesNoDelay();
        break;
    }
}

void OuttroJupiter::TextFaderPart01() {
    Animating = true;
    linearTween(tblock01, kFadeSeconds, "alpha", 1, [this] { Animating = false; });
}

void OuttroJupiter::TextFaderPart02(int YN) {
    Animating = true;
    if (currentPos >= kQuestionPage) FadeOutYN();
    linearTween(TextBlockSprite, kFadeSeconds, "alpha", 0, [this, YN] {
        // The next page fades in at once; its fade ends after the page has changed below.
        TextFaderPart00();
        TextFadeOutOnComplete(YN);
    });
}

void OuttroJupiter::TextFadeOutOnComplete(int YN) {
    tblock01->setAlpha(0);
    if (currentPos > kQuestionPage) return;
    currentPos = currentPos < kQuestionPage ? currentPos + 1 : (YN == kAnswerYes ? kYesPage : kNoPage);
    const Page& page = kPages[currentPos];
    show(*tblock00, std::string(page.first));
    if (!page.second.empty()) show(*tblock01, std::string(page.second));
}

// ---- the question -------------------------------------------------------------------------------------

void OuttroJupiter::YesNoDelay() {
    Animating = true;
    later(kQuestionAfter, [this] { FadeInYesNo(); });
}

void OuttroJupiter::FadeInYesNo() {
    Animating = true;
    linearTween(YesNo, kFadeSeconds, "alpha", 1, [this] { Animating = false; });
}

void OuttroJupiter::FadeOutYN() {
    Animating = true;
    linearTween(YesNo, kFadeSeconds, "alpha", 0);
}

void OuttroJupiter::EndIt(int YN) {
    Animating = true;
    TextFaderPart02(YN);
}

// ---- touches --------------------------------------------------------------------------------------------

void OuttroJupiter::answerYes() {
    sfx().PlaySFX_ClickTiny();
    EndIt(kAnswerYes);
}

void OuttroJupiter::answerNo() {
    sfx().PlaySFX_ClickTiny();
    EndIt(kAnswerNo);
}

// Every accepted touch clicks; the story pages go on, the question waits for an answer, the closing
// page leads back to the wormhole (a walk refused clicks nothing).
void OuttroJupiter::TouchHandler() {
    if (currentPos > kQuestionPage) {
        if (walk(room::OuttroWormhole, Walk::Cross)) sfx().PlaySFX_ClickTiny();
        return;
    }
    sfx().PlaySFX_ClickTiny();
    if (currentPos < kQuestionPage) TextFaderPart02(kAnswerYes);
}

} // namespace vantrel
