#include "rooms/genetics/SpinWheel.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"
#include "engine/utils/AssetManager.h"
#include "engine/utils/MathUtil.h"
#include "platform/Log.h"
#include "rooms/genetics/SpinWheelArm.h"
#include "rooms/kit/FingerAngle.h"
#include "rooms/kit/TwoDigits.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/common/ScreenParts.h"
#include "screens/inventory/Inventory.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {{"spinWheel_01", "SpinWheel/spinWheel_bg.jpg"}};
constexpr RoomSpec kSpec{room::SpinWheel, kFiles};
constexpr std::string_view kSheet = "SpinWheelImages";

// The two centre buttons lie inside the wheel and the hood buttons overlap its edge: the buttons come
// first.
constexpr Point kHoodButton01[] = {{487, 183}, {551, 147}, {577, 167}, {567, 208}, {513, 228}};
constexpr Point kHoodButton02[] = {{477, 313}, {513, 266}, {576, 309}, {553, 357}};
constexpr Point kCenterButton01[] = {{156, 229}, {208, 229}, {208, 279}, {156, 279}};
constexpr Point kCenterButton02[] = {{315, 230}, {368, 230}, {368, 283}, {315, 283}};
constexpr Point kTemplate[] = {{554, 221}, {578, 209}, {578, 153}, {711, 158},
                               {708, 405}, {580, 405}, {577, 297}, {555, 277}};
constexpr Point kWheel[] = {{0, 241},   {56, 82},   {195, 0},   {345, 0},   {472, 85},
                            {523, 252}, {451, 435}, {306, 509}, {186, 507}, {65, 442}};

constexpr Point kRetainerAt{593, 173};
constexpr Point kArmHolderAt{263, 256};
constexpr double kArmHolderPivot = 256;
constexpr Point kCenterArmAt{255, 250};
// The centre fills in this order, in the centre arm's points.
constexpr Point kCentreBalls[SpinWheelState::CENTRE_MAX] = {
    {0, 0},    {-18, -18}, {18, 18},  {-18, 18},  {18, -18}, {-35, 7},  {-14, -38}, {47, -38}, {-12, 36},
    {47, 7},   {5, 55},    {-37, -30}, {-35, 34}, {28, -2},  {30, 43},  {15, -47},  {-45, -12}, {-8, -54}};

// The arms' numbers: upright, centred this far from the hub, beyond the last ball.
constexpr double kArmNumberRadius = 232;
constexpr double kArmNumberBox = 24;
constexpr const char* kArmNumberFont = "Arial2";
constexpr double kArmNumberSize = 16;
constexpr uint32_t kArmNumberColour = 0xFFFFFF;

constexpr double kWheelFps = 12;
constexpr double kStageWidth = 800;
constexpr double kStageHeight = 512;

// The indicators: the ball count (or the passing pairs) over the balls in play (or the pairs).
constexpr const char* kIndicatorFont = "Fake Receipt";
constexpr uint32_t kIndicatorColour = 0x66CCCC;
constexpr const char* kNoCount = "--";
constexpr const char* kBallsInPlay = "66";
constexpr const char* kPairs = "05";

constexpr const char* kBall = "ball";
constexpr const char* kPinkBall = "ball_pink";

// The notes of the accepted moves: by the first counter, the lower three while the second is even.
constexpr void (SoundFX::*kNotes[])(int) = {&SoundFX::PlaySFX_Note00, &SoundFX::PlaySFX_Note01,
                                            &SoundFX::PlaySFX_Note02, &SoundFX::PlaySFX_Note03,
                                            &SoundFX::PlaySFX_Note04, &SoundFX::PlaySFX_Note05};

std::string armKey(int k) { return "Arm0" + std::to_string(k) + "Count"; }

