#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The worn table in the back office: the chisel and a book to take, a strong metal case that opens
// and closes by touch with a slide in its foam, the way to the paper and to the chalkboard, and
// look-at lines. Record "BuildingOfficeTable": "Chisel", "Book", "Stone" ("PickedUp"), "Case"
// ("Open", "Closed"), read by the back office and the hints.
class BuildingOfficeTable final : public RoomOf<BuildingOfficeTable> {
public:
    static const Tap kTaps[];

    BuildingOfficeTable(std::shared_ptr<AssetManager> assets, Services& services);

    bool CaseOpen = false;
    bool ChiselPickedUp = false;
    bool StonePickedUp = false;
    bool BookPickedUp = false;
    std::shared_ptr<Image> stone, lid_on, lid_off, chisel, book;

private:
    void build() override;
    void enter() override;

    bool caseOpen() const { return CaseOpen; }
    void showCase();
    void onBack();
    void toChalkboard();
    void toPaper();
    void ChiselHandler();
    void BookHandler();
    void CaseHandler();
    void StoneHandler();
    void LampHandler();
};

} // namespace vantrel
