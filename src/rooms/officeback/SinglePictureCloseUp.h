#pragma once
#include <memory>
#include <string_view>

#include "rooms/kit/RoomOf.h"
#include "rooms/kit/RoomRegistry.h"

namespace vantrel {

// A close-up that is one full-screen picture and a back button, adding its clue pages to the
// notebook on every visit: the back office's chalkboard and the lift's wall. Neither keeps a
// record. Each is a `Member`: the picture, the pages and the room its back button returns to.
class SinglePictureCloseUp final : public RoomOf<SinglePictureCloseUp> {
public:
    struct Member {
        RoomSpec spec;
        // The notebook page, or the left page of a spread when `rightPage` is set.
        std::string_view page;
        std::string_view rightPage;
        std::string_view backTo;
    };
    static const Member Chalkboard;
    static const Member LiftWall;
    static const Tap kTaps[];

    SinglePictureCloseUp(const Member& member, std::shared_ptr<AssetManager> assets, Services& services);

    // The registry's factory of one member.
    static RoomRegistry::Factory factory(const Member& member);

private:
    void build() override;
    void enter() override;
    void onBack();

    const Member& mMember;
};

} // namespace vantrel
