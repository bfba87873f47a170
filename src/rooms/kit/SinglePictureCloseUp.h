#pragma once
#include <memory>
#include <string_view>

#include "rooms/kit/RoomOf.h"
#include "rooms/kit/RoomRegistry.h"

namespace vantrel {

// A close-up that is one full-screen picture and a back button, adding its clue pages to the
// notebook on every visit (the notebook keeps a page once): a chalkboard, a wall with markings. It
// keeps no record. Each is a `Member`, defined beside the room it is opened from: its spec (the
// picture is the room's background, "<room in lower camel case>_bg"), its page and the room its back
// button returns to with a cross-fade (after the "Powm" click).
//
//     const SinglePictureCloseUp::Member Bathroom::Wall{
//         .spec = {room::BathroomWall, kWallFiles}, .page = "astry", .backTo = room::Bathroom};
//     rooms.add(room::BathroomWall, SinglePictureCloseUp::factory(Bathroom::Wall));   // BuildingRooms.cpp
class SinglePictureCloseUp final : public RoomOf<SinglePictureCloseUp> {
public:
    struct Member {
        RoomSpec spec;
        // The notebook page, or the left page of a spread when `rightPage` is set.
        std::string_view page;
        std::string_view rightPage;
        std::string_view backTo;
    };
    static const Tap kTaps[];

    SinglePictureCloseUp(const Member& member, std::shared_ptr<AssetManager> assets, Services& services);

    // The registry's factory of one member (which must outlive the registry).
    static RoomRegistry::Factory factory(const Member& member);

private:
    void build() override;
    void enter() override;
    void onBack();

    const Member& mMember;
};

} // namespace vantrel
