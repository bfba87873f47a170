/*
 * Shows the sculpture's plate as a plain background with a back button, and uses the act of
 * entering to file its notebook page.
 */
#include "rooms/exterior/ExteriorCubeInfo.h"

#include "rooms/play/GamePlayHandler.h"
#include "screens/notebook/NoteBook.h"
#include "services/sound/Ambient.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"exteriorCubeInfo_01", "ExteriorCubeInfo/exteriorCubeInfo_bg.jpg"},
};
constexpr RoomSpec kSpec{room::ExteriorCubeInfo, kFiles};

} // namespace

const ExteriorCubeInfo::Tap ExteriorCubeInfo::kTaps[] = {
    back(&ExteriorCubeInfo::onBack),
};

ExteriorCubeInfo::ExteriorCubeInfo(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void ExteriorCubeInfo::build() { background(); }

void ExteriorCubeInfo::enter() {
    ambient().LoadCityHum(true, 999);
    // The notebook pointer is tested first, so entering without a notebook still opens the plate
    // and merely files no page.
    if (auto& notebook = switcher().NoteBookObj) notebook->AddToNoteBookSingle("vantreldyne");
}

// The plate's back button makes no sound.
void ExteriorCubeInfo::onBack() { walk(room::ExteriorCube, Walk::Cross); }

} // namespace vantrel
