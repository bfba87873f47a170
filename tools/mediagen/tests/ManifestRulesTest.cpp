/*
 * Checks the manifest parser and the rule checker, mostly on small JSON documents written inline
 * and at the end on the repository's own manifest. There are two stages: faults within an entry
 * make parse throw a ManifestError, while faults between entries are found by checkRules on a
 * manifest that parsed, and come back as separate lists of errors and warnings. Load groups tie
 * many of the rules together, because two sheets can only clash if a room, a walk or an
 * always-loaded group puts them in memory at once. Expectations search for fragments of the
 * messages, so rewording a message in the parser or the rules can fail a test here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Rules.h"
#include "TestSupport.h"

using namespace vantrel::mediagen;
using namespace vantrel::mediagen::testing;

namespace {

// Turns a rejected manifest into searchable text. Accepted input gives an empty string, in which
// no expected fragment can be found, so a bad entry that slips through parse fails its row. An
// exception of another type is not caught here and fails the calling test.
std::string problemsOf(const std::string& json) {
    try {
        parse(json);
    } catch (const ManifestError& e) {
        return joined(e.problems());
    }
    return {};
}

} // namespace

TEST(MediaManifest, FrameSeriesAreZeroPaddedSoNameOrderIsFrameOrder) {
    // A "frames" entry stands for a whole series. Twelve frames without "start" or "digits" run
    // from walk_00 to walk_11, while start 1 with four digits gives run0001 to run0003, so one
    // sheet yields 12 + 3 = 15 textures in the order of the entries.
    Manifest m = parse(R"({"atlases": [{"path": "graphics/A/A_Sprite_01.png", "textures": [
        {"name": "walk_", "size": [10, 20], "frames": 12},
        {"name": "run", "size": [4, 4], "frames": 3, "start": 1, "digits": 4}]}]})");
    ASSERT_EQ(m.atlases.size(), 1u);
    std::vector<std::string> names;
    for (const auto& t : m.atlases[0].textures) names.push_back(t.name);
    // This must be an ASSERT: the lines below index up to names[14] and would read past the end of
    // a shorter list.
    ASSERT_EQ(names.size(), 15u);
    EXPECT_EQ(names[0], "walk_00");
    EXPECT_EQ(names[9], "walk_09");
    EXPECT_EQ(names[11], "walk_11");
    EXPECT_EQ(names[12], "run0001");
    EXPECT_EQ(names[14], "run0003");
    // Only the twelve walk_ names are checked for order. The whole list is in entry order and is
    // not sorted, since "run0001" would come before "walk_00".
    EXPECT_TRUE(std::is_sorted(names.begin(), names.begin() + 12));
}

TEST(MediaManifest, BadEntriesAreReportedWithTheirFileAndEntry) {
    struct Case { const char* json; const char* expected; };
    // Each row pairs a faulty document with a fragment of the report it must cause. Limits are
    // missed narrowly where possible: 120 frames counted from 0 end at 119, which two digits
    // cannot hold, and a text box 41 wide from the left edge passes a 40-wide picture by one. A
    // background row may leave out "size" and is still measured against 800x512, so a box 801 wide
    // fails there. The last two rows have no entry to blame: one has an array at the top level,
    // the other is cut off in the middle.
    const Case cases[] = {
        {R"({"pictures": [{"path": "graphics/a.png", "sise": [1, 2]}]})", "unknown key \"sise\""},
        {R"({"pictures": [{"path": "graphics/a.png"}]})", "\"size\" is missing"},
        {R"({"pictures": [{"path": "graphics/bg.jpg", "background": true, "size": [800, 600]}]})", "a background is 800x512"},
        {R"({"pictures": [{"path": "../graphics/a.png", "size": [1, 1]}]})", "'..'"},
        {R"({"pictures": [{"path": "images/a.png", "size": [1, 1]}]})", "under graphics/, audio/ or particles/"},
        {R"({"sounds": [{"path": "audio/x/a.mp3"}]})", "\"class\" is missing"},
        {R"({"sounds": [{"path": "audio/SoundFX/a.wav"}]})", "must end in .mp3"},
        {R"({"atlases": [{"path": "graphics/A.png", "textures": [{"name": "f", "size": [1, 1], "frames": 120, "digits": 2}]}]})",
         "too few for frame 119"},
        {R"({"atlases": [{"path": "graphics/A.png", "textures": [{"name": "a", "size": [1, 1]}, {"name": "a", "size": [1, 1]}]}]})",
         "\"a\" appears twice"},
        {R"({"groups": [{"name": "g", "kind": "swap"}]})", "either \"textures\""},
        {R"({"pictures": [{"path": "graphics/page.jpg", "size": [8, 8], "overlay": true}]})", "an overlay needs transparency"},
        {R"({"pictures": [{"path": "graphics/bg.png", "background": true, "overlay": true}]})", "cannot be an overlay"},
        {R"({"atlases": [{"path": "graphics/A.jpg", "textures": [{"name": "page", "size": [8, 8], "overlay": true}]}]})",
         "put it in a .png sheet"},
        {R"({"atlases": [{"path": "graphics/A.png", "textures": [{"name": "t", "size": [40, 20], "label": false,
            "textBox": [0, 0, 10, 10]}]}]})", "a picture without a label (\"label\": false) takes no \"textBox\""},
        {R"({"atlases": [{"path": "graphics/A.png", "textures": [{"name": "t", "size": [40, 20], "text": ["x"],
            "textBox": [0, 0, 41, 10]}]}]})", "\"textBox\" reaches past the picture's 40x20"},
        {R"({"pictures": [{"path": "graphics/a.png", "size": [40, 20], "text": ["x"], "textBox": [0, 0, 10, 21]}]})",
         "\"textBox\" reaches past the picture's 40x20"},
        {R"({"pictures": [{"path": "graphics/X/bg.jpg", "background": true, "text": ["x"], "textBox": [0, 0, 801, 30]}]})",
         "\"textBox\" reaches past the picture's 800x512"},
        {R"([1, 2])", "top level must be an object"},
        {R"({"pictures": [)", "not valid JSON"},
    };
    for (const auto& c : cases) {
        std::string problems = problemsOf(c.json);
        EXPECT_NE(problems.find(c.expected), std::string::npos) << c.json << "\n gave: " << problems;
        // The report must carry the file name in each row, even when the JSON cannot be read at
        // all. No name is passed to parse here, so "screen.json" is the one it uses by itself.
        EXPECT_NE(problems.find("screen.json"), std::string::npos) << problems;
    }
}

TEST(MediaManifest, SwapGroupOfDifferentSizesFailsNamingThePictures) {
    Manifest m = parse(R"({"atlases": [{"path": "graphics/R/R_Sprite_01.png", "textures": [
            {"name": "door_open", "size": [120, 240]}, {"name": "door_closed", "size": [118, 240]}]}],
        "groups": [{"name": "door", "kind": "swap", "textures": ["door_open", "door_closed"]}]})");
    // The sizes 120x240 and 118x240 are each valid on their own, so parse accepts them and only
    // the comparison within the group can fail. A difference in one dimension is enough.
    RuleReport r = checkRules(m);
    ASSERT_EQ(r.errors.size(), 1u);
    const std::string& e = r.errors[0];
    EXPECT_NE(e.find("group \"door\""), std::string::npos) << e;
    EXPECT_NE(e.find("replace each other in one image must have the same size"), std::string::npos) << e;
    EXPECT_NE(e.find("120x240"), std::string::npos) << e;
    EXPECT_NE(e.find("118x240"), std::string::npos) << e;
    EXPECT_NE(e.find("door_closed"), std::string::npos) << e;

    // The shown size of a trimmed picture is its frame: equal frames make an equal group.
    Manifest trimmed = parse(R"({"atlases": [{"path": "graphics/R/R_Sprite_01.png", "textures": [
            {"name": "a", "size": [100, 90], "frame": [-2, -5, 104, 100]}, {"name": "b", "size": [104, 100]}]}],
        "groups": [{"name": "ab", "kind": "swap", "textures": ["a", "b"]}]})");
    // Texture "a" is stored as 100x90 but has a frame of 104x100, which equals the plain size of
    // "b". Comparing the stored sizes would wrongly report this group.
    EXPECT_TRUE(checkRules(trimmed).errors.empty());
}

TEST(MediaManifest, ClipFramesMustShareOneSizeAcrossSheets) {
    // The prefix gathers a clip's frames from more than one sheet: flame_00 to flame_07 come from
    // the first and flame_08 from the second. The last is 61 high instead of 60, so the mismatch
    // shows only if the sheets are looked at together.
    Manifest m = parse(R"({"atlases": [
            {"path": "graphics/R/R_Sprite_01.png", "textures": [{"name": "flame_", "size": [40, 60], "frames": 8}]},
            {"path": "graphics/R/R_Sprite_02.png", "textures": [{"name": "flame_08", "size": [40, 61]}]}],
        "groups": [{"name": "flame", "kind": "clip", "prefix": "flame_"}]})");
    RuleReport r = checkRules(m);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].find("all frames of one clip must have the same size"), std::string::npos) << r.errors[0];
    // The sheet's path follows the texture name because a clip can span sheets, and the name alone
    // would not tell where the odd frame lies.
    EXPECT_NE(r.errors[0].find("flame_08 (graphics/R/R_Sprite_02.png)"), std::string::npos) << r.errors[0];

    // Both frames are 4x4, so the size rule has nothing to report. The fault is in the names:
    // "walk_10" sorts before "walk_9" because '1' comes before '9', and playing by name would show
    // frame 10 first.
    Manifest unpadded = parse(R"({"atlases": [{"path": "graphics/R/R_Sprite_01.png", "textures": [
            {"name": "walk_9", "size": [4, 4]}, {"name": "walk_10", "size": [4, 4]}]}],
        "groups": [{"name": "walk", "kind": "clip", "prefix": "walk_"}]})");
    RuleReport r2 = checkRules(unpadded);
    ASSERT_EQ(r2.errors.size(), 1u);
    EXPECT_NE(r2.errors[0].find("zero-padded"), std::string::npos) << r2.errors[0];

    // A group may name textures that do not exist and still parse, since names are looked up by
    // checkRules. Neither name exists here; the test looks for the first one only and does not fix
    // how many errors come back.
    Manifest unknown = parse(R"({"groups": [{"name": "g", "kind": "swap", "textures": ["nowhere", "nothing"]}]})");
    EXPECT_NE(joined(checkRules(unknown).errors).find("no sheet or picture holds a texture named \"nowhere\""), std::string::npos);
}

TEST(MediaManifest, SameNameOfDifferentSizeFailsOnlyInSheetsLoadedTogether) {
    // A fragment without its outer braces: each case below puts "{" before it and adds its own
    // load groups and the closing "}". The same sheets thus serve each case, and only the loading
    // differs. "lever" is 30x80 in A but 30x90 in B and C.
    const std::string sheets = R"("atlases": [
        {"path": "graphics/A/A_Sprite_01.png", "textures": [{"name": "lever", "size": [30, 80]}]},
        {"path": "graphics/B/B_Sprite_01.png", "textures": [{"name": "lever", "size": [30, 90]}]},
        {"path": "graphics/C/C_Sprite_01.png", "textures": [{"name": "lever", "size": [30, 90]}]},
        {"path": "graphics/HUD/Hud_01.png", "textures": [{"name": "hud_lever", "size": [5, 5]}]}])";

    // A walks to C, and B to A and C: A and C clash on the walk between them; B's two targets are
    // never loaded together, and B agrees with C.
    Manifest apart = parse("{" + sheets + R"(, "loadGroups": [
        {"name": "A", "sheets": ["graphics/A/A_Sprite_01.png"], "walksTo": ["C"]},
        {"name": "B", "sheets": ["graphics/B/B_Sprite_01"], "walksTo": ["C"]},
        {"name": "C", "sheets": ["graphics/C/C_Sprite_01.png"], "walksTo": ["B"]},
        {"name": "HUD", "always": true, "sheets": ["graphics/HUD/Hud_01.png"]}]})");
    // The walks declared are A to C, B to C and C to B, so C can be in memory with either of the
    // others, while A and B are not paired. B and C agree on 30x90, which leaves A with C as the
    // single clash. B's sheet is listed without ".png", and the absence of a second error shows
    // that the short form still finds its atlas.
    RuleReport ok = checkRules(apart);
    ASSERT_EQ(ok.errors.size(), 1u) << joined(ok.errors); // A with C: 30x80 against 30x90
    EXPECT_NE(ok.errors[0].find("\"lever\" is 30x80 in graphics/A/A_Sprite_01.png but 30x90 in graphics/C/C_Sprite_01.png"),
              std::string::npos) << ok.errors[0];
    // The message lists everything loaded at that moment, so it mentions the HUD although its
    // sheet has no "lever".
    EXPECT_NE(ok.errors[0].find("load group \"A\" with C (and the always-loaded HUD)"), std::string::npos) << ok.errors[0];

    // A room whose two targets disagree: each walk on its own is fine.
    Manifest fork = parse("{" + sheets + R"(, "loadGroups": [
        {"name": "Hub", "sheets": [], "walksTo": ["A", "B"]},
        {"name": "A", "sheets": ["graphics/A/A_Sprite_01.png"], "walksTo": ["Hub"]},
        {"name": "B", "sheets": ["graphics/B/B_Sprite_01.png"], "walksTo": ["Hub"]}]})");
    // Hub has no sheets of its own. Going to A loads only the 30x80 lever and going to B only the
    // 30x90 one, so targets of the same room must not be compared with each other. Comparing the
    // joined text with "" also prints any unexpected error.
    EXPECT_EQ(joined(checkRules(fork).errors), "");

    // One room loading both sheets at once clashes, naming both files.
    Manifest both = parse("{" + sheets + R"(, "loadGroups": [
        {"name": "Both", "sheets": ["graphics/A/A_Sprite_01.png", "graphics/B/B_Sprite_01.png"]}]})");
    // No walk is involved, so the message ends with the group's own name and no list of
    // neighbours.
    EXPECT_NE(joined(checkRules(both).errors).find("\"lever\" is 30x80 in graphics/A/A_Sprite_01.png but 30x90 in "
                                                   "graphics/B/B_Sprite_01.png, and both sheets can be loaded at the "
                                                   "same time (load group \"Both\")"),
              std::string::npos) << joined(checkRules(both).errors);

    // An always-loaded sheet meets every room.
    Manifest resident = parse("{" + sheets + R"(, "loadGroups": [
        {"name": "B", "sheets": ["graphics/B/B_Sprite_01.png"]},
        {"name": "Preloaded", "always": true, "sheets": ["graphics/A/A_Sprite_01.png"]}]})");
    RuleReport r = checkRules(resident);
    // Neither group declares a walk; the "always" flag alone brings the two sheets together. The
    // clash must be reported once, even though both sides of it are load groups.
    ASSERT_EQ(r.errors.size(), 1u) << joined(r.errors);
    EXPECT_NE(r.errors[0].find("both sheets can be loaded at the same time"), std::string::npos);

    // Unknown sheets fail; a room not declared yet only warns (its issue may land later).
    Manifest dangling = parse("{" + sheets + R"(, "loadGroups": [
        {"name": "A", "sheets": ["graphics/A/A_Sprite_09.png"], "walksTo": ["Later"]}]})");
    RuleReport d = checkRules(dangling);
    EXPECT_NE(joined(d.errors).find("no atlas \"graphics/A/A_Sprite_09.png\""), std::string::npos) << joined(d.errors);
    EXPECT_NE(joined(d.warnings).find("walks to \"Later\""), std::string::npos);
}

TEST(MediaManifest, OnePathOneEntryWhateverTheCase) {
    Manifest m = parse(R"({"pictures": [{"path": "graphics/X/a.png", "size": [2, 2]}],
        "sounds": [{"path": "audio/SoundFX/a.mp3"}],
        "atlases": [{"path": "./media/graphics/X/A.png", "textures": [{"name": "t", "size": [1, 1]}]}]})");
    // Two differences must be levelled before the paths meet: the atlas path loses its leading
    // "./media/", and case is ignored between "a.png" and "A.png". The comparison also crosses
    // kinds, here a picture and an atlas. The sound shares the name "a" but has another folder and
    // extension, so exactly one error remains.
    RuleReport r = checkRules(m);
    ASSERT_EQ(r.errors.size(), 1u) << joined(r.errors);
    EXPECT_NE(r.errors[0].find("\"graphics/X/A.png\" is listed twice"), std::string::npos) << r.errors[0];
}

TEST(MediaManifest, NoTextureLoadedWithAClipJoinsItByItsPrefix) {
    // The street's doors open through "door_frame_" and its sign flickers on "marquee_00" alone.
    const std::string street = R"({"path": "graphics/S/S_Sprite_01.png", "textures": [
        {"name": "door_frame_", "size": [40, 60], "frames": 4}, {"name": "marquee_00", "size": [9, 9]},
        {"name": "marquee_01", "size": [9, 9]}]})";
    // A prefix is matched as plain text and may be a complete texture name: "marquee_00" makes a
    // clip of one frame, and "marquee_01" is no part of it.
    const std::string groups = R"("groups": [{"name": "doors", "kind": "clip", "prefix": "door_frame_"},
                                             {"name": "sign", "kind": "clip", "prefix": "marquee_00"}])";
    // Builds one manifest from two texts, as separate manifest files would. The Hall load group in
    // street.json names a sheet that only hall.json declares; that works because sheet names are
    // resolved by checkRules, which must therefore run after both texts are in. The second text is
    // added to the same Manifest, and its problems are collected in a vector.
    auto errorsWith = [&](const std::string& other) {
        Manifest m = parse("{\"atlases\": [" + street + "], " + groups + R"(, "loadGroups": [
            {"name": "Street", "sheets": ["graphics/S/S_Sprite_01.png"], "walksTo": ["Hall"]},
            {"name": "Hall", "sheets": ["graphics/H/H_Sprite_01.png"]}]})", "street.json");
        std::vector<std::string> problems;
        parseManifestText(R"({"atlases": [{"path": "graphics/H/H_Sprite_01.png", "textures": [)" + other + "]}]}",
                          "hall.json", m, problems);
        EXPECT_TRUE(problems.empty()) << joined(problems);
        return joined(checkRules(m).errors);
    };
    struct Case { const char* hallTexture; const char* expected; };
    // The walk from Street to Hall loads both sheets, so a hall texture that starts with a clip's
    // prefix would become an extra frame. "door_frame_02" counts even though the street has a
    // frame of that very name. "door_closed" shares only "door_" with the prefix and is left
    // alone. Textures present in both sheets have equal sizes, which keeps the name clash rule
    // silent.
    const Case cases[] = {
        {R"({"name": "door_frame_open", "size": [40, 60]})",
         "clip \"doors\": \"door_frame_open\" in graphics/H/H_Sprite_01.png starts with its prefix \"door_frame_\" but is not one of its frames"},
        {R"({"name": "marquee_00b", "size": [9, 9]})", "clip \"sign\": \"marquee_00b\""},
        {R"({"name": "door_frame_02", "size": [40, 60]})", "\"door_frame_02\" in graphics/H/H_Sprite_01.png starts with"},
        {R"({"name": "door_closed", "size": [40, 60]})", nullptr},
        {R"({"name": "marquee_01", "size": [9, 9]})", nullptr},
    };
    for (const auto& c : cases) {
        std::string errors = errorsWith(c.hallTexture);
        // A null expectation asks for no errors of any kind, so a different rule firing on a
        // harmless texture fails the row too.
        if (c.expected) EXPECT_NE(errors.find(c.expected), std::string::npos) << c.hallTexture << "\n gave: " << errors;
        else EXPECT_EQ(errors, "") << c.hallTexture;
    }

    // Two rooms of one file with the same clip: whichever is entered while the other is still
    // loaded would play every frame twice.
    Manifest twins = parse(R"({"atlases": [
            {"path": "graphics/A/A_Sprite_01.png", "textures": [{"name": "spin_", "size": [8, 8], "frames": 4}]},
            {"path": "graphics/B/B_Sprite_01.png", "textures": [{"name": "spin_", "size": [8, 8], "frames": 4}]}],
        "groups": [{"name": "spin", "kind": "clip", "prefix": "spin_"}],
        "loadGroups": [{"name": "A", "sheets": ["graphics/A/A_Sprite_01.png"], "walksTo": ["B"]},
                       {"name": "B", "sheets": ["graphics/B/B_Sprite_01.png"]}]})");
    // Both sheets hold spin_00 to spin_03 at 8x8. Equal sizes satisfy the clash rule, so the
    // doubled frames have to be caught by the clip's own check.
    EXPECT_NE(joined(checkRules(twins).errors).find("its frame \"spin_00\" is held by both graphics/A/A_Sprite_01.png and "
                                                    "graphics/B/B_Sprite_01.png, so the clip would show it twice"),
              std::string::npos) << joined(checkRules(twins).errors);
}

TEST(MediaManifest, TheRepoManifestKeepsEveryRule) {
    // The source root is a macro supplied by the build, so the test finds the manifest folder
    // whatever directory it is run from.
    Manifest m = loadManifest(std::filesystem::path(MEDIAGEN_SOURCE_ROOT) / "media" / "manifest");
    RuleReport r = checkRules(m);
    EXPECT_EQ(joined(r.errors), "");
    // Walks to rooms whose media have not landed yet are the only warnings.
    for (const auto& w : r.warnings) EXPECT_NE(w.find("which no manifest file declares yet"), std::string::npos) << w;
}

// The elevator car walks to the lobby and to the third-floor hall, whose door clips share their
// names at other sizes; the server room walks to two power boxes whose tiles do. One walk loads
// one of them, so the repository's manifest with these rooms keeps every rule; a room that loads
// two of those sheets at once still clashes.
TEST(MediaManifest, RoomsThatShareNamesButNeverMeetPassWithTheRepoManifest) {
    const std::filesystem::path walks = std::filesystem::path(MEDIAGEN_SOURCE_ROOT) / "tools/mediagen/tests/manifests/walks.json";
    // Loads the repository's manifest afresh on each call, so the clashing rooms of the second
    // call cannot affect the first. The rooms of walks.json and then the extra text are added to
    // it, and the rules run once over the whole.
    auto withWalks = [&](const std::string& extra) {
        Manifest m = loadManifest(std::filesystem::path(MEDIAGEN_SOURCE_ROOT) / "media" / "manifest");
        std::ifstream in(walks);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<std::string> problems;
        parseManifestText(text.str(), walks.string(), m, problems);
        parseManifestText(extra, "clash.json", m, problems);
        // Problems from both added texts land in the same vector and are checked before the rules,
        // so a text that does not parse is not mistaken for a broken rule.
        EXPECT_EQ(joined(problems), "");
        return joined(checkRules(m).errors);
    };
    // "{}" adds nothing but is still a valid document, since the top level must be an object.
    EXPECT_EQ(withWalks("{}"), "");

    // Each of these rooms lists two sheets directly, so they meet without a walk. The hall pair
    // breaks two rules at once: "elevator_frame_00" differs in size, and "elevator_frame_04" also
    // falls under the prefix of the lobby's door clip. The result is searched and not compared
    // whole, so further clashes between these sheets do no harm.
    const std::string clash = withWalks(R"({"loadGroups": [
        {"name": "BothBoxes", "sheets": ["graphics/InGame/TestElectricBox/TestElectricBox_Sprite_01.png",
                                         "graphics/InGame/TestElectricBoxSmall/TestElectricBoxSmall_Sprite_01.png"]},
        {"name": "CarWithBothHalls", "sheets": ["graphics/InGame/Lobby/Lobby_Sprite_01.png",
                                                "graphics/InGame/TestThirdFloorHall/TestThirdFloorHall_Sprite_01.png"]}]})");
    EXPECT_NE(clash.find("sub-texture \"off_bend\" is 87x87 in graphics/InGame/TestElectricBox/TestElectricBox_Sprite_01.png "
                         "but 112x112 in graphics/InGame/TestElectricBoxSmall/TestElectricBoxSmall_Sprite_01.png"),
              std::string::npos) << clash;
    EXPECT_NE(clash.find("sub-texture \"elevator_frame_00\" is 116x141 in graphics/InGame/Lobby/Lobby_Sprite_01.png but "
                         "150x200 in graphics/InGame/TestThirdFloorHall/TestThirdFloorHall_Sprite_01.png"),
              std::string::npos) << clash;
    EXPECT_NE(clash.find("clip \"elevator doors\": \"elevator_frame_04\" in "
                         "graphics/InGame/TestThirdFloorHall/TestThirdFloorHall_Sprite_01.png starts with its prefix"),
              std::string::npos) << clash;
}
