#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "rooms/genetics/SpinWheelState.h"
#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class MovieClip;
class Sprite;
class SpinWheelArm;
class TextField;

// The ball wheel behind the freezer desk: ten arms round a centre arm, a hood with two buttons on the
// right, a template slot whose retainer holds 66 balls, two buttons beside the centre and two
// indicators. The cell goes into the slot and is filled (the injector, or the full cell at once);
// then the hood buttons move one ball between the retainer and the arm facing the hood, the centre
// buttons one ball from that arm into the centre or from the centre out to the far arm, and a swipe
// round the wheel turns it one arm. Opposite pairs that meet the count rule turn pink with the
// centre; six in the centre, every pair at twelve and ten different arm counts solve it, and the wheel
// winds down and returns to the desk.
//
// The buttons, the slot and the start of a swipe answer when the finger goes down, the back button
// and the end of a swipe when it lifts. The balls are the thirteen numbers of `SpinWheelState`; the
// view follows them. Record "SpinWheel": "Arm00Count" to "Arm09Count", "CenterCount",
// "RetainerCount", "currentPos" (numbers), "TemplateAttached", "TemplateFull" and "Solved" ("Yes"; the
// desk, the genetics room and the hints read them).
class SpinWheel final : public RoomOf<SpinWheel> {
public:
    static const Tap kTaps[];
    static const Cue kRetainerFill[];
    static const Cue kSolveSequence[];
    // The point the touch angle is measured about (the wheel's centre, near enough).
    static constexpr Point ANGLE_PIVOT{263, 252};
    // A turn: six ticks of six degrees, one arm.
    static constexpr int TURN_TICKS = 6;
    static constexpr double TICK_DEGREES = 6;
    static constexpr double ARM_DEGREES = 36;
    static constexpr int RETAINER_ROW = 6;
    static constexpr double RETAINER_PITCH = 17;
    static constexpr double RETAINER_ROW_SECONDS = 0.15;
    static constexpr double PAIR_FADE_SECONDS = 0.6;
    static constexpr double PURPLE_FADE_SECONDS = 1.8;
    static constexpr double BACK_SECONDS = 1;

    SpinWheel(std::shared_ptr<AssetManager> assets, Services& services);

    SpinWheelState balls;
    bool TemplateAttached = false;
    bool TemplateFull = false;
    // A swipe began inside the wheel and waits for its end.
    bool WheelActive = false;
    // The swipe's angles lay more than half a turn apart (it crossed the line left of the centre).
    bool FlipWheel = false;
    double MousePrevAngle = 180;
    double MouseCurrentAngle = 180;
    // The turn under way: 1 forward, -1 back, 0 at rest; and its ticks so far.
    int Turning = 0;
    int TurnTicks = 0;
    // The count rule's highlights: pair p (arms p and p + 5), and the centre.
    std::array<bool, SpinWheelState::ARMS / 2> PairPass{};
    bool CenterPass = false;
    // The second counter of the note cycle (the first is the room's RONum).
    int RONum2 = 0;

    std::shared_ptr<MovieClip> wheel_mc;
    std::shared_ptr<Image> hood, templatePicture, center_hood, center_purple;
    std::shared_ptr<Sprite> retainer, armHolder, center_arm;
    std::array<std::shared_ptr<Image>, SpinWheelState::BALLS> r_ball;
    std::array<std::shared_ptr<SpinWheelArm>, SpinWheelState::ARMS> arm;
    // Arm k's number, upright beyond the arm's end, as the chalkboard counts the arms; the ten lie in
    // a sprite of their own just above the arms.
    std::shared_ptr<Sprite> armNumbers;
    std::array<std::shared_ptr<TextField>, SpinWheelState::ARMS> armNumber;
    std::array<std::shared_ptr<Image>, SpinWheelState::CENTRE_MAX> c_ball;
    std::shared_ptr<TextField> indicatorText, indicatorText2;

    // The count rule's feedback: pink pairs and centre, and the indicators (the passing pairs over
    // "05" with `turnOn`, else "66" under the ball count).
    void CheckNumbs(bool turnOn);

private:
    void build() override;
    void enter() override;
    bool hasBackButton() const override { return true; }
    void dispatch(const Touch& touch, const DisplayObject* target) override;
    void onOtherPhase(const Touch& touch) override;

    const AssetManager& sheet() const;
    std::optional<SpinWheelState> restored() const;
    void startAfresh();
    void CreateRetainer();
    void CreateArmHolder();
    void CreateArmNumbers();
    void placeArmNumbers();
    void CreateCenterArm();
    void countFeedback();

    // The buttons act only once the template is full.
    void hoodButton01();
    void hoodButton02();
    void centerButton01();
    void centerButton02();
    void armSwipe();
    void endSwipe(double x, double y);
    void onWheelFrame();

    void AddFromRetainerHandler();
    void AddToRetainerHandler();
    void AddToCenter();
    void RemoveFromCenter();
    void RandNoiseHandler();
    void saveArm(int k, const std::string& otherKey, int otherValue);
    void TemplateHandler();
    void fillRow();
    int mFilledRows = 0;

    void paintPair(int pair, const std::string& texture);
    void paintCentre(const std::string& texture);
    void Solve();
    void fadePair(int pair);
    void RunSolve();
    void AnimateOne() { fadePair(1); }
    void AnimateTwo();
    void AnimateThree() { fadePair(3); }
    void AnimateFour() { fadePair(4); }
    void CenterTweenOneComplete();
    void CenterTweenTwoComplete();
    void backToDesk();
    void onBack();
};

} // namespace vantrel
