/*
 * Lays a document over its room and ties it to the room's record, notebook, hotspots and sounds.
 * Both restore and open end in show, which builds the layer; the animated way keeps the room
 * `Animating`, and so deaf to touches, until the fades are over. The layer is dropped only when
 * close has faded it out, so isOpen stays true during that fade. The room is held by reference and
 * must outlive the overlay.
 */
#include "rooms/kit/Overlay.h"

#include <utility>

#include "engine/animation/AnimationGroup.h"
#include "engine/animation/Tween.h"
#include "engine/display/Graphics.h"
#include "engine/display/Image.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "rooms/kit/EffectLoops.h"
#include "rooms/kit/Room.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/common/ScreenParts.h"
#include "screens/hud/GoBackButton.h"
#include "screens/notebook/NoteBook.h"
#include "services/Services.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {
constexpr double FADE_SECONDS = 0.5;
constexpr double WAVE_SECONDS = 1;
constexpr double BACKDROP_ALPHA = 0.5;
constexpr double STAGE_WIDTH = Services::STAGE_WIDTH;
constexpr double STAGE_HEIGHT = Services::STAGE_HEIGHT;
} // namespace

Overlay::Overlay(Room& room, const OverlaySpec& spec) : mRoom(room), mSpec(spec) {}

Overlay::~Overlay() {
    // The fades' end callbacks hold a plain `this`, so their group has to end together with the
    // overlay.
    if (mAnimations) mAnimations->dispose();
}

void Overlay::restore() {
    if (mSpec.openKey.empty()) return;
    const RoomRecord record = mRoom.record();
    if (!record.is(std::string(mSpec.openKey), mSpec.openValue)) return;
    // The page must be known before show, which draws it at once; with three pages the accepted
    // range is 0 to 2.
    if (!mSpec.pageKey.empty())
        mPage = static_cast<int>(
            record.integer(std::string(mSpec.pageKey), 0, 0, static_cast<std::int64_t>(mSpec.pages.size()) - 1));
    // Goes to show directly and not through open, so a restored document plays no opening effect,
    // writes nothing and adds no note.
    show(false);
}

void Overlay::open(std::function<void()> shown) {
    if (isOpen()) return;
    playSound();
    // Written at the touch and not after the fade, so a room that goes in mid-fade still finds the
    // document open at the next visit.
    if (!mSpec.openKey.empty()) mRoom.write(std::string(mSpec.openKey), std::string(mSpec.openValue));
    if (auto& notebook = mRoom.switcher().NoteBookObj) {
        if (!mSpec.noteRight.empty())
            notebook->AddToNoteBookDouble(std::string(mSpec.noteLeft), std::string(mSpec.noteRight));
        else if (!mSpec.noteLeft.empty())
            notebook->AddToNoteBookSingle(std::string(mSpec.noteLeft));
    }
    show(true, std::move(shown));
}

void Overlay::show(bool animated, std::function<void()> shown) {
    mLayer = std::make_shared<Sprite>();
    std::shared_ptr<DisplayObject> backdrop;
    if (!mSpec.backdrop.empty()) {
        auto picture = pictureOf(mRoom.assets(), std::string(mSpec.backdrop));
        picture->setWidth(STAGE_WIDTH);
        picture->setHeight(STAGE_HEIGHT);
        backdrop = picture;
    } else {
        auto shape = std::make_shared<Shape>();
        Graphics& g = shape->graphics();
        g.beginFill(0x000000, 1);
        for (const Point& p : {Point(0, 0), Point(STAGE_WIDTH, 0), Point(STAGE_WIDTH, STAGE_HEIGHT), Point(0, STAGE_HEIGHT)})
            g.lineTo(p.x, p.y);
        g.endFill(false);
        backdrop = shape;
    }
    backdrop->setAlpha(BACKDROP_ALPHA);
    backdrop->setTouchable(false);
    mLayer->addChild(backdrop);
    // The picture is made with page 0 whatever page is kept; showPage below then puts the page on
    // view.
    mPagePicture = pictureOf(mRoom.assets(), mSpec.pages.empty() ? std::string() : std::string(mSpec.pages[0]));
    mPagePicture->setTouchable(false);
    mPagePicture->setX(mSpec.pageX);
    mPagePicture->setY(mSpec.pageY);
    mLayer->addChild(mPagePicture);
    showPage();
    if (!mSpec.wave.empty()) {
        mWave = pictureOf(mRoom.assets(), std::string(mSpec.wave));
        mWave->setTouchable(false);
        mWave->setX(mSpec.waveX);
        mWave->setY(mSpec.waveY);
        mWave->setAlpha(animated ? 0 : 1);
        mLayer->addChild(mWave);
    }
    mRoom.addChild(mLayer);
    // Adding the button again brings it above the layer. It is null while the room is still in
    // `build`; the room then adds it later, above this layer as well.
    if (mRoom.goback) mRoom.addChild(mRoom.goback);
    // These belong to the room and not to the layer, so removing the layer does not take them
    // away: close removes them by name.
    if (!mSpec.nextCorners.empty()) mRoom.hotspots().add(mSpec.nextHotspot, mSpec.nextCorners, &mRoom);
    if (!mSpec.prevCorners.empty()) mRoom.hotspots().add(mSpec.prevHotspot, mSpec.prevCorners, &mRoom);

    if (!animated) {
        mLayer->setAlpha(1);
        playTone();
        return;
    }
    mLayer->setAlpha(0);
    mRoom.Animating = true;
    mAnimations = AnimationGroup::create(mLayer, &mRoom.animations());
    auto fade = std::make_shared<Tween>(mLayer, FADE_SECONDS);
    fade->fadeTo(1);
    fade->setOnComplete([this, shown = std::move(shown)] {
        // Cleared before `shown` runs, so that the callback finds the room free and may set the
        // flag for an animation of its own. With a tone, waveIn sets it again within the same
        // call, so no touch comes between.
        mRoom.Animating = false;
        if (mSpec.tone) waveIn(shown);
        else if (shown) shown();
    });
    mAnimations->add(fade);
}

