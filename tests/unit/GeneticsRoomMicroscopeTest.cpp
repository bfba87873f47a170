#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GeneticsRig.h"
#include "engine/display/Image.h"
#include "rooms/genetics/BaseSequence.h"
#include "rooms/genetics/GeneticsRoomElectron.h"
#include "rooms/genetics/GeneticsRoomMicroscope.h"
#include "services/PuzzleAnswers.h"

using namespace vantrel;

namespace {

using Scope = GeneticsRoomMicroscope;

constexpr Point kSquares[] = {{145, 27}, {371, 27}, {481, 27}};
constexpr double kColumnX[] = {85, 230, 384, 556, 718};
constexpr Point at(int p) { return {kColumnX[p % 5], p < 5 ? 180.0 : 315.0}; }

constexpr const char* kAllBases =
    R"({"GeneticsRoomElectron": {"lever_g": "Yes", "lever_a": "Yes", "lever_c": "Yes", "lever_t": "Yes"}})";

struct MicroscopeRig : vantrel::testing::GeneticsRig {
    Scope* scope() const { return current<Scope>(); }
    // The base a position shows ('n' while hidden), read from its picture.
    char shown(int p) const {
        const Image& picture = *scope()->pos[p];
        if (picture.alpha() == 0) return 'n';
        for (const auto& base : BaseSequence::kBases)
            if (shows(picture, std::string(base.picture))) return base.letter;
        return '?';
    }
    std::string pair(int k) const {
        const Image& picture = *scope()->pair_conn[k];
        if (picture.alpha() == 0) return "";
        for (const char* name : {"at_connect", "ta_connect", "gc_connect", "cg_connect"})
            if (shows(picture, name)) return name;
        return "?";
    }
    std::string squares() const {
        std::string colours;
        for (const auto& square : scope()->square)
            colours += shows(*square, "square_green") ? 'G' : shows(*square, "square_yellow") ? 'Y' : 'R';
        return colours;
    }
    // Touches a position until it shows the letter (at most five touches).
    void setTo(int p, char letter) {
        for (int i = 0; i < 5 && shown(p) != letter; ++i) tap(at(p));
    }
    void reopen(const std::string& scopeRecord, const std::string& machineRecord) {
        setRecord(room::GeneticsRoomMicroscope, scopeRecord);
        setRecord(room::GeneticsRoomElectron, machineRecord);
        reenter();
        arrive();
    }
};

} // namespace

// With all four bases a position cycles a, t, g, c, empty, each stored; only g gives g, empty; none
// leaves it empty with a line and stores nothing. The touch notes follow the touches. A fixed
// position only clicks.
TEST_F(MicroscopeRig, PositionsCycleTheReleasedBases) {
    resumeIn(room::GeneticsRoomMicroscope, kAllBases);
    ASSERT_NE(scope(), nullptr);
    EXPECT_EQ(squares(), "YRR");
    EXPECT_EQ(shown(3), answers::microscopeBase(0, 3)) << "the fixed base of set 0";
    EXPECT_NEAR(std::abs(scope()->pos[7]->rotation()), 3.1416, 0.01) << "the second strand upside down";
    const struct {
        int position;
        const char* note;
    } notes[] = {{0, "Note00"}, {1, "Note04"}, {2, "Note02"}};
    for (const auto& n : notes) {
        tap(at(n.position));
        EXPECT_TRUE(sfxPlaying("ThumpTwo"));
        EXPECT_TRUE(sfxPlaying(n.note)) << n.position;
    }
    for (char letter : {'t', 'g', 'c', 'n', 'a'}) {
        tap(at(0));
        EXPECT_EQ(shown(0), letter);
        EXPECT_EQ(record(room::GeneticsRoomMicroscope).get("pos_0_s0"), SaveValue(std::string(1, letter)));
    }
    EXPECT_EQ(scope()->purine_conn[0]->alpha(), 1);
    EXPECT_EQ(scope()->pyrimi_conn[0]->alpha(), 0);
    tap(at(3));
    EXPECT_TRUE(sfxPlaying("ThakTwo"));
    EXPECT_EQ(shown(3), answers::microscopeBase(0, 3));

    reopen("{}", R"({"lever_g": "Yes", "lever_a": "No"})");
    tap(at(4));
    EXPECT_EQ(shown(4), 'g');
    EXPECT_EQ(scope()->purine_conn[4]->alpha(), 1);
    tap(at(4));
    EXPECT_EQ(shown(4), 'n');
    EXPECT_EQ(scope()->purine_conn[4]->alpha(), 0);

    reopen("{}", "{}");
    EXPECT_EQ(sayAt(at(5).x, at(5).y), "I can see two strands of molecules.");
    EXPECT_EQ(shown(5), 'n');
    EXPECT_TRUE(recordIs(room::GeneticsRoomMicroscope, "{}")) << "nothing stored";
}

