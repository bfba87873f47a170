#pragma once
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "engine/geom/Point.h"

namespace vantrel {

class AnimationGroup;
class Image;
class Room;
class SoundFX;
class Sprite;

// A document opened over a room: a book, a letter, a phone, a post-it. What it shows and how it is
// kept are data; the room calls open, close and turn from its touch table.
struct OverlaySpec {
    // The page pictures of the room's textures, page 0 first, shown at (pageX, pageY).
    std::span<const std::string_view> pages{};
    double pageX = 0;
    double pageY = 0;
    // The record key that keeps the document open across visits, and its two values (empty: not kept).
    std::string_view openKey{};
    std::string_view openValue = "open";
    std::string_view closedValue = "closed";
    // The record key of the page on view, stored as an int (empty: every opening shows page 0).
    std::string_view pageKey{};
    // The notebook note added when the document is opened by the player (not when a visit restores
    // it): one page, or a spread when both are given.
    std::string_view noteLeft{};
    std::string_view noteRight{};
    // The page-turn hotspots of the room while the document is open (none for a single page).
    std::string_view nextHotspot = "openBookNext";
    std::string_view prevHotspot = "openBookBack";
    std::span<const Point> nextCorners{};
    std::span<const Point> prevCorners{};
    // The effect the player's opening, closing and page turns play (none when null).
    void (SoundFX::*sound)() = nullptr;
    // A repeating tone the document gives while it is open (a phone's, a speaker's), with a sound
    // wave picture of the room's textures over the page at (waveX, waveY): the player's opening
    // starts the tone once the document has faded in and fades the wave in over 1 s, the room busy
    // meanwhile; a visit that finds the document open shows the wave and plays the tone at once;
    // closing stops the tone at the touch, and the room's going stops it too. `tone` plays the
    // effect with a repeat count (given `toneRepeats`), `toneId` is its id.
    std::string_view wave{};
    double waveX = 0;
    double waveY = 0;
    void (SoundFX::*tone)(double) = nullptr;
    double toneRepeats = 999;
    std::string_view toneId{};
    // A texture of the room's that dims the room behind the page, stretched over the whole stage at
    // half alpha (empty: a half-dark black backdrop).
    std::string_view backdrop{};
};

// The open document of a room: a layer on top of the room (a half-dark backdrop over the whole stage,
// or the `backdrop` picture its `OverlaySpec` names, and the page picture), with the room's back button raised above
// it. Opening by the player fades it in over 0.5 s and closing fades it out over 0.5 s, both with the
// room `Animating` (and its tone's wave 1 s more); a visit that finds the document kept open shows it
// at once at its kept page. The layer's fades run in a group of their own inside the room's, so
// closing stops only the document's animation, not a pending step of the room.
class Overlay {
public:
    Overlay(Room& room, const OverlaySpec& spec);
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    bool isOpen() const { return mLayer != nullptr; }
    int page() const { return mPage; }
    const std::shared_ptr<Sprite>& layer() const { return mLayer; }
    const std::shared_ptr<Image>& pagePicture() const { return mPagePicture; }
    // The sound wave while the document is open (with a tone), else null.
    const std::shared_ptr<Image>& wavePicture() const { return mWave; }

    // Opens it when the room's record keeps it open, at the kept page (a page out of range: page 0).
    void restore();
    // The player opens it: kept open, the note added, faded in; `shown` runs when the fade has ended
    // and the room is no longer busy (a phone's tone that starts once the handset is up).
    void open(std::function<void()> shown = {});
    // The player closes it: kept closed, faded out, then taken away, after which `gone` runs (a sound
    // that plays while the document is shown stops then). The page stays for the next opening in the
    // same visit.
    void close(std::function<void()> gone = {});
    // Steps the page by delta, wrapping round, and keeps it.
    void turn(int delta);

private:
    void show(bool animated, std::function<void()> shown = {});
    void showPage();
    void playSound();
    // Starts the tone (the room stops it when it goes).
    void playTone();
    // The tone starts and the wave fades in, the room busy meanwhile; then `shown`.
    void waveIn(std::function<void()> shown);

    Room& mRoom;
    OverlaySpec mSpec;
    int mPage = 0;
    std::shared_ptr<Sprite> mLayer;
    std::shared_ptr<Image> mPagePicture;
    std::shared_ptr<Image> mWave;
    bool mToneOwned = false;
    std::shared_ptr<AnimationGroup> mAnimations;
};

} // namespace vantrel
