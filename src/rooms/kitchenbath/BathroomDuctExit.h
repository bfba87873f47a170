#pragma once
#include <memory>
#include <string>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class MovieClip;
class Tween;

// The grate at the end of the air duct, above the server room. It is fastened from the other side
// and has a small bent hole. The spider robot, used on the hole, the grate or the duct floor, goes
// through the hole and walks there (a 10 s clip with its sounds on frames 26 and 47), then crawls
// over the far side in three 2 s steps and settles on the grate, snoring: the grate is unlocked
// (touches wait for the whole 16 s). One touch on the grate kicks it open; the next walks into the
// server room. The robot's loops are the room's own and stop when it goes.
//
// Record "BathroomDuctExit": "Splat" ("Attached"), "GrateUnlocked" and "GrateOpen" ("Yes"), read
// nested (each only when the one before holds). The robot's placing and the unlocking are saved in
// one write, so a game left meanwhile never finds a placed robot that cannot walk; a record holding
// "Splat" alone (left by older games) lets the hole, the grate or the floor start the walk.
class BathroomDuctExit final : public RoomOf<BathroomDuctExit> {
public:
    static const Tap kTaps[];
    static const FrameCue kWalkSounds[];
    // Seconds per unit of the walk clip's frame durations.
    static constexpr double anima_mult = 0.1;
    static constexpr double CRAWL_SECONDS = 2;
    static constexpr double DRILL_AGAIN_SECONDS = 1.5;
    static constexpr double KICK_ECHO_SECONDS = 1;

    BathroomDuctExit(std::shared_ptr<AssetManager> assets, Services& services);

    std::shared_ptr<Image> bg_hood, grate;
    std::shared_ptr<MovieClip> spider_mc, spider_out_mc;
    bool SpiderAttached = false, GrateUnlocked = false, GrateOpen = false, StickAttached = false;

private:
    void build() override;
    void enter() override;

    bool robotArmed() const;

    void onBack();
    void onHole();
    void onGrate();
    void onFloor();
    void HoleHandler();
    void WallsHandler();
    void SpiderHandler();
    void PlaySpider();
    void walkyBot();
    void clickyBot();
    void PlaySpiderOut();
    void PlaySpiderOutTwo();
    void PlaySpiderOutThree();
    void SpiderOnComplete();
    void GrateHandler();
    // Puts the crawl clip at a point and angle (degrees) and tweens it to another for a crawl step.
    std::shared_ptr<Tween> crawl(double fromX, double fromY, double degrees, double toX, double toY,
                                       const std::string& transition);
};

} // namespace vantrel
