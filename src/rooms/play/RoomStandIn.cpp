/*
 * Covers an 800 by 512 area with one quad and sets an untouchable text line at mid-height: (512 -
 * 60) / 2 = 226.
 */
#include "rooms/play/RoomStandIn.h"

#include "engine/display/Quad.h"
#include "engine/text/TextField.h"

namespace vantrel {

RoomStandIn::RoomStandIn() {
    addChild(std::make_shared<Quad>(800, 512, 0x202830));
    auto text = std::make_shared<TextField>(800, 60, "The building is closed for now.", "Arial2", 24, 0xFFFFFF);
    text->setY(226);
    text->setTouchable(false);
    addChild(text);
}

RoomStandIn::~RoomStandIn() = default;

} // namespace vantrel
