#pragma once
#include "engine/display/Sprite.h"

namespace vantrel {

// What play shows under the HUD until the building's rooms exist: a dark room with one line of
// text. It does nothing when touched; the HUD's menu button leads back to the main menu.
class RoomStandIn : public Sprite {
public:
    RoomStandIn();
    ~RoomStandIn() override;
};

} // namespace vantrel
