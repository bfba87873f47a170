#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FramesRig.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"
#include "engine/utils/AssetManager.h"
#include "rooms/kit/Room.h"
#include "support/EachRow.h"
#include "support/Listed.h"

using namespace vantrel;
using namespace vantrel::testing;

namespace {

// The grate in the yard, drawn as a player sees it, with a fault planted in it: its screen's name in
// the top left corner (at 7, 6), its named box "leaf" on its hotspot "leaf".
struct PlantedFaults : FramesRig {
    static constexpr const char* kRoom = "ExteriorGrate";

    void SetUp() override {
        FramesRig::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        resumeIn(kRoom);
    }
    Room& fresh() {
        enter(kRoom);
        arrive();
        return *current();
    }
    // A dialogue planted over the whole stage, taken away after its row.
    std::shared_ptr<DisplayObject> dialogue;
    // A dialogue's translucent dim over the whole room.
    static void dimOver(Room& room) {
        auto dim = std::make_shared<Quad>(800, 512, 0x000000);
        dim->setAlpha(0.5);
        room.addChild(dim);
    }
    // A picture of the shared assets, on top of the room.
    std::shared_ptr<Image> pictureOver(Room& room, const std::string& texture, double x, double y) {
        auto image = std::make_shared<Image>(game->assets->getTexture(texture));
        image->setPosition(x, y);
        room.addChild(image);
        return image;
    }
};

} // namespace

