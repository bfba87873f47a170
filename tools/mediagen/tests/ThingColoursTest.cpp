#include <gtest/gtest.h>

#include <fnmatch.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Manifest.h"
#include "Palette.h"
#include "SharedMedia.h"
#include "TestSupport.h"
#include "screens/inventory/ItemTable.h"
#include "support/EachRow.h"

using namespace vantrel::mediagen;
using namespace vantrel::mediagen::testing;
using vantrel::testing::eachRow;
namespace fs = std::filesystem;

// One colour per thing: every picture of a thing the player carries or meets again (the picture it
// is taken from, its item tile and close-up, where it is put, a room that shows it from afar) is drawn
// in one colour, and a colour that its name, its look line, its labels or the hints and solutions
// give it is drawn on each of those pictures: its own colour, or a part drawn in that colour.
namespace {

// A thing and the colour all its pictures take. An item (named by its key in the item table) has its
// tile and close-up besides the pictures listed; its look line and key are its texts too.
struct Thing {
    std::string_view name;
    std::string_view colour;
    // "Folder/texture" (the sheet's or the loose picture's folder, the texture's or the file's name
    // without extension; * and ? match as in file names).
    std::vector<std::string_view> pictures = {};
    // What the hints and solutions say of it, word for word.
    std::vector<std::string_view> said = {};
    // Colour words of its texts that name something else ("the orange robot's power container").
    std::vector<std::string_view> elsewhere = {};
};

// The game's things. Where a text names a thing by another colour than its look line, the thing is
// drawn so that both fit (the blue screwdriver's handle is worn yellow).
const std::vector<Thing> kThings = {
    {"FuseRed", "red", {"RoboticsBody/controller", "RoboticsDesk/body_controller", "ElevatorFuse/fuse_red", "Elevator/panel_fuse_red"},
     {"the red fuse"}},
    {"FuseGreen", "green", {"LobbyCounter/fuse", "ElevatorFuse/fuse_green", "Elevator/panel_fuse_green"}, {"the green fuse"}},
    {"FuseBlue", "blue", {"OfficeCircuit/fuse", "OfficeDesk/circuit_fuse", "ElevatorFuse/fuse_blue", "Elevator/panel_fuse_blue"},
     {"the blue fuse"}},
    {"Chains", "grey", {"SecondFloorHall/chains"}},
    {"SprayCan", "cyan", {"SecondFloorCart/spray_can", "SecondFloorHall/cart_spray_can"}},
    {"PaperTowels", "white", {"SecondFloorCart/paper_towels", "SecondFloorHall/cart_paper_towel"}},
    {"Eyeglasses", "black",
     {"SecondFloorCart/glasses", "SecondFloorCart/glasses_no_slime", "SecondFloorHall/cart_glasses",
      "SecondFloorHall/cart_glasses_no_slime"}},
    {"Stick", "brown", {"SecondFloorCart/mop_stick", "SecondFloorHall/cart_stick", "BathroomDuctFan/stick", "BathroomDuct/fan_stick"}},
    {"CarKeys", "grey",
     {"ExteriorCarFront/keys", "ExteriorCarFront/keys_on", "OfficeCircuit/keys", "Office/desk_keys", "OfficeDesk/circuit_keys"}},
    {"KeyCard", "white", {"ExteriorGrate/keys_on", "ExteriorGrate/keys_off"}},
    {"Knob", "yellow", {"BuildingOfficeDesk/knob", "DirLock/dial_off", "DirLock/dial_pos_*"}, {"the brass knob"}},
    {"AllenWrench", "black", {"BuildingOfficeDesk/allen_wench"}},
    {"Splat", "teal",
     {"OfficeCircuit/spider_body", "OfficeCircuit/glass_spider", "OfficeCircuit/glass_spider_controller", "Office/desk_spider",
      "OfficeDesk/circuit_spider", "BathroomDuctExit/spi_*"}},
    {"Controller", "green",
     {"OfficeProgrammer/controller", "OfficeCircuit/microcontroller", "BuildingOfficeDesk/fuse", "OfficeDesk/circuit_controller"}},
    {"Screwdriver", "blue", {"ExteriorCarFront/screwdriver"}, {"the screwdriver with the blue handle", "the blue screwdriver"}},
    {"SmallKey", "yellow", {"RocketRoomDesk/key"}},
    {"CubeDamage", "grey",
     {"OfficeProgrammer/cube", "ServerRoomComputer/cube_damage", "RoboticsBody/cube_damage", "RocketRoomComputerDesk/cube_damage"}},
    {"Cube", "cyan", {"ServerRoomComputer/cube_clean", "RoboticsBody/cube", "RocketRoomComputerDesk/cube"}},
    {"Iodine", "brown", {"Bathroom/cab_iodine", "BathroomCabinet/iodine"}},
    {"SampleTweezers", "grey", {"Bathroom/cab_sample", "BathroomCabinet/sample"}},
    {"Claw", "magenta", {"RoboticsDesk/claw", "RoboticsRoom/desk_claw", "RoboticsRoomKoma/desk_desk_claw"}},
    {"Cord", "black", {"RoboticsDesk/leg_cord", "RoboticsDesk/body_cord", "RoboticsBody/cord"}, {"the black cables"}},
    {"HDD", "grey", {"BathroomDuctFan/harddrive", "RocketRoomComputerDesk/hdd"}},
    {"KomaDial", "orange",
     {"GreenHouseVenus/disc_*", "GreenHouse/venus_disc", "RoboticsRoomKoma/puzzle_disk", "RoboticsRoomKomaPuzzle/disk"},
     {"the orange disc"}},
    {"PowerSupply", "grey",
     {"RoboticsBody/power_supply", "RoboticsDesk/body_power_supply", "RoboticsRoomKoma/power_supply", "RoboticsRoom/koma_holder_power"},
     {"the power supply from the unlocked orange robot"}, {"orange"}},
    {"Eggplant", "purple", {"OfficeKitchen/eggplant", "ServerRoomTable/?_eggplant", "ServerRoom/table_pos_?_eggplant"}},
    {"PushBox", "grey", {"RocketRoomComputerDesk/push_box", "BuildingOfficePushBox/push_box", "BuildingOffice/puzzle_switch"}},
    {"Tongs", "grey"},
    {"Orb", "grey", {"RocketRoomSat/orb", "LabAsteriodPuzzle/p_ball", "LabAsteriod/rock_pos_ball", "Lab/asteriod_pos_ball"},
     {"the stone sphere"}},
    {"Drill", "orange", {"RocketRoomSatStation/drill", "RocketRoom/sat_drill"}},
    {"Metal", "grey", {"ExteriorFireEscapeUpper/metal", "GreenHouseVenus/metal", "GreenHouse/venus_metal"}},
    {"BoltCutters", "red", {"RoboticsRoom/cutters"}},
    {"GasMask", "black", {"ExteriorCarRear/gas_mask"}},
    {"Ethernet", "purple", {"ThirdFloorHall/ethernet", "RoboticsBody/ethernet", "RoboticsBody/ethernet_lid_off"},
     {"the purple ethernet cable", "the purple network cable"}},
    {"LabTongs", "grey", {"GreenHouseTable/tongs", "GreenHouse/desk_tongs"}},
    // Glass is light blue; a jar that holds something takes the colour of what fills it.
    {"Jar", "lightblue", {"GreenHouseTable/jars", "GreenHouse/desk_jar", "DeepLabDesk/jar_attached", "DeepLab/desk_jar"}},
    {"JarFull", "blue", {"DeepLabDesk/jar_water", "DeepLab/desk_jar_water"}},
    {"JarFullRock", "blue", {"DeepLabDesk/jar_rock_water", "DeepLab/desk_jar_rock_water"}},
    {"JarFullIodine", "brown", {"DeepLabDesk/jar_water_iodine", "DeepLab/desk_jar_water_iodine"}},
    {"JarFullRockIodine", "brown", {"DeepLabDesk/jar_rock_water_iodine", "DeepLab/desk_jar_rock_water_iodine"}},
    {"JarRock", "lightblue", {"DeepLabDesk/jar_rock", "DeepLab/desk_jar_rock"}},
    {"JarRockIodine", "brown", {"DeepLabDesk/jar_rock_iodine"}},
    {"JarIodine", "lightblue", {"DeepLabDesk/jar_iodine"}},
    {"SamplePipette", "lightblue"},
    {"BookTessily", "red", {"ExteriorCarFront/book_c", "BuildingOfficeBookCase/pos_?_c"}},
    {"BookVarnoth", "grey", {"GreenHouseDeepShelf/book", "BuildingOfficeBookCase/pos_?_a"}},
    {"BookQuorin", "white", {"BuildingOfficeTable/book", "BuildingOfficeBack/desk_book", "BuildingOfficeBookCase/pos_?_s"}},
    {"BookMaldreth", "orange", {"DeepLabFridge/book", "DeepLab/fridge_book", "BuildingOfficeBookCase/pos_?_h"}},
    {"Chisel", "grey", {"BuildingOfficeTable/chisel", "BuildingOfficeBack/desk_chisel"}},
    {"TubeEmpty", "lightblue", {"OfficeKitchenSink/tongs", "OfficeKitchen/sink_tongs", "LabDesk/tube_empty", "Lab/desk_tube"}},
    {"TubeBlue", "blue", {"LabDesk/tube_blue", "Lab/desk_blue", "GreenHouseTable/blue_tube", "GreenHouse/desk_blue_tube"},
     {"the glass tube now filled with a blue fluid"}},
    {"TubeRed", "red", {"BuildingOfficePainting/tube_alone", "GreenHouseTable/blue_red", "GreenHouse/desk_blue_red"}},
    {"StoneOne", "grey", {"ExteriorCarRear/stone_uncovered", "LabAsteriodPuzzle/p_02", "LabAsteriod/rock_pos_02", "Lab/asteriod_pos_02"},
     {}, {"red"}},
    {"StoneTwo", "grey",
     {"GeneticsRoomDesk/stone", "GeneticsRoom/table_stone", "LabAsteriodPuzzle/p_00", "LabAsteriod/rock_pos_00", "Lab/asteriod_pos_00"}},
    {"StoneThree", "grey", {"GreenHouseDeepShelf/stone", "LabAsteriodPuzzle/p_04", "LabAsteriod/rock_pos_04", "Lab/asteriod_pos_04"}},
    {"Injector", "lightblue", {"DeepLabFridge/injector", "DeepLab/fridge_injector"}},
    {"InjectorFull", "purple", {}, {"the purple gelatin with the multi-sample pipette"}},
    {"DNAJar", "purple",
     {"DeepLabFridge/dnaCan", "DeepLab/fridge_dna", "GeneticsRoomElectron/dna_container_full", "GeneticsRoom/micro_dna_full"},
     {"the pressurized container of purple fluid"}},
    {"Cell", "white",
     {"DeepLabDesk/cell_plate", "DeepLab/desk_cell", "SpinWheel/template", "GeneticsRoomDesk/slot", "GeneticsRoom/table_slot"}},
    {"CellFull", "white", {}, {}, {"purple"}},
    {"RedRock", "red", {}, {"the piece of red mineral"}},
    {"CoffeePot", "grey", {"GeneticsRoomDesk/tube", "GeneticsRoom/table_tube"}},
    {"CoffeePotFull", "grey"},
    // The bottle printed with an upside down 'A' fits the machine's A place, the backwards 'C' its C.
    {"BottleG", "green",
     {"GeneticsRoomElectron/bottle_a_full", "GeneticsRoom/micro_bottle_a_full", "DeepLabFridge/stone", "DeepLab/fridge_stone"},
     {"the bottle of green fluid"}},
    {"BottleC", "red", {"GeneticsRoomElectron/bottle_c_full", "GeneticsRoom/micro_bottle_c_full", "GreenHouseDeepShelf/vial"},
     {"the bottle of red fluid"}},
    {"TestTube", "purple",
     {"GeneticsRoomElectron/test_tube_full", "GeneticsRoom/micro_test_tube_full"}, {"the purple fluid in the test tube"}},
    {"TestTubeHalf", "purple"},
    {"Crowbar", "grey", {"Lift/crowbar"}},
    {"Handler", "grey", {"Lift/handler"}},
    {"HandlerCup", "grey", {"GeneticsRoomDesk/cup_full", "GeneticsRoom/table_cup"}},
    {"PearlRed", "red", {"RocketRoomCreature/pearl", "RocketRoom/creature_pearl", "ContainmentQuantum/red_ball_*"}, {"the red orb"}},
    {"PearlBlue", "blue", {"LabAsteriod/pearl", "Lab/asteroid_pearl", "ContainmentQuantum/blue_ball_*"}, {"the blue orb"}},
    {"PearlGreen", "green", {"GreenHouseDeepBulb/green_orb", "ContainmentQuantum/green_ball_*"}, {"the green orb"}},
    {"SampleNails", "grey"},
    {"TinyDriver", "red", {"BuildingOfficeTablePaper/tiny_screwdriver"}},
    {"Lens", "lightblue", {"GeneticsRoomLensPuzzle/plain_lens"}},
    {"Syringe", "lightblue",
     {"LabDesk/syringe", "Lab/desk_syringe", "GreenHouseTable/syringe", "GreenHouse/desk_syringe", "GreenHouseSpore/syringebody"}},
    {"SyringeFull", "green", {"GreenHouseTable/syringe_full"}},
    {"Slide", "lightblue", {"BuildingOfficeTable/slide", "BuildingOfficeBack/desk_stone", "GreenHouseTable/slide"}},
    {"Hand", "pink", {"GeneticsRoomBox/hand", "GeneticsRoom/box_hand"}},
    // Things of the rooms, met in more than one picture.
    {"the chemistry desk's glass lid", "lightblue",
     {"DeepLabDesk/lid_on", "DeepLabDesk/lid_off", "DeepLabDesk/lid_pink", "DeepLab/desk_lid_on", "DeepLab/desk_lid_off"}},
    // The reaction's fluid, in the jar, under the lid and along the glass spout.
    {"the chemistry desk's pink fluid", "pink", {"DeepLabDesk/jar_pink", "DeepLabDesk/glass_twist_pink"}},
    // The DNA machine's own bottles, in the machine and from across the genetics lab.
    {"the DNA machine's G bottle", "blue", {"GeneticsRoomElectron/bottle_g_full", "GeneticsRoom/micro_bottle_g_full"}},
    {"the DNA machine's T bottle", "yellow", {"GeneticsRoomElectron/bottle_t_full", "GeneticsRoom/micro_bottle_t_full"}},
    {"the six-legged robot", "orange",
     {"RoboticsRoom/roboticsRoom_bg", "RoboticsRoom/koma_hood_down", "RoboticsRoom/koma_hood_up", "RoboticsRoomKoma/roboticsRoomKoma_bg",
      "RoboticsRoomKoma/koma_hood",
      "RoboticsRoomKoma/container"},
     {"the orange robot"}},
    {"the six-legged robot's dials", "orange", {"RoboticsRoomKomaPuzzle/roboticsRoomKomaPuzzle_bg"},
     {"the orange robot's five dials until their white stripes line up"}},
};

// The item table's rows.
struct ItemRow {
    std::string_view key, tile, closeUp, lookLine;
};
const std::vector<ItemRow> kItems = {
#define VANTREL_THING_ITEM(KEY, SMALL, DETAIL, WIDE, TEXT) {#KEY, SMALL, DETAIL, TEXT},
    VANTREL_ITEMS(VANTREL_THING_ITEM)
#undef VANTREL_THING_ITEM
};

const ItemRow* itemOf(std::string_view name) {
    auto it = std::find_if(kItems.begin(), kItems.end(), [&](const ItemRow& row) { return row.key == name; });
    return it == kItems.end() ? nullptr : &*it;
}

// The colour words of a text: the palette's, "gray" as "grey" and "brass" as the yellow of its metal.
// A key's words part at capitals ("FuseRed").
std::set<std::string> colourWordsIn(std::string_view text) {
    std::set<std::string> found;
    std::string word;
    auto endWord = [&] {
        if (word == "gray") word = "grey";
        if (word == "brass") word = "yellow";
        if (namedColour(word)) found.insert(word);
        word.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!std::isalpha(static_cast<unsigned char>(c))) { endWord(); continue; }
        if (std::isupper(static_cast<unsigned char>(c)) && i > 0 && std::islower(static_cast<unsigned char>(text[i - 1]))) endWord();
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    endWord();
    return found;
}

// A picture as a player sees it: its main colour ("" when it takes its name's own colour), every
// colour drawn on it, and its label's first line. A room's background is the room's field: a thing
// it shows is a part drawn on it.
struct Seen {
    std::string where, colour, title;
    std::set<std::string> drawn;
    bool background = false;
};

template <class Entry>
Seen seen(const std::string& folder, const std::string& name, const Entry& e, bool background) {
    Seen s;
    s.where = folder + "/" + name;
    s.background = background;
    if (e.label) s.title = e.title.value_or(readableName(name));
    if (!e.fill.empty()) s.colour = e.fill;
    else if (!background) s.colour = colourWordIn(name);
    std::string firstLine;
    for (const auto& line : e.lines)
        if (!line.colour.empty() && line.colour.find('{') == std::string::npos) {
            s.drawn.insert(line.colour);
            if (firstLine.empty()) firstLine = line.colour;
        }
    // An overlay without its outline is only what its lines draw.
    if (e.overlay && !e.outline) s.colour = firstLine;
    if (!s.colour.empty()) s.drawn.insert(s.colour);
    return s;
}

std::vector<Seen> everyPicture(const Manifest& m) {
    std::vector<Seen> all;
    for (const auto& p : m.pictures) {
        const fs::path path(p.path);
        all.push_back(seen(path.parent_path().filename().string(), path.stem().string(), p, p.background));
    }
    for (const auto& a : m.atlases)
        for (const auto& t : a.textures) all.push_back(seen(fs::path(a.imagePath).parent_path().filename().string(), t.name, t, false));
    return all;
}

// The words of the string literals in the hint and solution sources, each run of adjacent literals
// joined, one run a line.
std::string hintTexts(const fs::path& folder) {
    std::string out;
    for (const auto& file : fs::directory_iterator(folder)) {
        if (file.path().extension() != ".cpp") continue;
        std::ifstream in(file.path());
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string code = buffer.str();
        bool joining = false;
        for (size_t i = 0; i < code.size(); ++i) {
            if (code.compare(i, 2, "//") == 0) {
                i = code.find('\n', i);
                if (i == std::string::npos) break;
                continue;
            }
            if (code[i] == '"') {
                size_t end = i + 1;
                std::string literal;
                for (; end < code.size() && code[end] != '"'; ++end) {
                    if (code[end] == '\\' && end + 1 < code.size()) ++end;
                    literal += code[end];
                }
                if (!joining) out += '\n';
                out += literal;
                joining = true;
                i = end;
                continue;
            }
            if (!std::isspace(static_cast<unsigned char>(code[i]))) joining = false;
        }
    }
    return out;
}

// What is wrong with a thing's pictures: one line each.
std::vector<std::string> colourProblems(const Thing& thing, const std::vector<Seen>& all, const std::string& hints) {
    std::vector<std::string> problems;
    const std::string name(thing.name);
    std::vector<std::string> patterns(thing.pictures.begin(), thing.pictures.end());
    std::vector<std::string> texts;
    if (const ItemRow* item = itemOf(thing.name)) {
        patterns.insert(patterns.begin(), {"Inventory/" + std::string(item->tile), "InventoryDetails/" + std::string(item->closeUp)});
        texts.emplace_back(item->key);
        texts.emplace_back(item->lookLine);
    }
    for (auto said : thing.said) {
        if (hints.find(said) == std::string::npos) problems.push_back(name + ": no hint or solution says \"" + std::string(said) + "\"");
        texts.emplace_back(said);
    }
    std::vector<const Seen*> pictures;
    for (const auto& pattern : patterns) {
        size_t matched = 0;
        for (const auto& s : all) {
            if (::fnmatch(pattern.c_str(), s.where.c_str(), 0) != 0) continue;
            pictures.push_back(&s);
            ++matched;
        }
        if (matched == 0) problems.push_back(name + ": no picture " + pattern);
    }
    for (const Seen* s : pictures) {
        texts.push_back(s->title);
        if (s->background) {
            if (!s->drawn.count(std::string(thing.colour)))
                problems.push_back(name + ": " + s->where + " draws no " + std::string(thing.colour) + " part");
        } else if (s->colour.empty()) {
            problems.push_back(name + ": " + s->where + " is drawn in its name's own colour, not " + std::string(thing.colour));
        } else if (s->colour != thing.colour) {
            problems.push_back(name + ": " + s->where + " is drawn " + s->colour + ", not " + std::string(thing.colour));
        }
    }
    for (const auto& text : texts)
        for (const auto& word : colourWordsIn(text)) {
            if (word == thing.colour) continue;
            if (std::find(thing.elsewhere.begin(), thing.elsewhere.end(), word) != thing.elsewhere.end()) continue;
            for (const Seen* s : pictures)
                if (!s->drawn.count(word))
                    problems.push_back(name + ": \"" + text + "\" says " + word + ", but " + s->where + " draws no " + word);
        }
    return problems;
}

const fs::path kHintFolder = fs::path(MEDIAGEN_SOURCE_ROOT) / "src/screens/hint";

} // namespace