// Facing bases are joined when they pair, named first strand first; a change that breaks the pair
// hides the joint.
TEST_F(MicroscopeRig, ComplementaryPairsAreJoined) {
    resumeIn(room::GeneticsRoomMicroscope, kAllBases);
    setTo(7, 't');
    EXPECT_EQ(pair(2), "");
    setTo(2, 'a');
    EXPECT_EQ(pair(2), "at_connect");
    setTo(2, 't');
    setTo(7, 'a');
    EXPECT_EQ(pair(2), "ta_connect");
    setTo(7, 'g');
    EXPECT_EQ(pair(2), "");
    setTo(7, 'n');
    EXPECT_EQ(shown(2), 't') << "the other position stays";
}

// A switch stores the set; the squares show solved, shown and other sets; a reopened close-up shows
// what the record holds, reading a damaged letter as empty, a stored letter at a fixed position as
// the fixed base and a set number out of range as set 0.
TEST_F(MicroscopeRig, SetsSwitchAndReopenFromTheRecord) {
    resumeIn(room::GeneticsRoomMicroscope, kAllBases);
    tap(kSquares[1]);
    EXPECT_TRUE(sfxPlaying("GearsOne"));
    EXPECT_EQ(squares(), "RYR");
    EXPECT_EQ(record(room::GeneticsRoomMicroscope).get("currentSet"), SaveValue("1"));
    EXPECT_EQ(shown(1), answers::microscopeBase(1, 1));
    EXPECT_EQ(shown(3), 'n');
    tap(kSquares[1]);
    EXPECT_TRUE(sfxPlaying("ClickTiny"));

    const std::string machine = R"({"lever_g": "Yes", "lever_a": "Yes", "lever_c": "Yes", "lever_t": "Yes"})";
    reopen(R"({"Set0Solved": "yes", "Set2Solved": "yes", "currentSet": "1", "pos_4_s1": "c"})", machine);
    EXPECT_EQ(squares(), "GYG");
    EXPECT_EQ(shown(4), 'c');

    reopen(R"({"pos_0_s0": "x", "pos_3_s0": "a", "currentSet": "7"})", machine);
    EXPECT_EQ(scope()->currentSet, 0);
    EXPECT_EQ(squares(), "YRR");
    EXPECT_EQ(shown(0), 'n');
    EXPECT_EQ(shown(3), answers::microscopeBase(0, 3)) << "a fixed position keeps its base";
    tap(at(0));
    EXPECT_EQ(shown(0), 'a') << "a damaged letter cycles from empty";
}

// Each set solved turns green and locks; the third stores "Solved" and goes back to the machine two
// seconds later (touches wait), where the tube fills.
TEST_F(MicroscopeRig, ThreeSolvedSetsFillTheMachinesTube) {
    resumeIn(room::GeneticsRoomMicroscope, kAllBases);
    for (int set = 0; set < 3; ++set) {
        if (set > 0) tap(kSquares[set]);
        for (int p = 0; p < 10; ++p)
            if (p != answers::MicroscopePresetPositions[set]) setTo(p, answers::microscopeBase(set, p));
        EXPECT_TRUE(sfxPlaying("ClickSciFiThree")) << set;
        EXPECT_EQ(record(room::GeneticsRoomMicroscope).get("Set" + std::to_string(set) + "Solved"), SaveValue("yes"));
        if (set < 2) {
            EXPECT_EQ(squares()[set], 'G');
            const char before = shown(0);
            tap(at(0));
            EXPECT_EQ(shown(0), before) << "a solved set is locked";
        }
    }
    EXPECT_TRUE(sfxPlaying("CosmicProcess"));
    EXPECT_EQ(record(room::GeneticsRoomMicroscope).get("Solved"), SaveValue("yes"));
    EXPECT_TRUE(scope()->Animating);
    tap(kSquares[0]);
    EXPECT_EQ(scope()->currentSet, 2) << "touches wait";
    run(1.8);
    EXPECT_EQ(currentName(), room::GeneticsRoomMicroscope);
    run(0.3);
    ASSERT_EQ(walkEnds(), room::GeneticsRoomElectron);
    EXPECT_EQ(song(), "JamLoop") << "in silence, the puzzle's track";
    auto* machine = current<GeneticsRoomElectron>();
    ASSERT_NE(machine, nullptr);
    EXPECT_TRUE(machine->TestTubeFilled);
    EXPECT_TRUE(machine->Animating);
}
