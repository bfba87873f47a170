#pragma once
#include <memory>
#include <span>
#include <string_view>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The dumpster corner of the rear yard, a close-up: the bio-hazard barrel's lid and the dumpster's
// two lids open and close any number of times (the yard draws them as they are left); with the
// barrel open, the armed coffee pot fills with its ooze (item_CoffeePot becomes item_CoffeePotFull
// in its slot). The garbage is worth a look only once the drain's key card has been taken. Record
// "ExteriorRearDumpster": "BioLid" ("Off", "On"), "LeftLid", "RightLid" ("Open", "Closed"), "Acid"
// ("PickedUp").
class ExteriorRearDumpster final : public RoomOf<ExteriorRearDumpster> {
public:
    static const Tap kTaps[];

    ExteriorRearDumpster(std::shared_ptr<AssetManager> assets, Services& services);

    bool BioLidOpen = false;
    bool LidLeftOpen = false;
    bool LidRightOpen = false;
    bool AcidPickedUp = false;
    // The drain's key card has been taken (as stored when the close-up was built).
    bool GrateKeyCardPickedUp = false;
    std::shared_ptr<Image> bio_lid_on, bio_lid_off, left_lid_on, right_lid_on, left_lid_off, right_lid_off;

private:
    // One of the three lids: its flag, its two pictures, its hotspot and its record key.
    struct Lid {
        bool ExteriorRearDumpster::*open;
        std::shared_ptr<Image> ExteriorRearDumpster::*closedPicture;
        std::shared_ptr<Image> ExteriorRearDumpster::*openPicture;
        std::string_view hotspot;
        std::span<const Point> closedCorners;
        std::span<const Point> openCorners;
        std::string_view key;
        std::string_view openValue;
        std::string_view closedValue;
    };
    static const Lid kBioLid, kLeftLid, kRightLid;

    void build() override;
    void enter() override;

    bool bioLidOff() const { return BioLidOpen; }
    bool cardTaken() const { return GrateKeyCardPickedUp; }
    void onBack();
    void BioLidHandler();
    void LidLeftHandler();
    void LidRightHandler();
    void AcidHandler();
    void showLid(const Lid& lid);
    void toggleLid(const Lid& lid);
    void toggleDumpsterLid(const Lid& lid);
};

} // namespace vantrel
