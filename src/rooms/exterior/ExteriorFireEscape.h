#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The lower landing of the fire escape, outside the rocket room: the doorway leads into it, the
// stairs up to the upper landing; the first touch on the raised ladder lowers it for good (the rear
// yard then draws it and climbs up), later touches climb down. The outdoor wind and groaning start
// in stages. Record "ExteriorFireEscape": "LadderDown" ("Yes"; read by the rear yard).
class ExteriorFireEscape final : public RoomOf<ExteriorFireEscape> {
public:
    static const Tap kTaps[];

    ExteriorFireEscape(std::shared_ptr<AssetManager> assets, Services& services);

    // The landings' outdoor sound after their own first step: the wind 0.5 s after the build and the
    // groaning 1 s after it. Each loop that already plays plays on; the loops outlive the landing.
    static constexpr double kWindSeconds = 0.5;
    static constexpr double kGroansSeconds = 1.0;
    static void windStep(Services& services);
    static void groansStep(Services& services);

    bool LadderDown = false;
    std::shared_ptr<Image> door_closed, door_open, ladder;

private:
    void build() override;
    void enter() override;

    void toRocketRoom();
    void upStairs();
    void LadderHandler();
};

} // namespace vantrel
