/*
 * Keeps the facts about the carried items in one macro list, from which the enum, the count and
 * the table of rows are generated. Because all three expand the same rows, adding an item means
 * adding one row, and enum value, table index and count stay in step. The list expands to nothing
 * until it is used: a user first defines a helper macro with five parameters, passes it as X and
 * undefines it afterwards. Code then moves between the forms of an item: itemInfo goes from enum
 * to row, itemNamed from name to enum.
 */
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace vantrel {

// The 80 things the player can carry, in the inventory's order:
// X(key, small picture in the bar, close-up picture, close-up is wide, description).
// The key names the item: "item_<key>" in records and stores. Every close-up picture stands at
// x 160, y 30, 392 x 392, except the wide ones at x 110, 512 x 392.
#define VANTREL_ITEMS(X) \
    X(FuseRed, "inven_fuseRed_sm", "inven_detail_fuseRed", false, "A glass fuse with a red band around one end.") \
    X(FuseGreen, "inven_fuseGreen_sm", "inven_detail_fuseGreen", false, "A glass fuse with a green band around one end.") \
    X(FuseBlue, "inven_fuseBlue_sm", "inven_detail_fuseBlue", false, "A glass fuse with a blue band around one end.") \
    X(Chains, "inven_chains_sm", "inven_detail_chains", false, "A length of heavy steel chain. It rattles with every step.") \
    X(SprayCan, "inven_sprayCan_sm", "inven_detail_sprayCan", false, "A spray can of liquid cleaning solution from the janitor's cart. It should cut through most grime.") \
    X(PaperTowels, "inven_paperTowels_sm", "inven_detail_paperTowels", false, "A roll of paper towels, slightly damp at one end.") \
    X(Eyeglasses, "inven_eyeglasses_sm", "inven_detail_eyeglasses", false, "A pair of thick reading glasses. One of the hinge screws is loose...") \
    X(Stick, "inven_stick_sm", "inven_detail_stick", false, "The broken-off end of a mop handle: a sturdy wooden stick, about as long as an arm.") \
    X(CarKeys, "inven_carKeys_sm", "inven_detail_carKeys", false, "A ring of car keys on a faded plastic tag.") \
    X(KeyCard, "inven_keyCard_sm", "inven_detail_keyCard", false, "A plastic key card with a magnetic strip. The photo on it has been scratched out.") \
    X(Knob, "inven_knob_sm", "inven_detail_knob", false, "A round metal knob with a square hole in the back.") \
    X(AllenWrench, "inven_allenWrench_sm", "inven_detail_allenWrench", false, "A small hexagonal allen wrench.") \
    X(Splat, "inven_splat_sm", "inven_detail_splat", false, "The little spider robot, programmed and wired. Its legs twitch, ready to walk.") \
    X(Controller, "inven_controller_sm", "inven_detail_controller", false, "A robot's micro-controller: a small circuit board with a row of connector pins.") \
    X(Screwdriver, "inven_screwdriver_sm", "inven_detail_screwdriver", false, "A flat-head screwdriver with a worn yellow handle.") \
    X(SmallKey, "inven_smallKey_sm", "inven_detail_smallKey", false, "A small brass key. It looks like it belongs to a drawer or a cabinet.") \
    X(CubeDamage, "inven_cubeDamage_sm", "inven_detail_cubeDamage", false, "An AI cube, dented and scorched along one side. Whatever it holds is badly damaged.") \
    X(Cube, "inven_cube_sm", "inven_detail_cube", false, "The AI cube, repaired. Its seams give off a faint glow.") \
    X(Iodine, "inven_iodine_sm", "inven_detail_iodine", false, "A small brown bottle of iodine.") \
    X(SampleTweezers, "inven_sampleTweezers_sm", "inven_detail_sampleTweezers", false, "A pair of fine sample tweezers and a little sample vial, perfectly clean.") \
    X(Claw, "inven_claw_sm", "inven_detail_claw", false, "A brightly coloured mechanical claw from the robotics workshop. It can grip things out of reach.") \
    X(Cord, "inven_cord_sm", "inven_detail_cord", false, "A thick electric cable, pulled out of a pair of robot legs on the workbench.") \
    X(HDD, "inven_hdd_sm", "inven_detail_hdd", false, "A computer hard drive. 'VEREZ' is writtin in tiny letters along one side.") \
    X(KomaDial, "inven_komaDial_sm", "inven_detail_komaDial", false, "An orange dial disc from the giant plant's mouth. It looks like part of a machine.") \
    X(PowerSupply, "inven_powerSupply_sm", "inven_detail_powerSupply", false, "The power supply from the orange robot's power container. Heavy, and still warm.") \
    X(Eggplant, "inven_eggplant_sm", "inven_detail_eggplant", false, "An eggplant from the office fridge. Still firm, more or less.") \
    X(PushBox, "inven_pushBox_sm", "inven_detail_pushBox", false, "A small insertable panel with six buttons.") \
    X(Tongs, "inven_tongs_sm", "inven_detail_tongs", false, "A pair of kitchen tongs.") \
    X(Orb, "inven_orb_sm", "inven_detail_orb", false, "The round stone that struck the satellite, pulled out of its charred hole.") \
    X(Drill, "inven_drill_sm", "inven_detail_drill", false, "A cordless power drill. The battery is nearly full.") \
    X(Metal, "inven_metal_sm", "inven_detail_metal", false, "A jagged scrap of sheet metal. Careful with the edges...") \
    X(BoltCutters, "inven_boltCutters_sm", "inven_detail_boltCutters", false, "A heavy pair of bolt cutters. They could get through almost anything.") \
    X(GasMask, "inven_gasMask_sm", "inven_detail_gasMask", false, "A rubber gas mask with a fresh filter screwed on.") \
    X(Ethernet, "inven_ethernet_sm", "inven_detail_ethenet", false, "A short purple ethernet cable.") \
    X(LabTongs, "inven_labTongs_sm", "inven_detail_labTongs", false, "Long steel laboratory tongs, made for handling hot glassware.") \
    X(Jar, "inven_jar_sm", "inven_detail_jar", false, "An empty glass jar, the heat-proof kind used in labs.") \
    X(JarFull, "inven_jarFull_sm", "inven_detail_jarFull", false, "The glass jar, now full of water.") \
    X(JarFullRock, "inven_jarFullRock_sm", "inven_detail_jarFullRock", false, "A jar of water with the red rock sitting at the bottom.") \
    X(JarFullIodine, "inven_jarFullIodine_sm", "inven_detail_jarFullIodine", false, "A jar of water, tinted brown with iodine.") \
    X(JarFullRockIodine, "inven_jarFullRockIodine_sm", "inven_detail_jarFullRockIodine", false, "Water, iodine and the red rock, all in one jar.") \
    X(JarRock, "inven_jarRock_sm", "inven_detail_jarRock", false, "The glass jar with the red rock inside, but no water.") \
    X(JarRockIodine, "inven_jarRockIodine_sm", "inven_detail_jarRockIodine", false, "The red rock in the jar, stained brown with iodine.") \
    X(JarIodine, "inven_jarIodine_sm", "inven_detail_jarIodine", false, "The glass jar with a few drops of iodine in the bottom.") \
    X(SamplePipette, "inven_samplePipette_sm", "inven_detail_samplePipette", false, "A glass pipette with a rubber bulb.") \
    X(BookTessily, "inven_bookTessily_sm", "inven_detail_bookTessily", false, "'Crimson Tidewater', a novel by Calder Tessily. The spine is cracked and the last chapter is dog-eared.") \
    X(BookVarnoth, "inven_bookVarnoth_sm", "inven_detail_bookVarnoth", false, "'Ash Over Meridian', a novel by Aurelie Varnoth. Somebody has underlined half of the first page.") \
    X(BookQuorin, "inven_bookQuorin_sm", "inven_detail_bookQuorin", false, "'Salt and Static', a novel by Sabine Quorin. A library stamp covers the title page.") \
    X(BookMaldreth, "inven_bookMaldreth_sm", "inven_detail_bookMaldreth", false, "'Hollow Lanterns', a novel by Hesper Maldreth. The cover is water-stained and smells of smoke.") \
    X(Chisel, "inven_chisel_sm", "inven_detail_chisel", false, "A steel chisel with a chipped edge.") \
    X(TubeEmpty, "inven_tubeEmpty_sm", "inven_detail_tubeEmpty", false, "An empty sample tube with a rubber stopper.") \
    X(TubeBlue, "inven_tubeBlue_sm", "inven_detail_tubeBlue", false, "A sample tube full of a glowing blue liquid.") \
    X(TubeRed, "inven_tubeRed_sm", "inven_detail_tubeRed", false, "A sample tube full of a thick red liquid.") \
    X(StoneOne, "inven_stoneOne_sm", "inven_detail_stoneOne", false, "A stone with curving patterns on its surface, freed from the large reddish rock in the van.") \
    X(StoneTwo, "inven_stoneTwo_sm", "inven_detail_stoneTwo", false, "A small stone from the frozen machine, patterned on one face like a piece of a larger design.") \
    X(StoneThree, "inven_stoneThree_sm", "inven_detail_stoneThree", false, "A small stone from the greenhouse shelf, its face patterned like a piece of a larger design.") \
    X(Injector, "inven_injector_sm", "inven_detail_injector", false, "A large multi-sample pipette, with a row of tips to fill many wells at once.") \
    X(InjectorFull, "inven_injectorFull_sm", "inven_detail_injectorFull", false, "The multi-sample pipette, loaded with the purple slime from the chemistry desk.") \
    X(DNAJar, "inven_dnaJar_sm", "inven_detail_dnaJar", false, "There is strange purple substance inside the container. It appears to be sealed and pressurized...") \
    X(Cell, "inven_cell_sm", "inven_detail_cell", false, "Hmm... a porcelain plate, with 66 small, self-contained areas....") \
    X(CellFull, "inven_cellFull_sm", "inven_detail_cellFull", false, "The 66 sample plate, now with 66 samples of the growth from chemestry experiment.") \
    X(RedRock, "inven_redRock_sm", "inven_detail_redRock", false, "The red rock knocked out of the sculpture: a chunk of its strange, polished red metal.") \
    X(CoffeePot, "inven_coffeePot_sm", "inven_detail_coffeePot", false, "A standard coffee pot.") \
    X(CoffeePotFull, "inven_coffeePotFull_sm", "inven_detail_coffeePotFull", false, "The coffee pot, now full of water.") \
    X(BottleG, "inven_bottleG_sm", "inven_detail_bottleG", false, "A glass bottle with a transparent green liquid inside, an upside down 'A' is printed on the side.") \
    X(BottleC, "inven_bottleC_sm", "inven_detail_bottleC", false, "A glass bottle with a backwards 'C' printed on it. There is a transparent red liquid inside.") \
    X(TestTube, "inven_testTube_sm", "inven_detail_testTube", false, "A glass test tube full of the recombinant DNA solution from the DNA machine.") \
    X(TestTubeHalf, "inven_testTubeHalf_sm", "inven_detail_testTubeHalf", false, "The test tube of recombinant DNA solution, now half full.") \
    X(Crowbar, "inven_crowbar_sm", "inven_detail_crowbar", false, "A solid steel crowbar.") \
    X(Handler, "inven_handler_sm", "inven_detail_handler", true, "A  pair of long metal tongs - the end is badly charred...") \
    X(HandlerCup, "inven_handlerCup_sm", "inven_detail_handlerCup", false, "The charred tongs, gripping the frozen cup of metal goo from the genetics room.") \
    X(PearlRed, "inven_pearlRed_sm", "inven_detail_pearlRed", false, "A glossy red pearl, perfectly round.") \
    X(PearlBlue, "inven_pearlBlue_sm", "inven_detail_pearlBlue", false, "A glossy blue pearl, perfectly round.") \
    X(PearlGreen, "inven_pearlGreen_sm", "inven_detail_pearlGreen", false, "A glossy green pearl, perfectly round.") \
    X(SampleNails, "inven_sampleNails_sm", "inven_detail_sampleNails", false, "The tweezers and the sample vial, now with a few nail clippings in it. Lovely.") \
    X(TinyDriver, "inven_tinyDriver_sm", "inven_detail_tinyDriver", false, "A tiny screwdriver, the kind made for eyeglass hinges.") \
    X(Lens, "inven_lens_sm", "inven_detail_lens", false, "A single thick lens, freed from the eyeglasses.") \
    X(Syringe, "inven_syringe_sm", "inven_detail_syringe", false, "An empty syringe with a long needle.") \
    X(SyringeFull, "inven_syringeFull_sm", "inven_detail_syringeFull", false, "The syringe, filled from the greenhouse machine's three tubes. The mixture glows faintly.") \
    X(Slide, "inven_slide_sm", "inven_detail_slide", false, "A glass microscope slide.") \
    X(Hand, "inven_hand_sm", "inven_detail_hand", false, "A hand grown in the genetics chamber from the nail clippings. Warm, and unsettlingly real.")

// Values count up from 0 in list order: FuseRed is 0, CarKeys 8 and Hand 79. They serve as indexes
// into the table, so no enumerator may be given a value of its own. Moving a row changes numbers
// but no names, while renaming a key changes its "item_<key>" name, and itemNamed then returns
// nothing for the old one. The unsigned char underneath holds at least 0 to 255, which leaves room
// well beyond the 80 rows.
enum class Item : unsigned char {
// Takes the key of a row and drops the other four arguments. The parameter count must match the
// rows, so a new column in the list means changing this helper, the counting one and the row
// builder in the table's source together. Commas inside the descriptions do no harm, since a
// string literal is a single token to the preprocessor.
#define VANTREL_ITEM_ENUM(KEY, SMALL, DETAIL, WIDE, TEXT) KEY,
    // Becomes "FuseRed, FuseGreen," and so on up to "Hand,"; the comma after the last name is
    // legal in an enum.
    VANTREL_ITEMS(VANTREL_ITEM_ENUM)
#undef VANTREL_ITEM_ENUM
};

// Each row contributes +1, so the initialiser reads 0 +1 +1 and so on, and comes to 80 with the
// present list. It has to be a compile-time constant because it sizes the std::array of rows. A
// number written by hand could drift from the list, and one that was too large would leave blank
// rows at the end without a compile error. Being inline, the constant is one object shared by the
// sources that include this header.
inline constexpr std::size_t ITEM_COUNT = 0
#define VANTREL_ITEM_COUNT(KEY, SMALL, DETAIL, WIDE, TEXT) +1
    VANTREL_ITEMS(VANTREL_ITEM_COUNT)
#undef VANTREL_ITEM_COUNT
    ;

// Where a close-up picture stands on the stage.
struct ItemPlacement {
    // Left and top edge, then size, in the order the two constants in the table's source fill
    // them. The normal place spans x 160 to 552 and the wide one x 110 to 622; both span y 30 to
    // 422. The close-up sets this width and height on its picture, so the size on screen comes
    // from here and not from the texture.
    double x, y, width, height;
};

// One row of the table.
struct ItemInfo {
    // Repeats the row's own index as an enum value: the row at index 8 holds Item::CarKeys.
    // itemInfo relies on that agreement, and itemNamed returns this field when the name matches.
    Item item;
    // Built by joining "item_" to the key as written, capitals included, so KomaDial gives
    // "item_KomaDial" and a search for "item_komaDial" finds nothing. Like the other views here it
    // points at a string literal, which lasts for the whole run, so a row owns no memory and is
    // cheap to copy.
    std::string_view name;         // "item_<key>"
    std::string_view smallTexture; // its picture in the bar and in the armed-item panel
    // Spelled out in the list, not derived from the key, and the capitals can differ: DNAJar goes
    // with "inven_detail_dnaJar". The close-up looks the texture up by this name.
    std::string_view detailTexture;
    // Picked by the list's wide flag as the table is built. Handler is the only row that sets it,
    // so it alone gets x 110 and 512 x 392.
    ItemPlacement placement;
    // The close-up hands this text to the read-out bar unchanged, so the wording in the list is
    // passed on as it stands.
    std::string_view description;
};

// The rows, in the order of Item.
const std::array<ItemInfo, ITEM_COUNT>& itemTable();
// Direct array access without a search, so the argument has to be a listed item. The reference
// points into the constant table and stays valid for the whole run, so callers can hold it instead
// of copying the row.
const ItemInfo& itemInfo(Item item);
// The item called "item_<key>", if there is one (names are compared exactly).
std::optional<Item> itemNamed(std::string_view name);

} // namespace vantrel
