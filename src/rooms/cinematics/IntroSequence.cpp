/*
 * Plays the opening as two stretches, one run by the clock and one by the player. build() lays out
 * kScene, enter() starts the leaves, the wind and the timeline, and the timeline's last cue brings
 * in the first page. From then on TouchHandler looks up each tap in kPageTaps by currentPage,
 * until the last step fades to black and hands over to the switcher. Animating is raised from
 * construction until the first page is fully shown, and again during each change of page.
 */
#include "rooms/cinematics/IntroSequence.h"

#include <array>
#include <cmath>
#include <span>
#include <string_view>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/utils/MathUtil.h"
#include "platform/Platform.h"
#include "rooms/play/GamePlayHandler.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"intro_01", "./media/graphics/IntroSequence/IntroSequence_spriteSheet.png"},
    {"intro_02", "./media/graphics/IntroSequence/IntroSequence_spriteSheet.xml"},
    {"intro_03", "./media/graphics/IntroSequence/IntroSequence_spriteSheet_02.png"},
    {"intro_04", "./media/graphics/IntroSequence/IntroSequence_spriteSheet_02.xml"},
};
constexpr RoomSpec kSpec{room::IntroSequence, kFiles, CurrentRoom::None};

// The ringing: after a clip's first frame, 30 frames of 0.05 s cycling through the telephone's
// pictures _01, _00, _02, _00.
constexpr std::array<ClipFrame, 30> ringing(std::string_view one, std::string_view zero, std::string_view two) {
    const std::string_view cycle[] = {one, zero, two, zero};
    std::array<ClipFrame, 30> frames{};
    // Frame 29, the last, takes cycle[29 % 4] = cycle[1], the _00 picture, so the ringing ends on
    // the same picture it keeps returning to. The 30 frames last 1.5 s.
    for (size_t i = 0; i < frames.size(); ++i) frames[i] = {cycle[i % 4], 0.05};
    return frames;
}
// These arrays must outlive kScene, whose spans point into them; as namespace constants they do.
constexpr auto kDarkRinging = ringing("phone_dark_01", "phone_dark_00", "phone_dark_02");
constexpr auto kLitRinging = ringing("phone_01", "phone_00", "phone_02");

// The scene, bottom to top. Every picture is untouchable but the dark room, the target of every tap.
struct Piece {
    // Set either image or clip, never both: build() tests clip first and would ignore the image.
    // The pointer names the member of IntroSequence that receives the finished picture.
    std::shared_ptr<Image> IntroSequence::*image = nullptr;
    std::shared_ptr<MovieClip> IntroSequence::*clip = nullptr;
    std::string_view texture{}; // a clip: the prefix of its frames
    double x = 0, y = 0;
    double alpha = 1;
    // fps and inserted are used for clips only, pivotX and touchable for images only.
    double fps = 0;
    std::span<const ClipFrame> inserted{};
    double pivotX = 0;
    bool touchable = false;
};
constexpr Piece kScene[] = {
    {.image = &IntroSequence::nightSky, .texture = "night", .x = 146, .y = 0},
    {.image = &IntroSequence::leaf02, .texture = "leaf_02", .x = 197, .y = 103},
    {.image = &IntroSequence::leaf00, .texture = "leaf_00", .x = 134, .y = 138},
    {.image = &IntroSequence::leaf01, .texture = "leaf_01", .x = 642, .y = 80, .pivotX = 302},
    {.image = &IntroSequence::dark_bg, .texture = "IntroSequence_dark", .touchable = true},
    {.clip = &IntroSequence::phone_dark_mc, .texture = "phone_dark_00", .x = 383, .y = 159, .fps = 20,
     .inserted = kDarkRinging},
    {.image = &IntroSequence::light_bg, .texture = "IntroSequence_lit", .alpha = 0},
    {.clip = &IntroSequence::phone_light_mc, .texture = "phone_0", .x = 383, .y = 159, .alpha = 0, .fps = 24,
     .inserted = kLitRinging},
    {.image = &IntroSequence::phone, .texture = "phone_off", .x = 517, .y = 18, .alpha = 0},
    {.image = &IntroSequence::page_text, .texture = "eng_text_00", .alpha = 0},
    {.image = &IntroSequence::page_text_extra, .texture = "eng_text_04", .alpha = 0},
};

