/*
 * Serves several picture-only rooms with one class, the differences being held in a Member.
 * factory() binds a Member to a registry entry; the room it makes takes its files from the
 * Member's spec, its notebook pages in enter() and its way back in onBack(). The room keeps a
 * reference to the Member, not a copy.
 */
#include "rooms/officeback/SinglePictureCloseUp.h"

#include <string>

#include "rooms/play/GamePlayHandler.h"
#include "screens/notebook/NoteBook.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kChalkboardFiles[] = {
    {"buildingOfficeChalkboard_01", "BuildingOfficeChalkboard/buildingOfficeChalkboard_bg.jpg"},
};
constexpr RoomFile kLiftWallFiles[] = {
    {"liftWall_01", "LiftWall/liftWall_bg.jpg"},
};

} // namespace

// The chalkboard returns to the back office also when it was opened from the table.
const SinglePictureCloseUp::Member SinglePictureCloseUp::Chalkboard{
    .spec = {room::BuildingOfficeChalkboard, kChalkboardFiles},
    .page = "chalkboard",
    .rightPage = {},
    .backTo = room::BuildingOfficeBack,
};
const SinglePictureCloseUp::Member SinglePictureCloseUp::LiftWall{
    .spec = {room::LiftWall, kLiftWallFiles},
    .page = "periodic_page_00",
    .rightPage = "periodic_page_01",
    .backTo = room::Lift,
};

const SinglePictureCloseUp::Tap SinglePictureCloseUp::kTaps[] = {
    back(&SinglePictureCloseUp::onBack),
};

// The base is built before mMember, so its spec has to come from the parameter.
SinglePictureCloseUp::SinglePictureCloseUp(const Member& member, std::shared_ptr<AssetManager> assets,
                                           Services& services)
    : RoomOf(member.spec, kTaps, std::move(assets), services), mMember(member) {}

RoomRegistry::Factory SinglePictureCloseUp::factory(const Member& member) {
    // The member is captured by reference and passed on as one, so it must outlive both the
    // factory and the rooms it makes. The static members do; a temporary would leave a dangling
    // reference.
    return [&member](std::shared_ptr<AssetManager> assets, Services& services) -> std::shared_ptr<Room> {
        return std::make_shared<SinglePictureCloseUp>(member, std::move(assets), services);
    };
}

void SinglePictureCloseUp::build() { background(); }

void SinglePictureCloseUp::enter() {
    NoteBook& notebook = *switcher().NoteBookObj;
    // An unset right page selects the single form: the chalkboard adds "chalkboard" alone, the
    // lift wall the pair "periodic_page_00" and "periodic_page_01".
    if (mMember.rightPage.empty()) notebook.AddToNoteBookSingle(std::string(mMember.page));
    else notebook.AddToNoteBookDouble(std::string(mMember.page), std::string(mMember.rightPage));
}

void SinglePictureCloseUp::onBack() {
    sfx().PlaySFX_Powm();
    walk(mMember.backTo, Walk::Cross);
}

} // namespace vantrel
