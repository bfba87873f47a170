/*
 * Shows one page of a tabbed screen at a time and remembers it in the room's record under the
 * spec's key. `build` makes the pictures and restores the saved page; afterwards `touchTab`,
 * `turn` and `open` each find a page by name, pass its index to `show` and write the record.
 * `show` itself neither saves nor plays a sound, so restoring a page has no such side effects.
 */
#include "rooms/kit/TabbedPages.h"

#include <algorithm>
#include <optional>

#include "engine/display/DisplayObject.h"
#include "engine/display/Image.h"
#include "rooms/kit/Room.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/notebook/NoteBook.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

bool hasLines(const LookLines& lines) {
    return std::any_of(lines.begin(), lines.end(), [](std::string_view line) { return !line.empty(); });
}

// A screen without pages shows this one.
constexpr PageSpec kNoPage{};

} // namespace

TabbedPages::TabbedPages(Room& room, const TabbedPagesSpec& spec) : mRoom(room), mSpec(spec) {
    // Keeps at least one page in the list, so falling back to index 0 in `build` is valid.
    if (mSpec.pages.empty()) mSpec.pages = std::span<const PageSpec>(&kNoPage, 1);
}

TabbedPages::~TabbedPages() = default;

// Returns the page count when no page has the name, so callers must compare the result with the
// size before indexing. Among duplicates the first wins.
std::size_t TabbedPages::find(std::string_view name) const {
    for (std::size_t i = 0; i < mSpec.pages.size(); ++i)
        if (mSpec.pages[i].name == name) return i;
    return mSpec.pages.size();
}

void TabbedPages::build() {
    // Tabs without a picture still push a null, which keeps `knubs` and `highlights` indexed by
    // tab number.
    for (const TabSpec& tab : mSpec.tabs)
        knubs.push_back(tab.knub.empty() ? nullptr : mRoom.picture(std::string(tab.knub), tab.knubAt.x, tab.knubAt.y));
    for (const TabSpec& tab : mSpec.tabs)
        highlights.push_back(tab.highlight.empty()
                                 ? nullptr
                                 : mRoom.picture(std::string(tab.highlight), tab.highlightAt.x, tab.highlightAt.y));
    const std::size_t first = mSpec.tabs.empty() ? 0 : find(mSpec.tabs.front().firstPage);
    const std::string_view texture = mSpec.pages[first < mSpec.pages.size() ? first : 0].texture;
    // With no texture here `picture` stays null, and `show` then changes only tabs and overlays.
    if (!texture.empty()) picture = mRoom.picture(std::string(texture), mSpec.pictureAt.x, mSpec.pictureAt.y);

    const std::optional<std::string> name = mRoom.record().get(std::string(mSpec.key)).asString();
    std::size_t saved = name ? find(*name) : mSpec.pages.size();
    // The record may hold a tab's `saved` word instead of a page name, as `touchTab` writes it. A
    // matching word overrides a page of the same name and opens that tab's first page.
    for (const TabSpec& tab : mSpec.tabs)
        if (name && !tab.saved.empty() && tab.saved == *name) saved = find(tab.firstPage);
    show(saved < mSpec.pages.size() ? saved : 0);
}

void TabbedPages::addOverlay(std::string_view name, std::shared_ptr<DisplayObject> overlay) {
    if (!overlay) return;
    // The overlay matches the current page at once, so it can be added after `build`. One with an
    // empty name stays hidden, even on pages that name no overlay.
    overlay->setAlpha(!name.empty() && page().overlay == name ? 1 : 0);
    mOverlays.emplace_back(std::string(name), std::move(overlay));
}

void TabbedPages::show(std::size_t index) {
    mPage = index;
    const PageSpec& shown = page();
    for (std::size_t tab = 0; tab < knubs.size(); ++tab) {
        // A page whose `tab` matches no index, such as -1, puts out every tab.
        const double alpha = static_cast<int>(tab) == shown.tab ? 1 : 0;
        if (knubs[tab]) knubs[tab]->setAlpha(alpha);
        if (highlights[tab]) highlights[tab]->setAlpha(alpha);
    }
    if (picture) {
        // A page without a texture leaves the previous picture in place.
        if (!shown.texture.empty()) mRoom.show(*picture, std::string(shown.texture));
        picture->setAlpha(1);
    }
    for (const auto& [name, overlay] : mOverlays) overlay->setAlpha(!name.empty() && shown.overlay == name ? 1 : 0);
}

void TabbedPages::addNote(std::string_view note) {
    const auto& notebook = mRoom.switcher().NoteBookObj;
    if (!note.empty() && notebook) notebook->AddToNoteBookSingle(std::string(note));
}

void TabbedPages::save() { mRoom.write(std::string(mSpec.key), std::string(current())); }

void TabbedPages::touchTab(int tab) {
    if (tab < 0 || tab >= static_cast<int>(mSpec.tabs.size())) return;
    if (tab == this->tab()) {
        if (mSpec.clickShownTab) mRoom.sfx().PlaySFX_ClickTiny();
        return;
    }
    const std::size_t first = find(mSpec.tabs[static_cast<std::size_t>(tab)].firstPage);
    // A tab whose first page doesn't exist does nothing: no note, sound or write.
    if (first >= mSpec.pages.size()) return;
    addNote(mSpec.pages[first].noteOnTab);
    mRoom.sfx().PlaySFX_Click();
    show(first);
    const std::string_view saved = mSpec.tabs[static_cast<std::size_t>(tab)].saved;
    mRoom.write(std::string(mSpec.key), std::string(saved.empty() ? current() : saved));
}

bool TabbedPages::canTurn() const { return !page().partner.empty() && find(page().partner) < mSpec.pages.size(); }

void TabbedPages::turn() {
    if (!canTurn()) return;
    // Looked up before `show`, which changes what `page()` returns.
    const std::size_t partner = find(page().partner);
    addNote(mSpec.pages[partner].noteOnTurn);
    mRoom.sfx().PlaySFX_ClickTiny();
    show(partner);
    save();
}

void TabbedPages::lookAt() {
    // Lines that are all empty count as none, so the room isn't asked to show a blank text.
    if (hasLines(page().lines)) mRoom.lookAt(page().lines);
}

bool TabbedPages::open(std::string_view name) {
    const std::size_t index = find(name);
    // False also means the page is already showing, in which case nothing is written.
    if (index >= mSpec.pages.size() || index == mPage) return false;
    show(index);
    save();
    return true;
}

} // namespace vantrel
