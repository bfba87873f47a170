#pragma once
#include <memory>

#include "engine/display/Sprite.h"
#include "screens/SheetGroups.h"

namespace vantrel {

class AnimationGroup;
class AssetManager;
class ContaimentCalibratorEmbedded;
class ContainmentInteriorEmbedded;
class ContainmentQuantumEmbedded;
class CryptoBookEmbedded;
class DeepLabDeskEmbedded;
class DelayedCall;
class Event;
class Game;
class GreenHouseVenusEmbedded;
class LiftEmbedded;
class MadMagEmbedded;
class NoteBookOneEmbedded;
class NoteBookTwoEmbedded;
class RocketRoomEmbedded;
class Shape;
class SpinWheelEmbedded;
class Tween;

// Loads the twelve shared sprite sheets one after another while a white bar grows above the
// start-up screen, hands the groups to the root, and then fades out together with the start-up
// screen.
class PreLoader : public Sprite, public SheetGroups {
public:
    explicit PreLoader(std::shared_ptr<AssetManager> assets);
    ~PreLoader() override;


    std::shared_ptr<Shape> LoadBar;
    std::shared_ptr<DelayedCall> delayedCall;
    std::shared_ptr<AssetManager> assets;

    void SecondLoad();
    void ThirdLoad();
    void ForthLoad();
    void FiveLoad();
    void SixthLoad();
    void SeventhLoad();
    void EigthLoad();
    void NinthLoad();
    void TenthLoad();
    void EleventhLoad();
    void TwelvethLoad();
    void ThirteenthLoad();

    void IncreaseBarSize(bool last = false);
    void OnLoadComplete();
    void fadeOut();
    void DisposeOf();

    // Copies the twelve group fields into the root's fields of the same names.
    void handOver(Game& game) const;

protected:
    void onDispose() override;

private:
    void onAddedToStage(Event* event = nullptr);
    void CreateLoadBar();
    void afterDelay();

    std::shared_ptr<Tween> FadeTween;
    std::shared_ptr<AnimationGroup> mAnimations;
};

} // namespace vantrel
