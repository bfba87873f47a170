#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class MovieClip;

// The last scene: the credit pages one after another over a background, shrinking toward the
// centre, with the music changed; when the last page has had its time the music fades, the screen
// blacks out and the main menu opens. It takes no touches and records the containment chamber as
// the room to resume; it goes with the room switcher when the menu replaces play.
class OuttroCredits final : public RoomOf<OuttroCredits> {
public:
    OuttroCredits(std::shared_ptr<AssetManager> assets, Services& services);

    std::shared_ptr<MovieClip> credit_mc;

private:
    void build() override;
    void enter() override;

    void OnCreditEnd();
};

} // namespace vantrel
