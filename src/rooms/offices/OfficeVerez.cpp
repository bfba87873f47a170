/*
 * Shows one still picture with four outlines that answer with a line each; entering asks for the
 * ambient loop and the notebook entry, and back leads to the cubicle.
 */
#include "rooms/offices/OfficeVerez.h"

#include "rooms/play/GamePlayHandler.h"
#include "screens/notebook/NoteBook.h"
#include "services/sound/Ambient.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {{"officeVerez_01", "OfficeVerez/officeVerez_bg.jpg"}};
constexpr RoomSpec kSpec{room::OfficeVerez, kFiles};

constexpr Point kVerez[] = {{129, 31}, {363, 31}, {355, 84}, {281, 108}, {123, 110}};
constexpr Point kHead[] = {{443, 280}, {496, 37}, {621, 35}, {696, 220}, {583, 388}};
// Overlaps the head's outline in a thin strip: (454, 236), for example, lies inside both, so the
// order in `kTaps` matters.
constexpr Point kCube[] = {{298, 159}, {375, 118}, {460, 155}, {456, 238}, {395, 298}, {310, 248}};
constexpr Point kMpp[] = {{131, 211}, {206, 181}, {311, 250}, {360, 437}, {360, 437}, {136, 470}};

} // namespace

// Where the cube reaches into the head's outline, the head answers.
const OfficeVerez::Tap OfficeVerez::kTaps[] = {
    back(&OfficeVerez::onBack),
    says("verez", kVerez, "'Advanced Digital Intellect & Memory Module.'"),
    says("head", kHead, "The rendering referes to the head as a 'Brain Case'"),
    says("cube", kCube, "I believe the cube is the VEREZ unit, a sort of artificial brain."),
    says("mpp", kMpp,
         "Magnetic Pulse Programmer... I think this device is used to install programs onto the artificial brain..."),
};

OfficeVerez::OfficeVerez(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void OfficeVerez::build() { background(); }

void OfficeVerez::enter() {
    ambient().LoadDread(true, 999);
    // Without a notebook the entry is skipped for this visit; the next visit asks again, since
    // nothing here remembers whether it was added.
    if (const auto& notebook = switcher().NoteBookObj) notebook->AddToNoteBookSingle("adimmzzz");
}

void OfficeVerez::onBack() {
    leaveTo(room::OfficeDraftsman);
}

} // namespace vantrel