// Each check finds the fault planted for it, and only a planted one: the room as it is reads right,
// a translucent dim hides nothing, words wholly under a page are not meant to be seen, the room's
// words under a dialogue's dim lie in the background (cut by the page, but never written over), and
// a touch area a dialogue keeps every touch from is not checked.
TEST_F(PlantedFaults, EachCheckFindsItsFault) {
    struct Case {
        const char* name;
        std::function<void(PlantedFaults&, Room&)> plant;
        std::vector<const char*> fault; // the parts of the line expected; none: no fault at all
    };
    const Case cases[] = {
        {"the room as it is", [](PlantedFaults&, Room&) {}, {}},
        {"a label covered by a picture drawn over it",
         [](PlantedFaults& t, Room& r) { t.pictureOver(r, "element_hud_goBack_v003a001", 100, -60); },
         {"of picture exteriorGrate_bg at (7, 6)-", "are partly covered by picture element_hud_goBack_v003a001"}},
        {"a label covered by a flat quad",
         [](PlantedFaults&, Room& r) {
             auto quad = std::make_shared<Quad>(40, 40, 0x000000);
             r.addChild(quad);
         },
         {"of picture exteriorGrate_bg at (7, 6)-", "are partly covered by a flat quad"}},
        {"a label cut by the stage's edge", [](PlantedFaults&, Room& r) { r.bg->setX(-20); },
         {"of picture exteriorGrate_bg at (-13, 6)-", "are cut by the stage's edge"}},
        {"words over words: a text field",
         [](PlantedFaults&, Room& r) {
             auto text = std::make_shared<TextField>(300, 40, "written over the name", "Arial2", 24, 0xFFFF00);
             r.addChild(text);
         },
         {"of picture exteriorGrate_bg at (7, 6)-", "are partly covered by the text \"written over the name\""}},
        {"words over words: another picture's words",
         [](PlantedFaults& t, Room& r) { t.pictureOver(r, "element_hud_goBack_v003a001", 40, -25); },
         {"of picture exteriorGrate_bg at (7, 6)-", "are partly covered by the words \"Back\" of picture element_hud_goBack_v003a001"}},
        {"a name wholly under a page: not meant to be seen",
         [](PlantedFaults&, Room& r) { r.addChild(std::make_shared<Quad>(200, 34, 0x000000)); }, {}},
        {"a translucent dim over everything hides nothing",
         [](PlantedFaults&, Room& r) {
             dimOver(r);
         },
         {}},
        {"a page over the dimmed room may cut its words: they lie in the background",
         [](PlantedFaults&, Room& r) {
             dimOver(r);
             r.addChild(std::make_shared<Quad>(40, 40, 0xFFFFFF));
         },
         {}},
        {"a page's words over the room's, showing through the dim",
         [](PlantedFaults&, Room& r) {
             dimOver(r);
             r.addChild(std::make_shared<TextField>(300, 40, "written over the name", "Arial2", 24, 0xFFFF00));
         },
         {"of picture exteriorGrate_bg at (7, 6)-", "show through under the text \"written over the name\""}},
        {"an outlined picture's words over the room's, showing through the dim and the picture",
         [](PlantedFaults& t, Room& r) {
             dimOver(r);
             t.pictureOver(r, "on", -230, -12);
         },
         {"of picture exteriorGrate_bg at (7, 6)-", "show through under the words of picture on"}},
        {"a close-up's words over the room's: its own field hides them",
         [](PlantedFaults& t, Room& r) {
             dimOver(r);
             t.pictureOver(r, "element_hud_goBack_v003a001", 40, -25);
         },
         {}},
        {"a touch area under a dialogue that takes every touch is not checked",
         [](PlantedFaults& t, Room& r) {
             const Point plain[] = {{230, 380}, {300, 380}, {300, 450}, {230, 450}};
             r.hotspots().reshape("leaf", plain);
             auto dialogue = std::make_shared<Quad>(800, 512, 0x000000);
             dialogue->setAlpha(0.5);
             t.engine->stage().addChild(dialogue);
             t.dialogue = dialogue;
         },
         {}},
        {"a touch area on the plain field, its middle under the menu button, checked where a touch reaches",
         [](PlantedFaults&, Room& r) {
             // Reached above the menu button, clear of the armed-item frame left of it.
             const Point underMenu[] = {{700, 380}, {790, 380}, {790, 500}, {700, 500}};
             r.hotspots().reshape("leaf", underMenu);
         },
         {"the touch area \"leaf\" shows only the room's plain field"}},
        {"a box reaching out of its area",
         [](PlantedFaults&, Room& r) {
             const Point half[] = {{30, 200}, {70, 200}, {70, 270}, {30, 270}};
             r.hotspots().reshape("leaf", half);
         },
         {"the area box \"leaf\" of picture exteriorGrate_bg at (46, 216)-(90, 264) reaches out of the touch area \"leaf\""}},
        {"a box that answers no touch area", [](PlantedFaults&, Room& r) { r.hotspots().setEnabled("leaf", false); },
         {"the area box \"leaf\" of picture exteriorGrate_bg at (46, 216)-(90, 264) answers no touch area"}},
        {"a touch area on the plain field",
         [](PlantedFaults&, Room& r) {
             const Point plain[] = {{230, 380}, {300, 380}, {300, 450}, {230, 450}};
             r.hotspots().reshape("leaf", plain);
         },
         {"the touch area \"leaf\" shows only the room's plain field"}},
    };
    eachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(c.name);
        Room& room = fresh();
        ASSERT_EQ(room.roomName(), kRoom);
        c.plant(*this, room);
        const std::vector<std::string> faults = checkNow();
        if (dialogue) dialogue->removeFromParent();
        dialogue.reset();
        if (c.fault.empty()) {
            EXPECT_TRUE(faults.empty()) << listed(faults);
            return;
        }
        const bool found = std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
            return std::all_of(c.fault.begin(), c.fault.end(), [&](const char* part) { return f.find(part) != std::string::npos; });
        });
        std::string expected;
        for (const char* part : c.fault) expected += std::string(" \"") + part + "\"";
        EXPECT_TRUE(found) << "expected a line with:" << expected << "\nfound:" << listed(faults);
    });
}

// A touch at a stage point: on a named box the frame shows a drawn thing; on the plain field inside
// a touch area that draws nothing there (the grate's outline is open inside), it does not.
TEST_F(PlantedFaults, ATouchShowsWhatItTouches) {
    struct Case {
        const char* name;
        Point at;
        const char* fault; // null: none
    };
    const Case cases[] = {
        {"on the named box \"leaf\"", {90, 236}, nullptr},
        {"on the murky drain", {460, 300}, nullptr},
        {"on the plain field inside the grate", {250, 420},
         "ExteriorGrate: the touch at (250, 420) on the touch area \"grate\" shows only the room's plain field"},
        {"on the plain field right of the grate", {740, 300}, "ExteriorGrate: the touch at (740, 300)"},
    };
    Room& room = fresh();
    const std::optional<platform::BitmapData> frame = drawn();
    ASSERT_TRUE(frame);
    eachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> faults = checks->touchShows(*frame, room, c.at);
        if (!c.fault) {
            EXPECT_TRUE(faults.empty()) << listed(faults);
        } else {
            ASSERT_EQ(faults.size(), 1u) << listed(faults);
            EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
            EXPECT_NE(faults[0].find("shows only the room's plain field"), std::string::npos) << faults[0];
        }
    });
}