// The leaves sway with the clock: degrees = amplitude x wave(t x 0.002), t in milliseconds.
constexpr double kSwayPerMillisecond = 0.002;

// The pages by step; the gong and the music come with the last one.
constexpr std::string_view kPages[] = {"eng_text_00", "eng_text_01", "eng_text_02", "eng_text_03"};
// An index into kPages, compared with the page being swapped in; move it if pages are added or
// reordered.
constexpr int kGongPage = 3;
constexpr double kPageFadeSeconds = 0.5;

// What a tap does on each step.
enum class Next { Page, Extra, End };
struct PageTap {
    bool click;
    Next next;
};
// Indexed by currentPage: steps 0 to 2 turn the page, step 3 adds the extra text, step 4 ends,
// which makes five taps.
constexpr PageTap kPageTaps[] = {
    {true, Next::Page}, {true, Next::Page}, {true, Next::Page}, {true, Next::Extra}, {false, Next::End},
};

constexpr double kBlackSeconds = 2;
constexpr double kSoundsFadeAfter = 0.5;
// Counted from the same moment as kSoundsFadeAfter. The sounds start fading at 0.5 s and take 1 s,
// so they are silent at 1.5 s, before the room is left at 2 s.
constexpr double kExitAfter = 2;
constexpr double kStreetFadeSeconds = 1.5;

} // namespace

const IntroSequence::Tap IntroSequence::kTaps[] = {
    otherwise(&IntroSequence::TouchHandler),
};

// From the build: the black lifts over 2 s, the telephone rings in the dark at 2.5 s, again with the
// room lit at 5.5 s, and is put down at 7 s, when the first page fades in.
const IntroSequence::Cue IntroSequence::kTimeline[] = {
    {2.5, &IntroSequence::StartPhone},
    {5.5, &IntroSequence::PlayPhoneTwo},
    {7.0, &IntroSequence::PlayPhoneFour},
};