// Every item of the item table is one of the things, with a colour of the palette.
TEST(ThingColours, EveryItemHasItsColour) {
    eachRow(kItems, [](const ItemRow& item) {
        auto it = std::find_if(kThings.begin(), kThings.end(), [&](const Thing& t) { return t.name == item.key; });
        ASSERT_NE(it, kThings.end()) << item.key << " has no row among the things";
        EXPECT_TRUE(namedColour(it->colour)) << item.key << ": " << it->colour;
    });
}

// The check finds what a player would see: a picture of another colour or of its name's own colour,
// a colour a text gives that is not drawn, a saying no hint has, a picture that is not there.
TEST(ThingColours, TheCheckFindsAThingOfTwoColours) {
    const std::string hints = "\nTake the blue screwdriver.\n";
    const Manifest m = parse(R"({"atlases": [
        {"path": "graphics/HUD/Inventory/Items.png", "textures": [
            {"name": "inven_screwdriver_sm", "size": [64, 64], "fill": "yellow", "lines": [{"box": [4, 40, 60, 60], "colour": "blue"}]},
            {"name": "inven_knob_sm", "size": [64, 64]},
            {"name": "inven_fuseRed_sm", "size": [64, 64], "fill": "orange"}]},
        {"path": "graphics/HUD/InventoryDetails/Details.png", "textures": [
            {"name": "inven_detail_screwdriver", "size": [392, 392], "fill": "yellow", "lines": [
                {"box": [20, 20, 60, 370], "colour": "blue"}]},
            {"name": "inven_detail_knob", "size": [392, 392], "fill": "yellow"},
            {"name": "inven_detail_fuseRed", "size": [392, 392], "fill": "red", "title": "red fuse"}]},
        {"path": "graphics/InGame/Car/Car.png", "textures": [
            {"name": "screwdriver", "size": [100, 40], "fill": "yellow", "lines": [{"box": [4, 4, 30, 36], "colour": "blue"}]},
            {"name": "screwdriver_plain", "size": [100, 40], "fill": "yellow"},
            {"name": "dial", "size": [100, 100], "overlay": true, "outline": false, "lines": [{"ring": 30, "colour": "yellow"}]}]}],
        "pictures": [
            {"path": "graphics/InGame/Yard/yard_bg.jpg", "background": true, "lines": [{"area": [10, 10, 200, 200], "name": "robot"}]},
            {"path": "graphics/InGame/Shed/shed_bg.jpg", "background": true, "lines": [
                {"area": [10, 10, 200, 200], "name": "robot", "colour": "orange"}]}]})");
    const std::vector<Seen> all = everyPicture(m);
    struct Case {
        const char* name;
        Thing thing;
        std::vector<std::string> problems; // each a part of one line
    };
    const Case cases[] = {
        {"one colour, the hint's blue drawn on its handle", {"Screwdriver", "yellow", {"Car/screwdriver"}, {"the blue screwdriver"}}, {}},
        {"a picture without the blue the hint gives", {"Screwdriver", "yellow", {"Car/screwdriver_plain"}, {"the blue screwdriver"}},
         {"\"the blue screwdriver\" says blue, but Car/screwdriver_plain draws no blue"}},
        {"a tile in its name's own colour", {"Knob", "yellow", {"Car/dial"}},
         {"Inventory/inven_knob_sm is drawn in its name's own colour"}},
        {"a tile of another colour than its close-up", {"FuseRed", "red"},
         {"Inventory/inven_fuseRed_sm is drawn orange, not red"}},
        {"a saying no hint has", {"Knob", "yellow", {"Car/dial"}, {"the brass knob"}}, {"no hint or solution says \"the brass knob\""}},
        {"a picture that is not there", {"Screwdriver", "yellow", {"Car/screwdriver", "Van/screwdriver"}}, {"no picture Van/screwdriver"}},
        {"an overlay's lines are its colour", {"a dial", "blue", {"Car/dial"}}, {"Car/dial is drawn yellow, not blue"}},
        {"a room that shows it as a part of its colour", {"a robot", "orange", {"Shed/shed_bg"}}, {}},
        {"a room that shows it in the room's own colour", {"a robot", "orange", {"Yard/yard_bg"}}, {"Yard/yard_bg draws no orange part"}},
    };
    eachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> found = colourProblems(c.thing, all, hints);
        const std::string text = joined(found);
        if (c.problems.empty()) {
            EXPECT_EQ(text, "");
        }
        for (const auto& p : c.problems) EXPECT_NE(text.find(p), std::string::npos) << text;
    });
}

// Every thing of the game takes one colour in all its pictures, the colour its texts give.
TEST(ThingColours, EveryThingTakesOneColour) {
    const Manifest m = loadManifest(repoManifestDir());
    const std::vector<Seen> all = everyPicture(m);
    const std::string hints = hintTexts(kHintFolder);
    ASSERT_NE(hints.find("Take the blue fuse"), std::string::npos) << "the hint texts are read";
    eachRow(kThings, [&](const Thing& thing) {
        SCOPED_TRACE(std::string(thing.name));
        EXPECT_EQ(joined(colourProblems(thing, all, hints)), "");
    });
}
