#pragma once
#include <array>
#include <memory>
#include <string_view>

#include "engine/display/Sprite.h"

namespace vantrel {

class AnimationGroup;
class AssetManager;
class DelayedCall;
class Event;
class Services;
class Shape;
class SheetGroup;
class Tween;

// A shared sprite sheet: the name the services look it up by, and its path under the application
// directory without ".png" / ".xml".
struct SharedSheet {
    std::string_view name;
    std::string_view path;
};

// Loads the twelve shared sprite sheets of `SHEETS` one after another while a white bar grows above
// the start-up screen, hands the groups to the services, and then fades out together with the
// start-up screen.
class PreLoader : public Sprite {
public:
    // The shared sheets, in load order.
    static constexpr std::array<SharedSheet, 12> SHEETS{{
        {"SpinWheelImages", "./media/graphics/InGame/SpinWheel/SpinWheel_Sprite_01"},
        {"CryptoBookImages", "./media/graphics/InGame/RocketRoomDesk/CryptoBook_Sprite"},
        {"NoteBookOneImages", "./media/graphics/HUD/NoteBook/NoteBook_Sprite_01"},
        {"NoteBookTwoImages", "./media/graphics/HUD/NoteBook/NoteBook_Sprite_02"},
        {"MadMagImages", "./media/graphics/InGame/Bathroom/MadMag_Sprite_01"},
        {"ContaimentCalibratorImages", "./media/graphics/InGame/ContainmentCalibrator/ContainmentCalibrator_Sprite_02"},
        {"ContainmentInteriorImages", "./media/graphics/InGame/ContainmentInterior/ContainmentInterior_Sprite_01"},
        {"ContainmentQuantumImages", "./media/graphics/InGame/ContainmentQuantum/ContainmentQuantum_Sprite_01"},
        {"DeepLabDeskImages", "./media/graphics/InGame/DeepLabDesk/DnaBook_Sprite_01"},
        {"GreenHouseVenusImages", "./media/graphics/InGame/GreenHouseVenus/GreenHouseVenus_Sprite_01"},
        {"LiftImages", "./media/graphics/InGame/Lift/Lift_Sprite_01"},
        {"RocketRoomImages", "./media/graphics/InGame/RocketRoom/RocketRoom_Sprite_03"},
    }};

    explicit PreLoader(std::shared_ptr<AssetManager> assets);
    ~PreLoader() override;

    std::shared_ptr<Shape> LoadBar;
    std::shared_ptr<DelayedCall> delayedCall;
    std::shared_ptr<AssetManager> assets;
    // The group of each row of `SHEETS`, made by its load step; null until then.
    std::array<std::shared_ptr<SheetGroup>, SHEETS.size()> groups;

    // The group of the sheet of that name, or null.
    std::shared_ptr<SheetGroup> group(std::string_view name) const;

    // Load steps 2 to 12: step k makes the group of row k, whose completion starts step k + 1.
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

    // Gives the services the groups made so far, under their names.
    void handOver(Services& services) const;

protected:
    void onDispose() override;

private:
    void onAddedToStage(Event* event = nullptr);
    void CreateLoadBar();
    void afterDelay();
    // Makes the group of row `index`; its completion grows the bar and runs `next`.
    void loadSheet(size_t index, void (PreLoader::*next)());

    std::shared_ptr<Tween> FadeTween;
    std::shared_ptr<AnimationGroup> mAnimations;
};

} // namespace vantrel
