#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class MovieClip;

// The opening a new game plays before the first room: a dark room at night (the room in front of a
// night sky and three swaying leaves), a telephone that rings in the dark and then with the room lit
// and is put down, and five text pages the player taps through. The gong and "MonsterBeat" come with
// the fourth page; the fifth tap fades to black and hands over to play in the street with the HUD
// and a declared game. It records no current room: a game left during it starts with it again.
class IntroSequence final : public RoomOf<IntroSequence> {
public:
    static const Tap kTaps[];
    static const Cue kTimeline[];

    IntroSequence(std::shared_ptr<AssetManager> assets, Services& services);

    std::shared_ptr<Image> nightSky;
    std::shared_ptr<Image> dark_bg;
    std::shared_ptr<Image> light_bg;
    std::shared_ptr<Image> leaf00;
    std::shared_ptr<Image> leaf01;
    std::shared_ptr<Image> leaf02;
    std::shared_ptr<MovieClip> phone_dark_mc;
    std::shared_ptr<MovieClip> phone_light_mc;
    std::shared_ptr<Image> phone;
    std::shared_ptr<Image> page_text;
    std::shared_ptr<Image> page_text_extra;
    // The text step reached: 0 to 3 on the pages, 4 once the extra text is shown.
    int currentPage = 0;

private:
    void build() override;
    void enter() override;

    void LeafAnimation();
    void StartPhone();
    void PlayPhoneTwo();
    void PlayPhoneFour();
    void TouchHandler();
    void TextFadeOut(int num);
    void SwapText(int num);
    void TextFadeIn();
    void TextExtraFadeIn();
    void FadeOut();
    void delayExit();
    void FadeSounds();
    void handOver();
};

} // namespace vantrel