IntroSequence::IntroSequence(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {
    Animating = true;
}

void IntroSequence::build() {
    for (const Piece& piece : kScene) {
        const std::string texture(piece.texture);
        if (piece.clip) {
            auto movie = clip(texture, piece.fps, piece.x, piece.y, piece.alpha);
            if (movie) {
                // Inserting at index 1 keeps the clip's own first frame in front of the ringing.
                insertFrames(*movie, 1, piece.inserted);
                movie->setLoop(false);
                // Holds the clip still until StartPhone plays it.
                movie->stop();
            }
            this->*piece.clip = movie;
        } else {
            auto image = picture(texture, piece.x, piece.y, piece.alpha);
            // leaf01 is the one piece with a pivot: the point 302 into the picture sits at x =
            // 642, so the leaf swings about that point and not about its left edge, which rests at
            // 340.
            image->setPivotX(piece.pivotX);
            image->setTouchable(piece.touchable);
            this->*piece.image = image;
        }
    }
}

void IntroSequence::enter() {
    switcher().BlackOutRectangleFade(0, kBlackSeconds);
    Animating = true;
    onEachFrame([this] { LeafAnimation(); });
    ambient().soundManager->tweenVolumeComplex("WindOne", 0, 0.5, "stop");
    ambient().LoadWindOne(true, 999);
    runTimeline(kTimeline);
}

// Each angle is computed afresh from the clock, not added to the last one, so skipped frames cause
// no drift. A full sway takes 2 pi / 0.002 ms, about 3.1 s; leaf00 and leaf01 mirror each other
// within 3 degrees.
void IntroSequence::LeafAnimation() {
    const double t = platform::getTimer() * kSwayPerMillisecond;
    leaf02->setRotation(deg2rad(std::cos(t) * 2));
    leaf00->setRotation(deg2rad(std::sin(t) * -3));
    leaf01->setRotation(deg2rad(std::sin(t) * 3));
}

// ---- the telephone ---------------------------------------------------------------------------------

void IntroSequence::StartPhone() {
    // The lit clip starts too, although it is still transparent. Either pointer may be null if
    // build() got no clip.
    for (const auto& movie : {phone_dark_mc, phone_light_mc})
        if (movie) movie->play();
    sfx().PlaySFX_Phone();
}

// The clips do not loop, and the first ring's 1.5 s of frames are over by now, so they are stopped
// and played again for the second ring.
void IntroSequence::PlayPhoneTwo() {
    for (const auto& movie : {phone_dark_mc, phone_light_mc})
        if (movie) movie->stop();
    light_bg->setAlpha(1);
    if (phone_light_mc) phone_light_mc->setAlpha(1);
    if (phone_dark_mc) phone_dark_mc->setAlpha(0);
    // Made transparent but kept in the scene, as it is the picture that takes the taps for the
    // pages still to come.
    dark_bg->setAlpha(0);
    for (const auto& movie : {phone_dark_mc, phone_light_mc})
        if (movie) movie->play();
    sfx().PlaySFX_Phone();
}

void IntroSequence::PlayPhoneFour() {
    sfx().PlaySFX_PhonePutDown();
    phone->setAlpha(1);
    for (const auto& movie : {phone_light_mc, phone_dark_mc})
        if (movie) movie->setAlpha(0);
    // Animating drops only when the page is fully visible, 0.5 s after this cue.
    linearTween(page_text, kPageFadeSeconds, "alpha", 1, [this] { Animating = false; });
}

// ---- the pages -------------------------------------------------------------------------------------

void IntroSequence::TouchHandler() {
    // Keeps the lookup inside the table's five steps, 0 to 4.
    if (currentPage < 0 || currentPage >= static_cast<int>(std::size(kPageTaps))) return;
    const PageTap tap = kPageTaps[currentPage];
    switch (tap.next) {
    case Next::Page:
        // Raised before the fade so that the new number is passed on: a tap on step 2 leads to
        // page 3, the gong page.
        ++currentPage;
        sfx().PlaySFX_ClickTiny();
        TextFadeOut(currentPage);
        break;
    case Next::Extra:
        currentPage = 4;
        sfx().PlaySFX_ClickTiny();
        TextExtraFadeIn();
        break;
    case Next::End:
        FadeOut();
        break;
    }
}

void IntroSequence::TextFadeOut(int num) {
    Animating = true;
    linearTween(page_text, kPageFadeSeconds, "alpha", 0, [this, num] { SwapText(num); });
}

void IntroSequence::SwapText(int num) {
    // Runs when the old text has reached alpha 0, so the change of picture is not seen. num stays
    // within kPages because only steps 0 to 2 turn pages.
    show(*page_text, std::string(kPages[num]));
    if (num == kGongPage) {
        sfx().PlaySFX_Gong();
        music().LoadMonsterBeat(true, 1);
    }
    TextFadeIn();
}

void IntroSequence::TextFadeIn() {
    linearTween(page_text, kPageFadeSeconds, "alpha", 1, [this] { Animating = false; });
}

void IntroSequence::TextExtraFadeIn() {
    // The last page stays visible beneath; this text is a separate picture above it.
    linearTween(page_text_extra, kPageFadeSeconds, "alpha", 1);
}

// ---- the end ---------------------------------------------------------------------------------------

void IntroSequence::FadeOut() {
    // currentPage stays at 4, so a further tap would start the ending again; touch is switched off
    // first.
    setTouchable(false);
    blackOut(1, kBlackSeconds, [this] { delayExit(); });
}

void IntroSequence::delayExit() {
    // Done once the black is complete, so the scene vanishes unseen.
    for (const auto& picture : {nightSky, dark_bg, light_bg, leaf00, leaf01, leaf02, phone, page_text, page_text_extra})
        picture->setAlpha(0);
    for (const auto& movie : {phone_dark_mc, phone_light_mc})
        if (movie) movie->setAlpha(0);
    later(kSoundsFadeAfter, [this] { FadeSounds(); });
    later(kExitAfter, [this] { handOver(); });
}

void IntroSequence::FadeSounds() {
    // MonsterBeat was started on the gong page and WindOne in enter(); both are stopped once
    // silent.
    music().soundManager->tweenVolumeComplex("MonsterBeat", 0, 1, "stop");
    ambient().soundManager->tweenVolumeComplex("WindOne", 0, 1, "stop");
}

void IntroSequence::handOver() { switcher().endOpening(*this, kStreetFadeSeconds); }

} // namespace vantrel
