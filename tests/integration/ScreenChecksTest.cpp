#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "FramesRig.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/extensions/Particle.h"
#include "engine/extensions/ParticleSystem.h"
#include "engine/text/TextField.h"
#include "engine/utils/AssetManager.h"
#include "platform/File.h"
#include "rooms/kit/Room.h"
#include "support/EachRow.h"
#include "support/Listed.h"
#include "support/StandInRecord.h"

using namespace vantrel;
using namespace vantrel::testing;

namespace {

// The grate in the yard, drawn as a player sees it, with a fault planted in it: its screen's name in
// the top left corner (at 7, 6), its named box "leaf" on its hotspot "leaf". Some rows plant theirs in
// another room, or in the record of the stand-ins' words the checks read.
struct PlantedFaults : FramesRig {
    static constexpr const char* kRoom = "ExteriorGrate";

    void SetUp() override {
        FramesRig::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        resumeIn(kRoom);
    }
    Room& fresh(std::string_view room = kRoom) {
        enter(room);
        arrive();
        return *current();
    }
    // A dialogue planted over the whole stage, taken away after its row.
    std::shared_ptr<DisplayObject> dialogue;
    // A room's sheet loaded into the shared assets after the room's own, as a room's files are
    // ("ExteriorCarFront/ExteriorCarFront_Sprite_01"): the newest, found first by name. Taken away
    // after its row.
    std::string sheet;
    void loadSheet(const std::string& path) {
        for (const char* extension : {".png", ".xml"})
            game->assets->enqueue(AssetManager::RawAsset(
                platform::File::applicationDirectory().resolvePath("./media/graphics/InGame/" + path + extension)));
        auto loaded = std::make_shared<bool>(false);
        game->assets->loadQueue([loaded](double ratio) { *loaded = ratio >= 1; });
        for (int i = 0; i < 100 && !*loaded; ++i) run(0.016);
        ASSERT_TRUE(*loaded) << path << " never loaded";
        sheet = std::filesystem::path(path).filename().string();
    }
    void dropSheet() {
        if (sheet.empty()) return;
        game->assets->removeTextureAtlas(sheet);
        game->assets->removeTexture(sheet);
        sheet.clear();
    }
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
    // The room's picture at a place.
    static DisplayObject* pictureAt(Room& room, double x, double y) {
        for (const auto& child : room.children())
            if (auto* image = dynamic_cast<Image*>(child.get()); image && image->x() == x && image->y() == y) return image;
        return nullptr;
    }
};

// Particles that stay where they are emitted, fully drawn: a cloud of them over one place.
struct StillParticles : ParticleSystem {
    using ParticleSystem::ParticleSystem;
    void advanceParticle(Particle& particle, double passedTime) override {
        particle.alpha = 1;
        particle.scale = 1;
        particle.currentTime += passedTime;
    }
};

// The record of the stand-ins' words the build wrote, with a change planted in it, written where the
// test's checks read it.
std::filesystem::path plantedRecord(const std::function<void(nlohmann::json&)>& plant) {
    std::ifstream in(StandInRecord::builtPath());
    nlohmann::json record = nlohmann::json::parse(in);
    plant(record);
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / ("planted-words-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << record.dump();
    return path;
}

// The marks of one picture of the record.
nlohmann::json& marksOf(nlohmann::json& record, const std::string& file, const std::string& picture) {
    for (auto& p : record.at("files").at(file).at("pictures"))
        if (p.at("name") == picture) return p.at("marks");
    throw std::runtime_error("no picture " + picture + " in " + file);
}
constexpr const char* kGrateFile = "graphics/InGame/ExteriorGrate/exteriorGrate_bg.jpg";

} // namespace

// Each check finds the fault planted for it, and only a planted one: the room as it is reads right,
// a translucent dim hides nothing, the room's words under a dialogue's dim lie in the background (cut
// by the page, but never written over), and a touch area a dialogue keeps every touch from is not
// checked. A row with no fault may show none but those of its room as it is.
TEST_F(PlantedFaults, EachCheckFindsItsFault) {
    struct Case {
        const char* name;
        std::function<void(PlantedFaults&, Room&)> plant;
        std::vector<const char*> fault; // the parts of the line expected; none: no fault at all
        const char* room = kRoom;
        std::function<void(nlohmann::json&)> record = {}; // a fault planted in the record of words
    };
    const auto none = [](PlantedFaults&, Room&) {};
    // The grate's keys drawn without words.
    const auto keysWithoutWords = [](nlohmann::json& record) {
        for (auto& p : record.at("files").at("graphics/InGame/ExteriorGrate/ExteriorGrate_Sprite_01.png").at("pictures"))
            if (p.at("name") == "keys_on") p["marks"] = nlohmann::json::array();
    };
    const Case cases[] = {
        {"the room as it is", none, {}},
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
        {"a label wholly off the stage: cut", [](PlantedFaults&, Room& r) { r.bg->setX(-200); },
         {"\"drain grate\" of picture exteriorGrate_bg at (-193, 6)-", "are cut by the stage's edge: none of their"}},
        {"words over words: a text field",
         [](PlantedFaults&, Room& r) {
             auto text = std::make_shared<TextField>(300, 40, "written over the name", "Arial2", 24, 0xFFFF00);
             r.addChild(text);
         },
         {"of picture exteriorGrate_bg at (7, 6)-", "are partly covered by the text \"written over the name\""}},
        {"words over words: another picture's words",
         [](PlantedFaults& t, Room& r) { t.pictureOver(r, "element_hud_goBack_v003a001", 40, -25); },
         {"of picture exteriorGrate_bg at (7, 6)-", "are partly covered by the words \"Back\" of picture element_hud_goBack_v003a001"}},
        {"a name wholly under a page drawn over the room without a dim",
         [](PlantedFaults&, Room& r) { r.addChild(std::make_shared<Quad>(200, 34, 0x000000)); },
         {"\"drain grate\" of picture exteriorGrate_bg at (7, 6)-", "are wholly covered by a flat quad"}},
        {"a label moved wholly under a picture of the room: the console's \"cameras and locks\" under its camera picture",
         [](PlantedFaults&, Room& r) {
             DisplayObject* camera = pictureAt(r, 468, 70);
             ASSERT_NE(camera, nullptr);
             camera->setPosition(0, 60);
         },
         {"\"cameras and locks\" of picture lobbyComputer_bg", "are wholly covered by", "pic_entence"}, "LobbyComputer"},
        {"a name wholly under the HUD's menu button",
         [](PlantedFaults&, Room& r) { r.bg->setPosition(650, 200); },
         {"\"leaf\" of picture exteriorGrate_bg at (701, 430)-", "are wholly covered by", "element_hud_menu_v003a001"}},
        {"a cloud of particles over a label",
         [](PlantedFaults& t, Room& r) {
             auto cloud = std::make_shared<StillParticles>(t.game->assets->getTexture("element_hud_goBack_v003a001"), 0);
             cloud->setEmitterX(40);
             cloud->setEmitterY(16);
             cloud->populate(8);
             r.addChild(cloud);
         },
         {"of picture exteriorGrate_bg at (7, 6)-", "are partly covered by the particles of a particle system"}},
        {"a translucent dim over everything hides nothing", [](PlantedFaults&, Room& r) { dimOver(r); }, {}},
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
        {"a page's words straight over the dimmed room, its drawn things showing between them",
         [](PlantedFaults&, Room& r) {
             dimOver(r);
             auto text = std::make_shared<TextField>(300, 40, "written over the room", "Arial2", 24, 0xFFFF00);
             text->setPosition(40, 252);
             r.addChild(text);
         },
         {"the page's words \"written over the room\"", "lie over the screen beneath, not on a page of their own", "shows within them"}},
        {"a page still fading in over the dimmed room: read once it has come",
         [](PlantedFaults&, Room& r) {
             dimOver(r);
             auto text = std::make_shared<TextField>(300, 40, "written over the room", "Arial2", 24, 0xFFFF00);
             text->setPosition(40, 252);
             text->setAlpha(0.3);
             r.addChild(text);
         },
         {}},
        {"a page's words on a page of their own over the dimmed room",
         [](PlantedFaults&, Room& r) {
             dimOver(r);
             auto page = std::make_shared<Quad>(320, 60, 0xFFFFFF);
             page->setPosition(30, 242);
             r.addChild(page);
             auto text = std::make_shared<TextField>(300, 40, "written on a page", "Arial2", 24, 0x000000);
             text->setPosition(40, 252);
             r.addChild(text);
         },
         {}},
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
        // The drain's name lies under the shut grate on purpose, so the leaf's words are planted on the
        // box of another thing in sight.
        {"two areas' labels swapped, their boxes left in place: \"leaf\" on the fallen leaves' box",
         none,
         {"the area box \"leaf\" of picture exteriorGrate_bg at (511, 360)-(598, 402) answers \"",
          "not the touch area its words name (\"leaf\")"},
         kRoom,
         [](nlohmann::json& record) {
             nlohmann::json& marks = marksOf(record, kGrateFile, "exteriorGrate_bg");
             nlohmann::json *leaves = nullptr, *leaf = nullptr;
             for (auto& m : marks) {
                 if (m.at("kind") == "area" && m.at("text") == "fallen leaves") leaves = &m;
                 if (m.at("kind") == "area" && m.at("text") == "leaf") leaf = &m;
             }
             ASSERT_TRUE(leaves && leaf);
             std::swap((*leaves)["text"], (*leaf)["text"]);
         }},
        {"two areas' labels swapped, their boxes left in place: \"murky drain\" on the leaf's box",
         none,
         {"the area box \"murky drain\" of picture exteriorGrate_bg at (46, 216)-(90, 264) answers \"leaf\"",
          "not the touch area its words name (\"keys\", \"grime\")"},
         kRoom,
         [](nlohmann::json& record) {
             for (auto& m : marksOf(record, kGrateFile, "exteriorGrate_bg"))
                 if (m.at("kind") == "area" && (m.at("text") == "murky drain" || m.at("text") == "leaf")) {
                     m["text"] = m.at("text") == "leaf" ? "murky drain" : "leaf";
                     m.erase("beneath");
                 }
         }},
        {"a named box whose points answer another thing: the duct's hard drive drawn out over the fan, as players met it",
         [](PlantedFaults&, Room& r) {
             // The room's own drive, found where the room places it, drawn half up on the blades.
             for (int i = 0; i < r.numChildren(); ++i)
                 if (auto image = std::dynamic_pointer_cast<Image>(r.getChildAt(i)); image && image->x() == 212 && image->y() == 277) {
                     image->setPosition(232, 240);
                     r.addChild(image);
                     break;
                 }
         },
         {"the picture harddrive \"hard drive\"", "reaches out of the touch area its words name (\"hardDrive\")", " \"fan\""},
         "BathroomDuctFan"},
        {"a filled box on the background that carries no words",
         none,
         {"a blank box of picture exteriorGrate_bg at (620, 400)-(700, 460)"},
         kRoom,
         [](nlohmann::json& record) {
             marksOf(record, kGrateFile, "exteriorGrate_bg").push_back({{"kind", "box"}, {"box", {620, 400, 700, 460}}, {"text", ""}});
         }},
        {"a picture of the room that shows no words",
         none,
         {"the picture keys_on at (325, 240)-(359, 312) is a blank box"},
         kRoom,
         keysWithoutWords},
        {"a picture of the room's sheet whose name a sheet loaded later holds too: found in its own sheet",
         [](PlantedFaults& t, Room&) { t.loadSheet("ExteriorCarFront/ExteriorCarFront_Sprite_01"); },
         {"the picture keys_on at (325, 240)-(359, 312) is a blank box"},
         kRoom,
         keysWithoutWords},
        {"a touch area on the plain field",
         [](PlantedFaults&, Room& r) {
             const Point plain[] = {{230, 380}, {300, 380}, {300, 450}, {230, 450}};
             r.hotspots().reshape("leaf", plain);
         },
         {"the touch area \"leaf\" shows only the room's plain field"}},
    };
    // The faults of each room as it is, which a row with no fault of its own may show.
    std::map<std::string, std::vector<std::string>> asItIs;
    auto faultsOf = [&](const char* roomName, const std::function<void(nlohmann::json&)>& record,
                        const std::function<void(Room&)>& plant) -> std::vector<std::string> {
        Room& room = fresh(roomName);
        EXPECT_EQ(room.roomName(), roomName);
        plant(room);
        if (!record) return checkNow();
        const std::filesystem::path planted = plantedRecord(record);
        const ScreenChecks plantedChecks(*game, planted);
        std::filesystem::remove(planted);
        const std::optional<platform::BitmapData> frame = drawn();
        if (!frame) return {"no frame"};
        return plantedChecks.check(engine->stage(), *frame, current());
    };
    eachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(c.name);
        if (!asItIs.count(c.room)) asItIs[c.room] = faultsOf(c.room, {}, [](Room&) {});
        std::vector<std::string> faults = faultsOf(c.room, c.record, [&](Room& r) { c.plant(*this, r); });
        if (dialogue) dialogue->removeFromParent();
        dialogue.reset();
        dropSheet();
        if (HasFatalFailure()) return;
        if (c.fault.empty()) {
            if (std::string_view(c.name) != "the room as it is")
                std::erase_if(faults, [&](const std::string& f) {
                    return std::find(asItIs[c.room].begin(), asItIs[c.room].end(), f) != asItIs[c.room].end();
                });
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
