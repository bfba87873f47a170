#include <gtest/gtest.h>

#include "OfficeRig.h"
#include "engine/display/Image.h"
#include "services/PuzzleAnswers.h"
#include "rooms/office/BuildingOfficeComputer.h"

using namespace vantrel;

namespace {

struct ComputerRig : vantrel::testing::OfficeRig {
    BuildingOfficeComputer* computer() const { return room<BuildingOfficeComputer>(); }
    SaveValue saved() const { return record(room::BuildingOfficeComputer).get("currentPage"); }
    // Which entry's knob and highlight are lit (-1: not exactly one).
    int lit() const {
        int found = -1;
        for (int i = 0; i < BuildingOfficeComputer::EntryCount; ++i) {
            const bool on = computer()->pages.knubs[size_t(i)]->alpha() == 1;
            if (on != (computer()->pages.highlights[size_t(i)]->alpha() == 1)) return -1;
            if (on && found >= 0) return -1;
            if (on) found = i;
        }
        return found;
    }
    // Back to the desk and on to the computer again.
    void revisit() {
        tap(BACK_X, BACK_Y);
        run(1.6);
        tap(150, 150);
        ASSERT_NE(arrived<BuildingOfficeComputer>(), nullptr);
        run(1.6);
        hideLine();
    }
};

constexpr double PROPOSAL_X = 150, PROPOSAL_Y = 120;
constexpr double CONTAINMENT_X = 150, CONTAINMENT_Y = 200;
constexpr double ACCELERATOR_X = 150, ACCELERATOR_Y = 280;
constexpr double MEMO_X = 150, MEMO_Y = 350;
constexpr double CONTROL_X = 620, CONTROL_Y = 90;
constexpr double PICTURE_X = 450, PICTURE_Y = 300;

} // namespace

// A visit adds the proposal's note once and saves nothing; the chosen entry only clicks; another one
// switches knob, highlight and picture and is saved; the page control turns the proposal's pages and
// is part of the picture elsewhere; the comments run on one counter across documents; a later visit
// reopens what was saved (anything else: the proposal's first page).
TEST_F(ComputerRig, DocumentsPagesAndComments) {
    seed(R"({"BuildingOfficeDesk": {"Computer": "On"}})");
    resumeIn(room::BuildingOfficeComputer);
    ASSERT_NE(computer(), nullptr);
    EXPECT_EQ(lit(), BuildingOfficeComputer::Proposal);
    EXPECT_TRUE(shows(*computer()->pages.picture, "horizon_page_00"));
    EXPECT_EQ(notes("hori_page_00"), 1);
    EXPECT_EQ(notes("hori_page_01"), 1);
    EXPECT_TRUE(record(room::BuildingOfficeComputer).isNull());

    tap(PROPOSAL_X, PROPOSAL_Y);
    EXPECT_TRUE(sfxPlaying("ClickTiny"));
    EXPECT_TRUE(record(room::BuildingOfficeComputer).isNull());
    tap(CONTROL_X, CONTROL_Y);
    EXPECT_TRUE(shows(*computer()->pages.picture, "horizon_page_01"));
    EXPECT_EQ(saved(), SaveValue("proposal01"));
    tap(PROPOSAL_X, PROPOSAL_Y); // the proposal is on view: its second page stays
    EXPECT_TRUE(shows(*computer()->pages.picture, "horizon_page_01"));

    tap(PICTURE_X, PICTURE_Y);
    EXPECT_EQ(line().find(answers::ScientistName), 0u) << line();
    tap(PICTURE_X, PICTURE_Y);
    EXPECT_EQ(line(), "The Horizon machine has something to do with collapsing space-time");

    struct Entry {
        double x, y;
        int entry;
        const char* savedAs;
        const char* texture;
        const char* comment; // the next comment, on the counter the steps before left
    };
    const Entry entries[] = {
        {MEMO_X, MEMO_Y, BuildingOfficeComputer::Memo, "memo", "page_budget",
         "'Containment Relaxation Circuit Configuration', hmmm... what does that mean?"},
        {CONTAINMENT_X, CONTAINMENT_Y, BuildingOfficeComputer::Containment, "contaiment", "page_containment",
         "It appears to be a diagram of some type high-tech chamber."},
        {ACCELERATOR_X, ACCELERATOR_Y, BuildingOfficeComputer::Accelerator, "accelerator", "page_accelerator",
         "It's hard to get a sense of scale from looking at the diagram."},
        {MEMO_X, MEMO_Y, BuildingOfficeComputer::Memo, "memo", "page_budget",
         "'Containment Relaxation Circuit Configuration', hmmm... what does that mean?"},
    };
    for (const Entry& e : entries) {
        tap(e.x, e.y);
        EXPECT_TRUE(sfxPlaying("Click")) << e.savedAs;
        EXPECT_EQ(lit(), e.entry) << e.savedAs;
        EXPECT_TRUE(shows(*computer()->pages.picture, e.texture)) << e.savedAs;
        EXPECT_EQ(saved(), SaveValue(e.savedAs));
        tap(PICTURE_X, PICTURE_Y);
        EXPECT_EQ(line(), e.comment);
    }
    hideLine();
    tap(CONTROL_X, CONTROL_Y); // on the memo the control's place is the picture's
    EXPECT_EQ(line(), "A schematic of a complex circuit");
    EXPECT_EQ(saved(), SaveValue("memo"));

    tap(PROPOSAL_X, PROPOSAL_Y);
    EXPECT_TRUE(shows(*computer()->pages.picture, "horizon_page_00"));
    EXPECT_EQ(saved(), SaveValue("proposal"));
    tap(CONTROL_X, CONTROL_Y);
    EXPECT_EQ(saved(), SaveValue("proposal01"));

    revisit();
    EXPECT_EQ(lit(), BuildingOfficeComputer::Proposal);
    EXPECT_TRUE(shows(*computer()->pages.picture, "horizon_page_01"));
    EXPECT_EQ(notes("hori_page_00"), 1);
    tap(CONTROL_X, CONTROL_Y);
    EXPECT_TRUE(shows(*computer()->pages.picture, "horizon_page_00"));
    EXPECT_EQ(saved(), SaveValue("proposal00"));

    for (auto [stored, entry, texture] :
         {std::tuple{SaveValue("memo"), BuildingOfficeComputer::Memo, "page_budget"},
          std::tuple{SaveValue("proposal"), BuildingOfficeComputer::Proposal, "horizon_page_00"},
          std::tuple{SaveValue(1), BuildingOfficeComputer::Proposal, "horizon_page_00"}}) {
        store().get(std::string(room::BuildingOfficeComputer)).set("currentPage", stored);
        revisit();
        EXPECT_EQ(lit(), entry);
        EXPECT_TRUE(shows(*computer()->pages.picture, texture)) << texture;
    }
}
