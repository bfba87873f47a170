#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class Sprite;

// The asteroid kept in the lab. Before its ring puzzle is solved it floats, shows the pieces set into
// it (as the puzzle's record says) and leads to the puzzle. On the first visit after the solve it
// breaks: it booms and shakes, a glow and a white-out hide the change to its broken pieces, the white
// clears and the glow shrinks away (7.7 s; touches come back at 4.2 s). The broken pieces float, each
// its own way, round the blue pearl, which is taken.
//
// Record "LabAsteriod": "AsteroidBroken" ("Yes"; saved as the break starts), "Pearl" ("PickedUp").
// It reads "LabAsteriodPuzzle", never writes it.
class LabAsteriod final : public RoomOf<LabAsteriod> {
public:
    static const Tap kTaps[];
    static constexpr double HUM_DELAY_SECONDS = 0.5;
    static constexpr double RUMBLE_FADE_SECONDS = 0.5;
    static constexpr double WHITE_SECONDS = 1;
    static constexpr double GLOW_SECONDS = 2;
    static constexpr double SHAKE = 2;           // the largest step of the shaking, each way

    LabAsteriod(std::shared_ptr<AssetManager> assets, Services& services);

    bool AsteroidBroken = false;
    bool PuzzleSolved = false;
    bool PearlPickedUp = false;

    std::shared_ptr<Sprite> asteriodSprite, brokenAsteriodSprite;
    std::shared_ptr<Image> asteriod, asteriod_p00, asteriod_p01, asteriod_p02, asteriod_p03, asteriod_p04,
        asteriod_pball, asteriod_lit, asteriod_cracks;
    std::shared_ptr<Image> brokenDebris, brokenAsteriod_p00, brokenAsteriod_p01, brokenAsteriod_p02,
        brokenAsteriod_p03, brokenAsteriod_p04, brokenAsteriod_p05, brokenPearl;
    std::shared_ptr<Image> light_blow, whiteOut;

private:
    void build() override;
    void enter() override;

    bool intact() const { return !AsteroidBroken; }
    bool broken() const { return AsteroidBroken; }

    void CreateAsteriodSprite();
    void CreateBrokenAsteriodSprite(bool hidden);
    void onBack();
    void toPuzzle();
    void PearlHandler();

    // What moves each frame.
    enum class Motion { Float, Shake, Still, BrokenFloat };
    Motion mMotion = Motion::Float;
    void move();

    // The break, timed from the build.
    static const Cue kBreak[];
    void BreakAsteriord();
    void DelayCompleteWhite();
    void FadeOutWhite();
    void CompleteWhiteOut();
    void BreakDone();
};

} // namespace vantrel
