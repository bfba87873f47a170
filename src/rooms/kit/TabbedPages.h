#pragma once
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/geom/Point.h"
#include "rooms/kit/LookLines.h"

namespace vantrel {

class DisplayObject;
class Image;
class Room;

// One tab of a tabbed screen: its marker ("knub") and its highlight frame, shown only while one of
// its pages is, and the page it opens. Its hotspot is a row of the room's touch table.
struct TabSpec {
    std::string_view knub{};      // texture ({}: the tab has none)
    Point knubAt{};
    std::string_view highlight{}; // texture ({}: none)
    Point highlightAt{};
    std::string_view firstPage{};
    // What is saved when the tab opens its first page, where the record spells it otherwise than
    // the page ({}: the page's name). A visit that finds it saved opens that page.
    std::string_view saved{};
};

// One page: its name (the value saved), its tab (an index into the tabs), the texture the page
// picture shows, the page the turn control leads to, notebook pages, the overlay shown with it and
// its look-at lines.
struct PageSpec {
    std::string_view name{};
    int tab = 0;
    std::string_view texture{};
    std::string_view partner{};  // {}: no turn on this page
    std::string_view noteOnTurn{}; // added to the notebook when the turn control leads here
    std::string_view noteOnTab{};  // added when its tab opens it
    std::string_view overlay{};    // the room's overlay shown on this page (see `addOverlay`)
    LookLines lines{};             // {}: a touch on the page says nothing
};

struct TabbedPagesSpec {
    // The record key of the page shown.
    std::string_view key = "currentPage";
    std::span<const TabSpec> tabs{};
    // The first is shown while none is saved (no record, no key, or a value that names no page).
    std::span<const PageSpec> pages{};
    // Where the page picture stands (made with the texture of the first tab's first page, whose size
    // it keeps).
    Point pictureAt{};
    // A touch on the tab of the document shown plays "ClickTiny" (false: nothing at all).
    bool clickShownTab = true;
};

// A computer screen of documents under tabs: a column of tabs, each with its marker and highlight,
// and a page picture that shows one page at a time; some pages turn to a partner page. The page is
// saved on every change and only then (so no record exists until the player changes the page),
// and each visit opens on the saved one. One look-at counter, the room's `RONum`, runs across all
// pages.
//
//     constexpr TabSpec kTabs[] = {
//         {"knub_00", {265, 100}, "highlight_rect", {28, 97}, "verez"},
//         {"knub_01", {264, 176}, "highlight_rect", {28, 175}, "herc_00"}, ...};
//     // (the building's computers share this layout: `browser::tab(0, "verez")`, DocumentBrowser.h)
//     constexpr PageSpec kPages[] = {
//         {.name = "verez", .tab = 0, .texture = "verez", .lines = kVerezLines},
//         {.name = "herc_00", .tab = 1, .texture = "herc_00", .partner = "herc_01", .lines = ...},
//         {.name = "herc_01", .tab = 1, .texture = "herc_01", .partner = "herc_00", .noteOnTurn = "hercy", ...},
//         {.name = "korpus", .tab = 2, .texture = "korpus", .noteOnTab = "korpy", ...}, ...};
//     constexpr TabbedPagesSpec kScreen{.tabs = kTabs, .pages = kPages, .pictureAt = {304, 66}};
//
//     const OfficeComputer::Tap OfficeComputer::kTaps[] = {
//         back(&OfficeComputer::onBack),
//         cells("tab_", kTabHotspots, &OfficeComputer::onTab),   // the tabs' polygons, in tab order
//         spot("control", kControl, &OfficeComputer::canTurn, &OfficeComputer::onTurn),
//         spot("picture", kPicture, &OfficeComputer::onPage),
//     };
//     OfficeComputer::OfficeComputer(...) : RoomOf(...), pages(*this, kScreen) {}
//     void OfficeComputer::build() { background(); pages.build(); }
//     void OfficeComputer::onTab(int tab) { pages.touchTab(tab); }
//     bool OfficeComputer::canTurn() const { return pages.canTurn(); }
//     void OfficeComputer::onTurn() { pages.turn(); }
//     void OfficeComputer::onPage() { pages.lookAt(); }
class TabbedPages {
public:
    TabbedPages(Room& room, const TabbedPagesSpec& spec);
    ~TabbedPages();
    TabbedPages(const TabbedPages&) = delete;
    TabbedPages& operator=(const TabbedPages&) = delete;

    // Adds the knubs, then the highlights, then the page picture on top of the room's pictures so
    // far, and shows the saved page. Writes nothing.
    void build();
    // A picture or sprite of the room shown on the pages that name it and hidden on the others.
    void addOverlay(std::string_view name, std::shared_ptr<DisplayObject> overlay);

    // A touch on a tab: on the document shown, "ClickTiny" only (or nothing); else its first page's
    // notebook page, "Click", its first page shown and saved.
    void touchTab(int tab);
    // The page shown has a partner to turn to.
    bool canTurn() const;
    // The turn control: the partner's notebook page, "ClickTiny", the partner shown and saved.
    void turn();
    // The next look-at line of the page shown, on the room's counter (a page without lines says
    // nothing and leaves the counter).
    void lookAt();
    // Shows and saves a page the room chooses (a tab whose page depends on the game); no sound, no
    // notebook page. False, changing nothing, for the page shown or a name of no page.
    bool open(std::string_view page);

    const PageSpec& page() const { return mSpec.pages[mPage]; }
    std::string_view current() const { return page().name; }
    int tab() const { return page().tab; }

    // By tab (null where a tab has none), and the page picture.
    std::vector<std::shared_ptr<Image>> knubs, highlights;
    std::shared_ptr<Image> picture;

private:
    std::size_t find(std::string_view name) const;
    void show(std::size_t page);
    void save();
    void addNote(std::string_view note);

    Room& mRoom;
    TabbedPagesSpec mSpec;
    std::size_t mPage = 0;
    std::vector<std::pair<std::string, std::shared_ptr<DisplayObject>>> mOverlays;
};

} // namespace vantrel
