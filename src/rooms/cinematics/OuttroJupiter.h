#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class Sprite;

// The station near Jupiter: the sky and then the window frame pull back to the stage's size, Europa
// and a second station drift across, a portrait fades in, and the closing story follows as pages,
// one a tap. The fifth page asks a question; Yes and No lead to one of two closing pages (the answer
// is not stored), and the tap after it cross-fades back to the wormhole. Only the menu button is left
// of the HUD; the containment chamber is recorded as the room to resume.
class OuttroJupiter final : public RoomOf<OuttroJupiter> {
public:
    static const Tap kTaps[];
    static const Cue kTimeline[];

    OuttroJupiter(std::shared_ptr<AssetManager> assets, Services& services);

    // The sky is the room's `bg`.
    std::shared_ptr<Image> europa;
    std::shared_ptr<Image> station;
    std::shared_ptr<Image> window;
    std::shared_ptr<Image> awesome;
    std::shared_ptr<Sprite> TextBlockSprite;
    std::shared_ptr<Image> tblock00;
    std::shared_ptr<Image> tblock01;
    std::shared_ptr<Sprite> YesNo;
    std::shared_ptr<Image> yes;
    std::shared_ptr<Image> no;
    // The page: 0 to 4 the story (4 asks the question), 5 the closing page after Yes, 6 after No.
    int currentPos = 0;

private:
    void build() override;
    void enter() override;

    void onFrameTick();
    void AnimateBg();
    void AnimateWindow();
    void FadeInAwesome();
    void firstPage();
    void TextFaderPart00();
    void afterPageIn();
    void TextFaderPart01();
    void TextFaderPart02(int YN);
    void TextFadeOutOnComplete(int YN);
    void YesNoDelay();
    void FadeInYesNo();
    void FadeOutYN();
    void EndIt(int YN);

    bool onQuestion() const { return currentPos == 4; }
    void answerYes();
    void answerNo();
    void TouchHandler();
};

} // namespace vantrel
