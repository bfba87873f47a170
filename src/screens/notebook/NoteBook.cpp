/*
 * Keeps an ordered list of page keys, shows it two at a time and writes it to the saved game under
 * "NoteBook". The adding methods change the list and save it but leave the shown spread alone;
 * opening or turning a page passes the keys at currentPage and currentPage + 1 to the details
 * view. One listener resolves taps, first by the picture touched, then by the arrow areas. The
 * notebook's fade and the button's slide share the `animating` flag, and taps are dropped while it
 * is set.
 */
#include "screens/notebook/NoteBook.h"

#include <algorithm>

#include "engine/animation/AnimationGroup.h"
#include "engine/animation/Tween.h"
#include "engine/display/Graphics.h"
#include "engine/display/Image.h"
#include "engine/display/Shape.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/utils/AssetManager.h"
#include "screens/PlayScreen.h"
#include "screens/common/ScreenParts.h"
#include "screens/hud/GoBackButton.h"
#include "screens/inventory/Inventory.h"
#include "screens/notebook/NoteBookDetails.h"
#include "services/Services.h"
#include "services/save/Save.h"

namespace vantrel {

namespace {

// Stored in the list like a page key, so it takes a slot and counts towards the length. Saved
// notebooks may hold it: with another value here, their waiting slots would no longer be
// recognised.
constexpr const char* PLACEHOLDER = "empty";
constexpr const char* TAB_CLOSED = "invenToggleClosed_v003a001";
constexpr const char* TAB_OPEN = "invenToggleOpen_v003a001";

// A stored list of page keys: every entry a string.
bool isKeyList(const SaveValue& value) {
    if (!value.isList()) return false;
    const SaveValue::List& keys = value.elements();
    return std::all_of(keys.begin(), keys.end(), [](const SaveValue& key) { return key.isString(); });
}

} // namespace

NoteBook::NoteBook(Services& services_, std::shared_ptr<AssetManager> assets_)
    : assets(std::move(assets_)), services(&services_) {
    // Its pictures come with the HUD: it builds as soon as it is on the stage.
    buildOnStage();
}

NoteBook::~NoteBook() = default;

void NoteBook::onLoadAssets() {
    notebook_sprite = std::make_shared<Sprite>();
    notebook_sprite->setAlpha(0);
    notebook_sprite->setX(0);
    // The sheet starts transparent, so it must not take touches until a fade-in has finished.
    notebook_sprite->setTouchable(false);

    NoteBookDetailsObj = std::make_shared<NoteBookDetails>(assets, *services);
    NoteBookDetailsObj->setAlpha(1);
    goback = std::make_shared<GoBackButton>(assets);

    arrow_left = pictureOf(*assets, "arrow_left_v001a002");
    arrow_left->setX(0);
    arrow_left->setY(200);
    arrow_left->setTouchable(false);
    arrow_right = pictureOf(*assets, "arrow_right_v001a002");
    arrow_right->setX(764);
    arrow_right->setY(200);
    arrow_right->setTouchable(false);

    notebook_sprite->addChildAt(NoteBookDetailsObj, 0);
    notebook_sprite->addChild(goback);
    notebook_sprite->addChild(arrow_left);
    notebook_sprite->addChild(arrow_right);

    noteBookButton = pictureOf(*assets, "noteBook_icon");
    noteBookButton->setX(5);
    noteBookButton->setY(BUTTON_Y);
    noteBookButton->setTouchable(mActive);
    noteBookButton->setAlpha(1);
    inven_toggle = pictureOf(*assets, TAB_CLOSED);
    inven_toggle->setTouchable(true);
    inven_toggle->setX(0);
    inven_toggle->setY(410);

    restore();

    // Index 0 puts the sheet beneath the button and the toggle, which therefore stay on top while
    // the notebook is open.
    addChildAt(notebook_sprite, 0);
    addChildAt(noteBookButton, 1);
    addChildAt(inven_toggle, 2);
    CreateLeftRightHits();
    addEventListener(TouchEvent::TOUCH, EventListener(this, &NoteBook::onClickHandler));
}

void NoteBook::restore() {
    const SaveValue record = services->SavedGame->SavedGameObj.data().get("NoteBook");
    if (!record.isMap()) return;
    // The whole record is kept, so fields other than the two read here are written back by the
    // next save.
    SaveArray = record;
    const SaveValue keys = record.get("NotesArray");
    NotesArray = isKeyList(keys) ? keys : SaveValue::list();
    // Clamped while still 64 bits wide, so a huge stored number cannot wrap when narrowed to int.
    SingleFlag = int(std::clamp<std::int64_t>(record.get("SingleFlag").asInt().value_or(0), 0, 1 << 30));
    // An index that does not point at a placeholder in the list just loaded is dropped.
    if (!placeholderWaiting()) SingleFlag = 0;
}

void NoteBook::CreateLeftRightHits() {
    hit_left_arrow = hitPolygon({{0, 190}, {46, 190}, {46, 280}, {0, 280}});
    addChild(hit_left_arrow);
    hit_right_arrow = hitPolygon({{754, 190}, {800, 190}, {800, 280}, {754, 280}});
    addChild(hit_right_arrow);
}

void NoteBook::ActivateNoteBook() {
    mActive = true;
    if (!noteBookButton) return; // applied when it is built
    noteBookButton->setTouchable(true);
    noteBookButton->setAlpha(1);
}

// ---- pages ----------------------------------------------------------------------------------------

bool NoteBook::CheckIfInArray(const std::string& key) const {
    // True means the key is absent, so callers add on true.
    const SaveValue::List& keys = NotesArray.elements();
    return std::none_of(keys.begin(), keys.end(), [&key](const SaveValue& k) { return k.asString() == key; });
}

bool NoteBook::placeholderWaiting() const {
    // A placeholder is put in after an odd number of pages, so its index is at least 1 and 0 is
    // free to mean that none is waiting.
    return SingleFlag >= 1 && size_t(SingleFlag) < NotesArray.size() && NotesArray.at(size_t(SingleFlag)).asString() == PLACEHOLDER;
}

void NoteBook::AddToNoteBookSingle(const std::string& key) {
    if (CheckIfInArray(key)) {
        // With [a, empty, b, c] and SingleFlag 1, adding d gives [a, d, b, c] and clears the flag.
        // With no slot waiting, d goes to the end. A key already in the list changes nothing,
        // though the record is still saved.
        if (placeholderWaiting()) NotesArray.setAt(size_t(SingleFlag), key);
        else NotesArray.push(key);
        SingleFlag = 0;
    }
    save(true);
}

void NoteBook::AddToNoteBookDouble(const std::string& left, const std::string& right) {
    if (CheckIfInArray(left)) {
        // A pair has to start at an even index, because paging moves by two and shows an even slot
        // with the odd one after it. Adding b and c to [a] gives [a, empty, b, c] with SingleFlag
        // 1. The left key alone stands for the pair in the duplicate test.
        if (NotesArray.size() % 2 == 1) {
            // The last single page gets a placeholder partner, which the next single page replaces.
            SingleFlag = int(NotesArray.size());
            NotesArray.push(PLACEHOLDER);
        }
        NotesArray.push(left);
        NotesArray.push(right);
    }
    save(true);
}

void NoteBook::AddToNoteBook(const std::string& key) {
    if (!CheckIfInArray(key)) return;
    // Appends even when a placeholder is waiting. Existing indexes do not move, so the stored
    // SingleFlag stays right and is left out of this save.
    NotesArray.push(key);
    save(false);
}

void NoteBook::save(bool withFlag) {
    // Starts from the record as it is stored now, so other fields changed since the last save are
    // not overwritten with old values.
    const SaveValue stored = services->SavedGame->SavedGameObj.data().get("NoteBook");
    if (stored.isMap()) SaveArray = stored;
    SaveArray.set("NotesArray", NotesArray);
    if (withFlag) SaveArray.set("SingleFlag", SingleFlag);
    services->SavedGame->SaveNoteBookData(SaveArray);
}

std::optional<std::string> NoteBook::keyAt(int index) const {
    if (index < 0) return std::nullopt;
    return NotesArray.at(size_t(index)).asString();
}

void NoteBook::PopulatePage() {
    if (NoteBookDetailsObj) NoteBookDetailsObj->ChangePage(keyAt(currentPage), keyAt(currentPage + 1));
}

void NoteBook::ShowNext() {
    // Wraps to the first spread after the last: five keys go 0, 2, 4 and back to 0.
    if (size_t(currentPage + 2) >= NotesArray.size()) currentPage = 0;
    else currentPage += 2;
    PopulatePage();
}

void NoteBook::ShowPrev() {
    const int length = int(NotesArray.size());
    // From the first spread it wraps to the last one, which starts at 2 for four keys and at 4 for
    // five. With fewer than two keys the page stays where it is.
    if (currentPage - 2 >= 0) currentPage -= 2;
    else if (length >= 2) currentPage = length % 2 == 0 ? length - 2 : length - 1;
    PopulatePage();
}

// ---- opening, closing, the button -----------------------------------------------------------------

void NoteBook::ToggleNoteBook(bool ToogleOnOff) {
    // The argument is the present state, not the wanted one: false opens and true closes. Taps
    // pass `Toggle`, which is flipped here at once, before the fade has run.
    if (!notebook_sprite) return;
    animating = true;
    // An unfinished fade is taken out first, so two tweens do not pull the alpha in different
    // directions.
    if (NoteBookDetailTween) animations().remove(NoteBookDetailTween);
    if (!ToogleOnOff) {
        Toggle = true;
        // Filled before the fade starts, so pages added since the last showing are there as the
        // sheet appears.
        PopulatePage();
        NoteBookDetailTween = linearTween(notebook_sprite, FADE_SECONDS, "alpha", 1, [this] {
            animating = false;
            notebook_sprite->setTouchable(true);
        });
    } else {
        Toggle = false;
        NoteBookDetailTween = linearTween(notebook_sprite, FADE_SECONDS, "alpha", 0, [this] {
            animating = false;
            notebook_sprite->setTouchable(false);
        });
    }
}

void NoteBook::ShowButton(bool ToggleBar) {
    if (!noteBookButton) return;
    animating = true;
    // True pairs the closed toggle picture with the button's resting height, false the open
    // picture with the raised one.
    inven_toggle->setTexture(textureOf(*assets, ToggleBar ? TAB_CLOSED : TAB_OPEN));
    if (noteBookTween) animations().remove(noteBookTween);
    noteBookTween = linearTween(noteBookButton, FADE_SECONDS, "y", ToggleBar ? BUTTON_Y : BUTTON_RAISED_Y,
                                [this] { animating = false; });
}

void NoteBook::onClickHandler(Event* event) {
    const std::shared_ptr<Touch> first = firstTouchOn(event, *this);
    // Acts when the finger lifts, so one tap gives one action.
    if (!first || animating || first->phase() != TouchPhase::ENDED) return;
    const Touch& touch = *first;
    const EventDispatcher* target = event->target();

    if (target == noteBookButton.get()) {
        ToggleNoteBook(Toggle);
    } else if (goback->SourceImage && target == goback->SourceImage.get()) {
        ToggleNoteBook(Toggle);
    } else if (target == inven_toggle.get()) {
        PlayScreen* play = PlayScreen::current();
        // The tap is just passed to the inventory; the toggle's picture and the button's height
        // change in ShowButton.
        if (play && play->InventoryObj) play->InventoryObj->toggleInvetory();
    } else if (hit_left_arrow->graphics().shapeHitTest(touch.globalX(), touch.globalY())) {
        ShowPrev();
    } else if (hit_right_arrow->graphics().shapeHitTest(touch.globalX(), touch.globalY())) {
        ShowNext();
    }
}

} // namespace vantrel
