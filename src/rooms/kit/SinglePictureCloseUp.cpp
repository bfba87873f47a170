/*
 * Runs a close-up made of one background picture, driven by a `Member` held by reference. Entering
 * adds the member's page or spread to the notebook, and the back row of the touch table leads to
 * `onBack`, which leaves for the member's room.
 */
#include "rooms/kit/SinglePictureCloseUp.h"

#include <string>

#include "rooms/play/GamePlayHandler.h"
#include "screens/notebook/NoteBook.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

const SinglePictureCloseUp::Tap SinglePictureCloseUp::kTaps[] = {
    back(&SinglePictureCloseUp::onBack),
};

SinglePictureCloseUp::SinglePictureCloseUp(const Member& member, std::shared_ptr<AssetManager> assets,
                                           Services& services)
    : RoomOf(member.spec, kTaps, std::move(assets), services), mMember(member) {}

RoomRegistry::Factory SinglePictureCloseUp::factory(const Member& member) {
    // The lambda keeps a reference, as does each room it makes, so a temporary `Member` would
    // dangle.
    return [&member](std::shared_ptr<AssetManager> assets, Services& services) -> std::shared_ptr<Room> {
        return std::make_shared<SinglePictureCloseUp>(member, std::move(assets), services);
    };
}

void SinglePictureCloseUp::build() { background(); }

void SinglePictureCloseUp::enter() {
    const auto& notebook = switcher().NoteBookObj;
    // The left page decides: with `page` empty, a `rightPage` alone adds nothing.
    if (!notebook || mMember.page.empty()) return;
    if (mMember.rightPage.empty()) notebook->AddToNoteBookSingle(std::string(mMember.page));
    else notebook->AddToNoteBookDouble(std::string(mMember.page), std::string(mMember.rightPage));
}

void SinglePictureCloseUp::onBack() {
    leaveTo(mMember.backTo);
}

} // namespace vantrel
