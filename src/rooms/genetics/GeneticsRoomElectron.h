#pragma once
#include <array>
#include <memory>
#include <string_view>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The DNA machine in the genetics room. The player fits the DNA jar, connects the hose, turns the
// pressure wheel (the DNA is drawn in over 4 s), fits the two missing bottles of bases and pulls the
// four levers, each draining its bottle once; the eye-piece leads to the microscope once jar, hose and
// wheel are done. The first build after the microscope is solved fills the test tube (4 s), which is
// then taken. Record "GeneticsRoomElectron", every value "Yes": "DNAAttached", "HoseAttached",
// "WheelTurned", "Bottle_a_Attached", "Bottle_c_Attached", "lever_g", "lever_a", "lever_c", "lever_t"
// (the microscope's bases), "TestTubeFilled", "TestTubePickedUp"; it reads "GeneticsRoomMicroscope"'s
// "Solved" ("yes", lower case).
class GeneticsRoomElectron final : public RoomOf<GeneticsRoomElectron> {
public:
    static const Tap kTaps[];

    // One bottle of bases with its lever, by letter. Bottles g and t stand in the machine from the
    // start; a and c are fitted (`fitKey` stores that), each from the item named.
    struct Bottle {
        char letter;
        std::string_view leverKey;   // "lever_g": the bottle is drained (the microscope's base)
        std::string_view fitKey;     // "Bottle_a_Attached", empty for the bottles there from the start
        std::string_view full, empty; // pictures
        std::string_view leverRight, leverLeft;
        Point bottleAt, leverAt;
        std::string_view drainedLine; // what a look at the drained bottle says (fitted bottles only)
    };
    static const std::array<Bottle, 4> kBottles; // g, a, c, t
    static constexpr size_t G = 0, A = 1, C = 2, T = 3;

    // A fade of one of the machine's pictures.
    struct Fade {
        double seconds;
        std::string_view transition;
        double alpha;
    };
    static constexpr Fade kFlowIn{2, "linear", 1};
    static constexpr Fade kIndicatorOn{4, "easeIn", 1};
    static constexpr Fade kEyesOn{2, "linear", 1};
    static constexpr Fade kFlowOut{2, "linear", 0};
    static constexpr Fade kBottleEmpties{1, "linear", 1};
    static constexpr Fade kIndicatorOff{2, "linear", 0};
    static constexpr Fade kTubeFills{2, "linear", 1};
    static constexpr double FILL_DELAY_SECONDS = 2;

    GeneticsRoomElectron(std::shared_ptr<AssetManager> assets, Services& services);

    bool HoseAttached = false;
    bool DNAAttached = false;
    bool WheelTurned = false;
    bool TestTubeFilled = false;
    bool TestTubePickedUp = false;
    std::array<bool, 4> Attached{true, false, false, true};
    std::array<bool, 4> Drained{};
    bool WheelPos = false;
    std::shared_ptr<Image> dna_container, dna_container_flow, black_tube_off, black_tube_on, eyes, test_tube,
        indicator, wheel, test_tube_full;
    std::array<std::shared_ptr<Image>, 4> bottle_full, bottle_empty, lever;

private:
    void build() override;
    void enter() override;

    void fade(const std::shared_ptr<Image>& picture, const Fade& how, std::function<void()> done = {});
    void onBack();
    void EyesHandler();
    void DNAHandler();
    void HoseHandler();
    void WheelHandler();
    void turnWheel();
    void AnimateDNAOne();
    void AnimateDNATwo();
    void LeverHandler(size_t bottle);
    void LeverG() { LeverHandler(G); }
    void LeverA() { LeverHandler(A); }
    void LeverC() { LeverHandler(C); }
    void LeverT() { LeverHandler(T); }
    void BottleHandler(size_t slot);
    void BottleA() { BottleHandler(A); }
    void BottleC() { BottleHandler(C); }
    void fitBottle(size_t bottle, Item item);
    void TestTubeHandler();
    void FillTestTube();
};

} // namespace vantrel
