#include "rooms/greenhouse/GreenHouseVenus.h"

#include <string>
#include <string_view>

#include "engine/animation/AnimationGroup.h"
#include "engine/animation/DelayedCall.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/utils/AssetManager.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/ItemTable.h"
#include "services/Services.h"
#include "services/SheetGroup.h"
#include "services/sound/Ambient.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"greenHouseVenus_01", "GreenHouseVenus/greenHouseVenus_bg.jpg"},
};
constexpr RoomSpec kSpec{room::GreenHouseVenus, kFiles};

constexpr Point kMouth[] = {{240, 213}, {233, 128}, {254, 97},  {342, 80}, {430, 110},
                            {490, 206}, {460, 328}, {379, 343}, {278, 274}};
constexpr Point kLeft[] = {{72, 406}, {143, 346}, {274, 361}, {285, 449}, {180, 490}};
constexpr Point kRight[] = {{629, 306}, {709, 316}, {774, 369}, {774, 408}, {682, 408}, {571, 395}};

// Each plant's clip in the preloaded sheet (open to shut in its built order), its record key and its
// first delay after an arrival.
struct PlantSpec {
    std::string_view prefix;
    double fps, x, y;
    std::string_view key;
    double firstDelay;
};
constexpr PlantSpec kPlants[GreenHouseVenus::PLANTS] = {
    {"main_0", 9, 159, 0, "Mouth", 6},
    {"left_0", 12, 41, 323, "Left", 2},
    {"right_0", 12, 553, 291, "Right", 4},
};
constexpr PlantSpec kDisc{"disc_0", 9, 358, 189, {}, 0};
// The delay after each movement, by the look-at counter (0, 1, 2).
constexpr double kNextDelay[] = {4, 8, 2};

constexpr LookLines kWedgedLines = {"The piece of metal is preventing the plant from closing it's mouth.",
                                    "I'd better not try to touch... it still could be dangerous.",
                                    "The piece of metal has wedged the mouth of th plant open."};

} // namespace

const GreenHouseVenus::Tap GreenHouseVenus::kTaps[] = {
    // The back button comes first: the close-up can be left while the plants move.
    back(&GreenHouseVenus::onBack),
    spot("mouth", kMouth, &GreenHouseVenus::MouthHandler),
    spot("left", kLeft, &GreenHouseVenus::LeftHandler),
    spot("right", kRight, &GreenHouseVenus::RightHandler),
};