void Overlay::waveIn(std::function<void()> shown) {
    mRoom.Animating = true;
    playTone();
    if (!mWave) {
        mRoom.Animating = false;
        if (shown) shown();
        return;
    }
    auto fade = std::make_shared<Tween>(mWave, WAVE_SECONDS);
    fade->fadeTo(1);
    fade->setOnComplete([this, shown = std::move(shown)] {
        mRoom.Animating = false;
        if (shown) shown();
    });
    mAnimations->add(fade);
}

void Overlay::playTone() {
    if (!mSpec.tone) return;
    // The id is handed to the room once, however often the document is opened; a second time would
    // only add it to the room's list again.
    if (!mToneOwned) mRoom.ownLoop(std::string(mSpec.toneId));
    mToneOwned = true;
    (mRoom.sfx().*mSpec.tone)(mSpec.toneRepeats);
}

void Overlay::close(std::function<void()> gone) {
    if (!isOpen()) return;
    if (!mSpec.toneId.empty()) stopEffect(mRoom.sfx(), std::string(mSpec.toneId));
    playSound();
    if (!mSpec.openKey.empty()) mRoom.write(std::string(mSpec.openKey), std::string(mSpec.closedValue));
    // An opening fade or wave still under way would work against the fade-out. Its end callback
    // goes with the group, so a `shown` still waiting is not called.
    if (mAnimations) mAnimations->dispose();
    mAnimations = AnimationGroup::create(mLayer, &mRoom.animations());
    mRoom.Animating = true;
    auto fade = std::make_shared<Tween>(mLayer, FADE_SECONDS);
    fade->fadeTo(0);
    std::shared_ptr<Sprite> layer = mLayer;
    // The callback holds the layer itself, which keeps it alive to the end of the fade and lets
    // the members be cleared only if they still belong to it.
    fade->setOnComplete([this, layer, gone = std::move(gone)] {
        mRoom.hotspots().remove(mSpec.nextHotspot);
        mRoom.hotspots().remove(mSpec.prevHotspot);
        mRoom.Animating = false;
        layer->removeFromParent(true);
        if (mLayer == layer) {
            mLayer.reset();
            mPagePicture.reset();
            mWave.reset();
        }
        if (gone) gone();
    });
    mAnimations->add(fade);
}

void Overlay::turn(int delta) {
    const int count = static_cast<int>(mSpec.pages.size());
    if (count == 0) return;
    playSound();
    // In C++ the remainder keeps the sign of the dividend, hence the added count: of 3 pages, one
    // back from page 0 gives -1, then 2; one on from page 2 gives 0, then 3, then 0.
    mPage = ((mPage + delta) % count + count) % count;
    if (!mSpec.pageKey.empty()) mRoom.write(std::string(mSpec.pageKey), mPage);
    showPage();
}

void Overlay::playSound() {
    if (mSpec.sound) (mRoom.sfx().*mSpec.sound)();
}

void Overlay::showPage() {
    // With the document closed there is no picture to change, but a turn still moves and keeps the
    // page for the next opening.
    if (!mPagePicture || mSpec.pages.empty()) return;
    mRoom.show(*mPagePicture, std::string(mSpec.pages[static_cast<size_t>(mPage)]));
}

} // namespace vantrel