int storedInt(const RoomRecord& stored, const std::string& key, int fallback) {
    return static_cast<int>(
        stored.integer(key, fallback, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::shared_ptr<Image> ballIn(Sprite& parent, const AssetManager& sheet, double x, double y, bool shown) {
    auto ball = pictureOf(sheet, kBall);
    ball->setTouchable(false);
    ball->setX(x);
    ball->setY(y);
    ball->setAlpha(shown ? 1 : 0);
    parent.addChild(ball);
    return ball;
}

std::shared_ptr<Sprite> untouchableSprite(Point at) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setTouchable(false);
    sprite->setX(at.x);
    sprite->setY(at.y);
    return sprite;
}

std::shared_ptr<TextField> indicator(double size, Point at) {
    auto text = std::make_shared<TextField>(200, 200, kNoCount, kIndicatorFont, size, kIndicatorColour, false);
    text->setVAlign("top");
    text->setHAlign("left");
    text->setX(at.x);
    text->setY(at.y);
    return text;
}

} // namespace

const SpinWheel::Tap SpinWheel::kTaps[] = {
    spot("hood_button_01", kHoodButton01, &SpinWheel::hoodButton01),
    spot("hood_button_02", kHoodButton02, &SpinWheel::hoodButton02),
    spot("center_button_01", kCenterButton01, &SpinWheel::centerButton01),
    spot("center_button_02", kCenterButton02, &SpinWheel::centerButton02),
    spot("template", kTemplate, &SpinWheel::TemplateHandler),
    spot("wheel", kWheel, &SpinWheel::armSwipe),
};

// The retainer fills a row of six every 0.15 s (the first row at once).
const SpinWheel::Cue SpinWheel::kRetainerFill[] = {
    {0.15, &SpinWheel::fillRow}, {0.30, &SpinWheel::fillRow}, {0.45, &SpinWheel::fillRow}, {0.60, &SpinWheel::fillRow},
    {0.75, &SpinWheel::fillRow}, {0.90, &SpinWheel::fillRow}, {1.05, &SpinWheel::fillRow}, {1.20, &SpinWheel::fillRow},
    {1.35, &SpinWheel::fillRow}, {1.50, &SpinWheel::fillRow},
};

// From the solving move the pairs fade one after another; from the third on, the purple centre glows
// in (to 4.0 s), the hood turns red and the glow goes out (to 5.8 s), and a second later the wheel
// goes back to the desk (6.8 s).
const SpinWheel::Cue SpinWheel::kSolveSequence[] = {
    {1.0, &SpinWheel::RunSolve},
    {1.6, &SpinWheel::AnimateOne},
    {2.2, &SpinWheel::AnimateTwo},
    {2.8, &SpinWheel::AnimateThree},
    {3.4, &SpinWheel::AnimateFour},
};

SpinWheel::SpinWheel(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services, TouchPhase::BEGAN) {}

const AssetManager& SpinWheel::sheet() const { return sheetAssets(kSheet); }

// ---- building ----------------------------------------------------------------------------------------

// The stored balls, each key on its own (a missing one keeps its new-game value); none when they are
// out of range or do not add up to 66, which would let a move reach a ball that does not exist.
std::optional<SpinWheelState> SpinWheel::restored() const {
    const RoomRecord stored = record();
    SpinWheelState state;
    if (!stored.exists()) return state;
    state.retainer = storedInt(stored, "RetainerCount", state.retainer);
    state.pos = storedInt(stored, "currentPos", state.pos);
    for (int k = 0; k < SpinWheelState::ARMS; ++k) state.arms[size_t(k)] = storedInt(stored, armKey(k), 0);
    state.centre = storedInt(stored, "CenterCount", state.centre);
    if (state.valid()) return state;
    return std::nullopt;
}

// Damaged balls give way to the new-game balls, in the record too (the template stays as it was), so
// that the moves made from here are kept.
void SpinWheel::startAfresh() {
    platform::log("[SpinWheel] the stored balls do not add up: the wheel starts afresh");
    balls = {};
    std::vector<std::pair<std::string, SaveValue>> counts;
    for (int k = 0; k < SpinWheelState::ARMS; ++k) counts.emplace_back(armKey(k), balls.arms[size_t(k)]);
    counts.emplace_back("CenterCount", balls.centre);
    counts.emplace_back("RetainerCount", balls.retainer);
    counts.emplace_back("currentPos", balls.pos);
    write(counts);
}

void SpinWheel::build() {
    background();
    const AssetManager& pictures = sheet();
    wheel_mc = clipFrom(pictures, "spinwheel__0", kWheelFps, 0, 0);
    if (wheel_mc) {
        wheel_mc->setWidth(kStageWidth);
        wheel_mc->setHeight(kStageHeight);
        wheel_mc->setLoop(false);
        wheel_mc->stop();
    }
    const RoomRecord stored = record();
    if (const auto kept = restored()) balls = *kept;
    else startAfresh();
    TemplateAttached = stored.is("TemplateAttached", "Yes");
    TemplateFull = stored.is("TemplateFull", "Yes");

    hood = pictureFrom(pictures, "back_hood", 475, 0);
    templatePicture = pictureFrom(pictures, "template", 540, 157, TemplateAttached ? 1 : 0);
    CreateRetainer();
    center_hood = pictureFrom(pictures, "center_hood", 159, 166);
    CreateArmHolder();
    CreateArmNumbers();
    indicatorText = indicator(50, {583, 25});
    indicatorText2 = indicator(35, {650, 92});
    CreateCenterArm();
    center_purple = pictureFrom(pictures, "center_hood_purple", 159, 166, 0);
    addChild(indicatorText);
    addChild(indicatorText2);
}

void SpinWheel::enter() { onEachFrame([this] { onWheelFrame(); }); }

void SpinWheel::CreateRetainer() {
    retainer = untouchableSprite(kRetainerAt);
    for (int i = 0; i < SpinWheelState::BALLS; ++i)
        r_ball[size_t(i)] = ballIn(*retainer, sheet(), RETAINER_PITCH * (i % RETAINER_ROW),
                                   RETAINER_PITCH * (i / RETAINER_ROW), i <= balls.retainer);
    retainer->setAlpha(TemplateFull ? 1 : 0);
    addChild(retainer);
}

// Arm k stands turned 36 k degrees; the holder turns back by the position, so the hood arm points at
// the hood.
void SpinWheel::CreateArmHolder() {
    armHolder = std::make_shared<Sprite>();
    armHolder->setPivotX(kArmHolderPivot);
    armHolder->setPivotY(kArmHolderPivot);
    armHolder->setX(kArmHolderAt.x);
    armHolder->setY(kArmHolderAt.y);
    armHolder->setRotation(deg2rad(-ARM_DEGREES * balls.pos));
    for (int k = 0; k < SpinWheelState::ARMS; ++k) {
        auto& one = arm[size_t(k)];
        one = std::make_shared<SpinWheelArm>(sheet(), balls.arms[size_t(k)]);
        one->setX(kArmHolderPivot);
        one->setY(kArmHolderPivot);
        one->setRotation(deg2rad(ARM_DEGREES * k));
        armHolder->addChild(one);
    }
    addChild(armHolder);
}

// Arm k is number k, counted clockwise from the arm that faces the hood in a new game, as the
// chalkboard and the solution count them. The numbers stay upright and go round with their arms.
void SpinWheel::CreateArmNumbers() {
    armNumbers = untouchableSprite({0, 0});
    for (int k = 0; k < SpinWheelState::ARMS; ++k) {
        auto& number = armNumber[size_t(k)];
        number = std::make_shared<TextField>(int(kArmNumberBox), int(kArmNumberBox), std::to_string(k),
                                             kArmNumberFont, kArmNumberSize, kArmNumberColour, false);
        number->setHAlign("center");
        number->setVAlign("center");
        number->setTouchable(false);
        armNumbers->addChild(number);
    }
    addChild(armNumbers);
    placeArmNumbers();
}

void SpinWheel::placeArmNumbers() {
    for (int k = 0; k < SpinWheelState::ARMS; ++k) {
        const double angle = armHolder->rotation() + deg2rad(ARM_DEGREES * k);
        TextField& number = *armNumber[size_t(k)];
        number.setX(kArmHolderAt.x + kArmNumberRadius * std::cos(angle) - kArmNumberBox / 2);
        number.setY(kArmHolderAt.y + kArmNumberRadius * std::sin(angle) - kArmNumberBox / 2);
    }
}

// The indicators follow from the first count feedback once the template is full; a rebuild writes
// the ball count without its leading zero ("7" where the move wrote "07").
void SpinWheel::CreateCenterArm() {
    center_arm = untouchableSprite(kCenterArmAt);
    for (int i = 0; i < SpinWheelState::CENTRE_MAX; ++i)
        c_ball[size_t(i)] = ballIn(*center_arm, sheet(), kCentreBalls[i].x, kCentreBalls[i].y, i < balls.centre);
    addChild(center_arm);
    if (!TemplateFull) return;
    if (balls.retainer < 0) {
        CheckNumbs(true);
        return;
    }
    indicatorText2->setText(kBallsInPlay);
    CheckNumbs(false);
    indicatorText->setText(std::to_string(balls.outOfRetainer()));
}

// ---- touches -----------------------------------------------------------------------------------------

// Every touch that goes down runs the table (the first hotspot hit acts, even when its button is
// idle), then, with the template full, the count feedback.
void SpinWheel::dispatch(const Touch& touch, const DisplayObject* target) {
    RoomOf::dispatch(touch, target);
    countFeedback();
}

void SpinWheel::countFeedback() {
    if (!TemplateFull) return;
    if (balls.retainer >= 0) {
        indicatorText2->setText(kBallsInPlay);
        CheckNumbs(false);
    } else {
        CheckNumbs(true);
    }
}

// The lift: the back button, or the end of a swipe.
void SpinWheel::onOtherPhase(const Touch& touch) {
    if (touch.phase() != TouchPhase::ENDED) return;
    if (goback && touch.target().get() == goback->SourceImage.get()) {
        onBack();
        return;
    }
    if (WheelActive) endSwipe(touch.globalX(), touch.globalY());
}

void SpinWheel::onBack() {
    leaveTo(room::GeneticsRoomDesk);
}

void SpinWheel::hoodButton01() {
    if (TemplateFull && balls.retainer >= 0) AddFromRetainerHandler();
}
void SpinWheel::hoodButton02() {
    if (TemplateFull) AddToRetainerHandler();
}
void SpinWheel::centerButton01() {
    if (TemplateFull) RemoveFromCenter();
}
void SpinWheel::centerButton02() {
    if (TemplateFull) AddToCenter();
}

void SpinWheel::armSwipe() {
    const Point at = touchPoint();
    MousePrevAngle = fingerAngle(ANGLE_PIVOT, at.x, at.y);
    WheelActive = true;
}

// A swipe that ends inside the wheel and turned more than ten degrees (the shorter way round) turns
// the wheel one arm, whatever it swept; one that ends outside is dropped.
void SpinWheel::endSwipe(double x, double y) {
    WheelActive = false;
    if (!hotspots().hit("wheel", x, y)) return;
    MouseCurrentAngle = fingerAngle(ANGLE_PIVOT, x, y);
    if (!SpinWheelSwipe::turns(MousePrevAngle, MouseCurrentAngle)) return;
    sfx().PlaySFX_WindUp(1);
    Animating = true;
    FlipWheel = SpinWheelSwipe::flips(MousePrevAngle, MouseCurrentAngle);
    Turning = SpinWheelSwipe::forward(MousePrevAngle, MouseCurrentAngle, FlipWheel) ? 1 : -1;
    TurnTicks = 0;
}

// One tick a frame: six degrees, and the wheel's frames 1-5, 0 forward or 5-1, 0 back (each shown
// modulo the clip's length, so fewer frames still turn the wheel a whole arm). The sixth tick ends
// the turn and saves the new position.
void SpinWheel::onWheelFrame() {
    if (Turning == 0) return;
    ++TurnTicks;
    const int frame = Turning > 0 ? TurnTicks % TURN_TICKS : (TURN_TICKS - TurnTicks) % TURN_TICKS;
    if (wheel_mc && wheel_mc->numFrames() > 0) wheel_mc->setCurrentFrame(frame % wheel_mc->numFrames());
    armHolder->setRotation(armHolder->rotation() - Turning * deg2rad(TICK_DEGREES));
    placeArmNumbers();
    if (TurnTicks < TURN_TICKS) return;
    balls.turn(Turning > 0);
    Turning = 0;
    FlipWheel = false;
    Animating = false;
    armHolder->setRotation(deg2rad(-ARM_DEGREES * balls.pos));
    placeArmNumbers();
    write("currentPos", balls.pos);
}

// ---- ball moves ----------------------------------------------------------------------------------------

void SpinWheel::AddFromRetainerHandler() {
    const int k = balls.hoodArm();
    const int n = balls.arms[size_t(k)];
    const int top = balls.retainer;
    if (balls.fromRetainer() != SpinWheelState::Move::MOVED) {
        sfx().PlaySFX_ThakTwo();
        return;
    }
    RandNoiseHandler();
    arm[size_t(k)]->balls[size_t(n)]->setAlpha(1);
    r_ball[size_t(top)]->setAlpha(0);
    indicatorText->setText(twoDigits(balls.outOfRetainer()));
    saveArm(k, "RetainerCount", balls.retainer);
    Solve();
}

void SpinWheel::AddToRetainerHandler() {
    const int k = balls.hoodArm();
    const int n = balls.arms[size_t(k)];
    if (balls.toRetainer() != SpinWheelState::Move::MOVED) {
        sfx().PlaySFX_ThakTwo();
        return;
    }
    RandNoiseHandler();
    arm[size_t(k)]->balls[size_t(n - 1)]->setAlpha(0);
    r_ball[size_t(balls.retainer)]->setAlpha(1);
    indicatorText->setText(twoDigits(balls.outOfRetainer()));
    saveArm(k, "RetainerCount", balls.retainer);
}

void SpinWheel::AddToCenter() {
    const int k = balls.hoodArm();
    const int n = balls.arms[size_t(k)];
    const int c = balls.centre;
    if (balls.toCentre() != SpinWheelState::Move::MOVED) {
        sfx().PlaySFX_ThakTwo();
        return;
    }
    RandNoiseHandler();
    arm[size_t(k)]->balls[size_t(n - 1)]->setAlpha(0);
    c_ball[size_t(c)]->setAlpha(1);
    saveArm(k, "CenterCount", balls.centre);
    Solve();
}

// The centre empties only into the far arm, and never with a sound.
void SpinWheel::RemoveFromCenter() {
    const int far = balls.farArm();
    const int m = balls.arms[size_t(far)];
    const int c = balls.centre;
    if (balls.fromCentre() != SpinWheelState::Move::MOVED) return;
    RandNoiseHandler();
    arm[size_t(far)]->balls[size_t(m)]->setAlpha(1);
    c_ball[size_t(c - 1)]->setAlpha(0);
    saveArm(far, "CenterCount", balls.centre);
    Solve();
}

void SpinWheel::saveArm(int k, const std::string& otherKey, int otherValue) {
    write({{otherKey, otherValue}, {armKey(k), balls.arms[size_t(k)]}});
}

// Accepted moves play Note00, Note04, Note02, Note03, Note01, Note05, and again, each after ThakOne.
void SpinWheel::RandNoiseHandler() {
    sfx().PlaySFX_ThakOne();
    (sfx().*kNotes[size_t(RONum % 3 + (RONum2 % 2 == 0 ? 0 : 3))])(0);
    RONum = (RONum + 1) % 3;
    RONum2 = (RONum2 + 1) % 10;
}

// ---- the template slot -----------------------------------------------------------------------------------

// The cell, then the injector that fills it (the retainer fills row by row); or the full cell at
// once. Anything else does nothing.
void SpinWheel::TemplateHandler() {
    Inventory& inventory = *switcher().InventoryObj;
    if (!TemplateAttached && inventory.isArmed(Item::Cell)) {
        sfx().PlaySFX_TVBlip();
        sfx().PlaySFX_Thump();
        write("TemplateAttached", "Yes");
        TemplateAttached = true;
        templatePicture->setAlpha(1);
        inventory.removeItemFromInventory(Item::Cell);
    } else if (!TemplateAttached && inventory.isArmed(Item::CellFull)) {
        sfx().PlaySFX_TVBlip();
        sfx().PlaySFX_Thump();
        write({{"TemplateAttached", "Yes"}, {"TemplateFull", "Yes"}});
        TemplateAttached = TemplateFull = true;
        templatePicture->setAlpha(1);
        retainer->setAlpha(1);
        inventory.removeItemFromInventory(Item::CellFull);
    } else if (TemplateAttached && !TemplateFull && inventory.isArmed(Item::InjectorFull)) {
        write("TemplateFull", "Yes");
        TemplateFull = true;
        for (const auto& ball : r_ball) ball->setAlpha(0);
        retainer->setAlpha(1);
        Animating = true;
        sfx().PlaySFX_ItemPlace();
        mFilledRows = 0;
        fillRow();
        runTimeline(kRetainerFill);
        inventory.removeItemFromInventory(Item::InjectorFull);
    }
}

// A row of six (those the retainer holds): SlimeMove, nine Squirts, SlimePlop; touches come back
// with the last row.
void SpinWheel::fillRow() {
    const int row = mFilledRows++;
    const int last = SpinWheelState::BALLS / RETAINER_ROW - 1;
    if (row == 0) sfx().PlaySFX_SlimeMove();
    else if (row == last) sfx().PlaySFX_SlimePlop();
    else sfx().PlaySFX_Squirt(0);
    for (int i = row * RETAINER_ROW; i < (row + 1) * RETAINER_ROW; ++i)
        if (i <= balls.retainer) r_ball[size_t(i)]->setAlpha(1);
    if (row == last) Animating = false;
}

// ---- the count rule -------------------------------------------------------------------------------------

// A texture is written only when a highlight changes.
void SpinWheel::CheckNumbs(bool turnOn) {
    int passing = 0;
    for (int p = 0; p < SpinWheelState::ARMS / 2; ++p) {
        bool& pink = PairPass[size_t(p)];
        if (balls.pairPasses(p)) {
            ++passing;
            if (!pink) paintPair(p, kPinkBall);
            pink = true;
        } else if (pink) {
            paintPair(p, kBall);
            pink = false;
        }
    }
    if (passing == 0 && CenterPass) {
        paintCentre(kBall);
        CenterPass = false;
    } else if (passing > 0 && !CenterPass) {
        paintCentre(kPinkBall);
        CenterPass = true;
    }
    if (turnOn) {
        indicatorText->setText(twoDigits(passing));
        indicatorText2->setText(kPairs);
    } else if (indicatorText2->text() != kBallsInPlay) {
        indicatorText2->setText(kBallsInPlay);
    }
}

// Both arms of the pair, shown balls and hidden ones.
void SpinWheel::paintPair(int pair, const std::string& texture) {
    for (int k : {pair, pair + SpinWheelState::ARMS / 2})
        for (const auto& ball : arm[size_t(k)]->balls) ball->setTexture(textureOf(sheet(), texture));
}

void SpinWheel::paintCentre(const std::string& texture) {
    for (const auto& ball : c_ball) ball->setTexture(textureOf(sheet(), texture));
}

// ---- the solution ----------------------------------------------------------------------------------------

// Whatever the record says: a wheel solved before plays its sequence again.
void SpinWheel::Solve() {
    if (!balls.solved()) return;
    sfx().PlaySFX_ComputerBeepsTwo();
    sfx().PlaySFX_SuccessLow();
    Animating = true;
    write("Solved", "Yes");
    runTimeline(kSolveSequence);
}

void SpinWheel::fadePair(int pair) {
    sfx().PlaySFX_AirDecompress();
    for (int k : {pair, pair + SpinWheelState::ARMS / 2}) tween(arm[size_t(k)], PAIR_FADE_SECONDS)->fadeTo(0);
}

void SpinWheel::RunSolve() {
    sfx().PlaySFX_PowerPulse();
    sfx().PlaySFX_MachineTwo(0);
    fadePair(0);
}

void SpinWheel::AnimateTwo() {
    fadePair(2);
    const auto glow = tween(center_purple, PURPLE_FADE_SECONDS);
    glow->fadeTo(1);
    glow->setOnComplete([this] { CenterTweenOneComplete(); });
}

void SpinWheel::CenterTweenOneComplete() {
    sfx().PlaySFX_ComputerBeepsTwo();
    center_arm->setAlpha(0);
    center_hood->setTexture(textureOf(sheet(), "center_hood_red"));
    sfx().PlaySFX_Ohm();
    const auto glow = tween(center_purple, PURPLE_FADE_SECONDS);
    glow->fadeTo(0);
    glow->setOnComplete([this] { CenterTweenTwoComplete(); });
}

void SpinWheel::CenterTweenTwoComplete() {
    sfx().PlaySFX_CosmicProcess();
    later(BACK_SECONDS, [this] { backToDesk(); });
}

void SpinWheel::backToDesk() {
    Animating = false;
    walk(room::GeneticsRoomDesk, Walk::Cross);
}

} // namespace vantrel