GreenHouseVenus::GreenHouseVenus(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void GreenHouseVenus::build() {
    background();
    const RoomRecord own = record();
    MetalAttached = own.is("MetalAttached", "Yes");
    DiscPickedUp = MetalAttached && own.is("Disc", "PickedUp");

    // The plants' pictures come from the preloaded sheet.
    const auto sheet = services().sheet("GreenHouseVenusImages");
    const AssetManager& plants = sheet && sheet->assets ? *sheet->assets : assets();
    const auto makeClip = [&](const PlantSpec& spec, bool shut) {
        auto made = clipFrom(plants, std::string(spec.prefix), spec.fps, spec.x, spec.y);
        if (!made) return made;
        made->setLoop(false);
        made->setReverse(shut);
        made->stop();
        return made;
    };
    for (Plant plant : {Left, Right, Mouth}) {
        Closed[plant] = own.is(std::string(kPlants[plant].key), "Closed");
        plant_mc[plant] = makeClip(kPlants[plant], Closed[plant]);
    }
    disc_mc = makeClip(kDisc, Closed[Mouth]);
    if (disc_mc) disc_mc->setAlpha(DiscPickedUp ? 0 : 1);
    metal = pictureFrom(plants, "metal", 248, 124, MetalAttached ? 1 : 0);
}

void GreenHouseVenus::enter() {
    for (Plant plant : {Mouth, Left, Right}) {
        if (!plant_mc[plant]) continue;
        plant_mc[plant]->addEventListener(Event::COMPLETE, EventListener([this, plant] { onPlantComplete(plant); }));
        // The wedged mouth never moves again.
        if (plant != Mouth || !MetalAttached) armPlant(plant, kPlants[plant].firstDelay);
    }
}

// Once the walk is taken the plants stop moving here, as in the greenhouse: the record the next
// room is built from stays what this one last wrote.
void GreenHouseVenus::onLeave() {
    for (Plant plant : {Mouth, Left, Right}) {
        dropTimer(plant);
        if (plant_mc[plant]) plant_mc[plant]->removeEventListeners(Event::COMPLETE);
    }
}

void GreenHouseVenus::onBack() {
    leaveTo(room::GreenHouse);
}

// ---- the plants ------------------------------------------------------------------------------------

void GreenHouseVenus::armPlant(Plant plant, double seconds) {
    plantTimer[plant] = later(seconds, [this, plant] { PlayVenus(plant); });
}

void GreenHouseVenus::dropTimer(Plant plant) {
    if (plantTimer[plant]) animations().remove(plantTimer[plant]);
    plantTimer[plant].reset();
}

void GreenHouseVenus::PlayVenus(Plant plant) {
    plantTimer[plant].reset();
    sfx().PlaySFX_SlimeMove();
    toggle(plant);
}

void GreenHouseVenus::toggle(Plant plant) {
    Closed[plant] = !Closed[plant];
    write(std::string(kPlants[plant].key), Closed[plant] ? "Closed" : "Open");
    if (!plant_mc[plant]) return;
    PlantAnimating[plant] = true;
    plant_mc[plant]->play();
    if (plant == Mouth && disc_mc) disc_mc->play();
}

// At rest the clip shows its last picture as frame 0 of the other order, ready to play back; the
// next movement comes after the shared cycle's delay.
void GreenHouseVenus::onPlantComplete(Plant plant) {
    for (const auto& movie : {plant_mc[plant], plant == Mouth ? disc_mc : nullptr}) {
        if (!movie) continue;
        movie->pause();
        movie->setReverse(Closed[plant]);
        movie->stop();
    }
    PlantAnimating[plant] = false;
    const double delay = kNextDelay[RONum >= 0 && RONum <= 2 ? RONum : 0];
    RONum = (RONum + 1) % 3;
    if (plant != Mouth || !MetalAttached) armPlant(plant, delay);
    if (plant == Left && !Closed[plant]) ambient().LoadSlipperyPlants(true, 999);
}

void GreenHouseVenus::sidePlant(Plant plant) {
    if (PlantAnimating[plant]) return;
    sfx().PlaySFX_SlimeMove();
    dropTimer(plant);
    toggle(plant);
}

void GreenHouseVenus::MouthHandler() {
    if (PlantAnimating[Mouth]) return;
    dropTimer(Mouth);
    Inventory& inventory = *switcher().InventoryObj;
    if (!MetalAttached) {
        if (inventory.isArmed(Item::Metal) && !Closed[Mouth]) {
            // Wedged open for good: the mouth's timer stays withdrawn.
            sfx().PlaySFX_ThakThree();
            sfx().PlaySFX_SlimePlop();
            MetalAttached = true;
            metal->setAlpha(1);
            write({{"MetalAttached", "Yes"}, {"Mouth", "Open"}});
            inventory.removeItemFromInventory(Item::Metal);
        } else if (inventory.isArmed(Item::CoffeePotFull)) {
            say("I don't think bio-chemical waste will improve this situation...");
        } else if (Closed[Mouth]) {
            // The metal, armed, stays armed while the mouth opens.
            sfx().PlaySFX_SlimeMove();
            toggle(Mouth);
        } else {
            sfx().PlaySFX_SlimeMove();
            toggle(Mouth);
            if (RONum == 2) {
                RONum = 0;
                say("I won't be able to get the disc so long as keeps closing.");
            } else if (RONum >= 0 && RONum < 2) {
                ++RONum;
            }
        }
        return;
    }
    sfx().PlaySFX_SlimePlop();
    if (!DiscPickedUp) {
        if (disc_mc) DiscPickedUp = takeItem(Item::KomaDial, *disc_mc, "Disc");
        return;
    }
    lookAt(kWedgedLines);
}

} // namespace vantrel
