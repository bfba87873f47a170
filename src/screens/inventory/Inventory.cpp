/*
 * Keeps the carried items in three places that have to agree: the stored record list in SaveArray,
 * the picture per item in mItems, and the pictures in the bar's sets. Restoring and picking up
 * both run through add, which finds the slot, derives the set and places the picture; a pickup
 * goes on to save, arm and open the close-up and the bar. Touches arrive in one handler, which
 * pages, toggles, arms, disarms or combines. Arming is shared state: armedItem, the highlight's x
 * and currentSet are set first, then ArmItem shows them.
 */
#include "screens/inventory/Inventory.h"

#include <cmath>
#include <set>
#include <string>
#include <utility>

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
#include "screens/hud/ReadOut.h"
#include "screens/inventory/InventoryBar.h"
#include "screens/inventory/InventoryDetail.h"
#include "screens/notebook/NoteBook.h"
#include "platform/Log.h"
#include "services/Services.h"
#include "services/save/CommitScope.h"
#include "services/save/Save.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr const char* TOGGLE_CLOSED = "invenToggleClosed_v003a001";
constexpr const char* TOGGLE_OPEN = "invenToggleOpen_v003a001";

// The two pairs that make something new: whichever of the two is armed, touching the other one puts
// the result in the touched one's slot.
struct Combination {
    Item first, second, result;
    const char* recordKey; // set to "yes" in the "InvenPuzzle" record
};
constexpr Combination COMBINATIONS[] = {
    {Item::Eyeglasses, Item::TinyDriver, Item::Lens, "lens"},
    {Item::Cell, Item::InjectorFull, Item::CellFull, "injector"},
};

// The slot of a stored record: a whole number 0 to 29.
std::optional<double> slotOf(const SaveValue& record) {
    const std::optional<double> position = record.at(2).asNumber();
    // The last test turns away 2.5 and also NaN, which passes both range tests but is unequal to
    // its own floor.
    if (!position || *position < 0 || *position >= Inventory::POSITIONS || std::floor(*position) != *position)
        return std::nullopt;
    return position;
}

// A record the inventory can show: a known item, its own picture, a slot.
std::optional<Item> itemOfRecord(const SaveValue& record) {
    const std::optional<std::string> name = record.at(0).asString();
    const std::optional<std::string> texture = record.at(1).asString();
    if (!name || !texture) return std::nullopt;
    const std::optional<Item> item = itemNamed(*name);
    if (!item || itemInfo(*item).smallTexture != *texture || !slotOf(record)) return std::nullopt;
    return item;
}

// Walks the stored records by the rule of what is shown: the first record of each item that the
// inventory can show is shown; any other (unreadable, or a repeat of an item shown) is not, and
// stays stored as it is. `visit(record, item, shown)`: item is none for an unreadable record.
template <class Visit>
void eachRecord(const SaveValue& records, Visit visit) {
    std::array<bool, ITEM_COUNT> seen{};
    for (const SaveValue& record : records.elements()) {
        const std::optional<Item> item = itemOfRecord(record);
        // The item test comes first, so an unreadable record never indexes `seen`. The exchange
        // marks the item and hands back the old mark: two readable records of one item give shown
        // = true, then false.
        visit(record, item, item && !std::exchange(seen[size_t(*item)], true));
    }
}

// The set (1 to 5) of a slot; none past the last set.
std::optional<int> setOf(double position) {
    // Slots count from 0, hence the +1: slot 5 gives 6/6 = 1 and stays in set 1, slot 6 gives 7/6
    // and rounds up to set 2, slot 29 gives 5, and slot 30 gives 31/6, past the last set.
    const double r = (position + 1) / 6;
    if (r > 5) return std::nullopt;
    return std::max(1, int(std::ceil(r)));
}

} // namespace

// The bar is made here, ahead of its pictures, so armed() can be asked before the rest is built
// and answers none. The services are held by address and have to outlive the inventory.
Inventory::Inventory(Services& services_, std::shared_ptr<AssetManager> assets_)
    : services(&services_), assets(std::move(assets_)), inventoryBarObj(std::make_shared<InventoryBar>()) {
    // Its pictures come with the HUD: it builds as soon as it is on the stage.
    buildOnStage();
}

Inventory::~Inventory() = default;

void Inventory::onLoadAssets() {
    DetailObj = std::make_shared<InventoryDetail>(assets);

    DetailSprite = std::make_shared<Sprite>();
    DetailSprite->setX(601);
    DetailSprite->setY(382);
    addChild(DetailSprite);
    detailBg = pictureOf(*assets, "armedItem_bg_v002a001");
    detailBg->setTouchable(false);
    DetailSprite->addChild(detailBg);
    // This fuse is just a starting texture; alpha 0 keeps it unseen until ChangeDetail swaps in
    // the armed item's picture.
    detailImage = pictureOf(*assets, "inven_fuseRed_sm");
    detailImage->setX(24);
    detailImage->setY(50);
    detailImage->setAlpha(0);
    DetailSprite->addChild(detailImage);
    CreateDetailHit();

    // A set toggleButton also means built: add and toggleInvetory do nothing while it is null, so
    // it has to exist before CheckSavedState restores items through add.
    toggleButton = pictureOf(*assets, TOGGLE_CLOSED);
    toggleButton->setX(0);
    toggleButton->setY(410);
    addChild(toggleButton);

    inventoryBarObj->addBg(pictureOf(*assets, "inventory_v06"));
    inventoryBarObj->setX(BAR_X);
    inventoryBarObj->setY(BAR_CLOSED_Y);
    inventoryBarObj->setWidth(BAR_WIDTH);
    inventoryBarObj->setHeight(BAR_HEIGHT);
    inventoryBarObj->setTouchable(true);
    addChild(inventoryBarObj);
    inventoryBarObj->addLeftArrow(pictureOf(*assets, "arrow_left_v001a002"));
    inventoryBarObj->addRightArrow(pictureOf(*assets, "arrow_right_v001a002"));

    // Behind the armed picture; never a touch target of its own.
    armedHighlight = pictureOf(*assets, "element_ArmedHighlight_v001a001");
    armedHighlight->setTouchable(false);

    CheckSavedState();
    addEventListener(TouchEvent::TOUCH, EventListener(this, &Inventory::onClickHandler));
}

void Inventory::CreateDetailHit() {
    hit_Detail = hitPolygon({{10, 80}, {30, 40}, {100, 40}, {100, 150}, {10, 150}});
    DetailSprite->addChild(hit_Detail);
}

// ---- items ----------------------------------------------------------------------------------------

bool Inventory::AddItemToInventory(Item item) { return add(item, std::nullopt, true); }

// A requested slot is not checked for being taken. ChangeInventoryItem relies on that, since the
// item it replaces is still in the slot when the new one arrives.
bool Inventory::add(Item item, std::optional<double> requested, bool saveIt) {
    if (!toggleButton) return false; // not built yet
    const ItemInfo& row = itemInfo(item);

    double position = 0;
    const SaveValue stored = services->SavedGame->SavedGameObj.data().get("Inventory");
    if (stored.isList()) {
        // CalculatePos walks SaveArray, so the stored list has to be taken over before the slot is
        // looked for. Without a stored list the slot stays 0.
        SaveArray = stored;
        position = requested ? *requested : CalculatePos();
    }
    if (position >= POSITIONS) {
        platform::log("[Inventory] All " + std::to_string(POSITIONS) + " slots are taken: " + std::string(row.name) +
                      " is not picked up");
        return false;
    }
    if (const std::optional<int> set = setOf(position)) currentSet = *set;

    auto picture = pictureOf(*assets, std::string(row.smallTexture));
    // x counts within the set, whose sprite the picture becomes a child of. Slot 8 is in set 2, so
    // 70 * 8 - 420 * 1 = 140, the third place.
    picture->setX(70 * position - 420 * (currentSet - 1));
    mItems[size_t(item)] = picture;
    inventoryBarObj->addItem(picture, item, currentSet);
    if (!saveIt) return true;

    services->SoundFXObj->PlaySFX_ItemPickUp();
    // The order matters: slotOf and itemOfRecord read entries 0 to 2 by index. A restore works the
    // set out again from the slot instead of reading the last entry.
    SaveArray.push(SaveValue::list({std::string(row.name), std::string(row.smallTexture), position, currentSet}));
    services->SavedGame->SaveInventoryData(SaveArray);

    armedItem = picture;
    armedHighlight->setX(picture->x());
    ArmItem();

    if (!DetailLoaded) {
        ToggleCloseUp();
    } else {
        DetailObj->ChangeImageDetail();
        DetailObj->ReadOutReturns();
    }
    if (!ToggleBar) toggleInvetory();
    return true;
}

double Inventory::CalculatePos() const {
    // Only the records shown take their slots: a record that is not shown costs itself, never a slot.
    std::set<double> used;
    eachRecord(SaveArray, [&](const SaveValue& record, std::optional<Item>, bool shown) {
        if (shown) used.insert(*slotOf(record));
    });
    // With slots 0, 1 and 3 used this stops at 2; with 0 to 29 used it gives 30, which add
    // refuses. Looking doubles up by equality works because slotOf lets through whole numbers
    // alone.
    double free = 0;
    while (used.count(free)) ++free;
    return free;
}

void Inventory::CheckSavedState() {
    const SaveValue stored = services->SavedGame->SavedGameObj.data().get("Inventory");
    // (A stored value of another kind is reported and left out when the saved game is opened.)
    if (!stored.isList()) {
        if (!stored.isNull()) platform::log("[Inventory] The stored \"Inventory\" is not a list: nothing is restored");
        return;
    }
    SaveArray = stored;
    // Adding never changes the list here (nothing is saved), so the walk is safe.
    std::array<long, ITEM_COUNT> records{};
    long unreadable = 0;
    eachRecord(stored, [&](const SaveValue& record, std::optional<Item> item, bool shown) {
        if (!item) ++unreadable;
        else ++records[size_t(*item)];
        if (shown) add(*item, slotOf(record), false);
    });
    if (unreadable > 0)
        platform::log("[Inventory] " + std::to_string(unreadable) +
                      " stored records name no known item with its picture in a slot 0 to 29: not shown");
    for (size_t i = 0; i < ITEM_COUNT; ++i)
        if (records[i] > 1)
            platform::log("[Inventory] " + std::string(itemInfo(static_cast<Item>(i)).name) + " is stored " +
                          std::to_string(records[i]) + " times: shown once");
}

void Inventory::removeItemFromInventory(Item item, bool ArmThis) {
    const std::string name(itemInfo(item).name);
    const SaveValue::List& records = SaveArray.elements();
    bool recorded = false;
    // Goes from the end down, since a removal shifts the records after it. For three records the
    // unsigned index is 2, 1, 0, and the loop ends before a wrapped value is used.
    for (size_t i = records.size(); i-- > 0;) {
        // The name alone decides here, so records of this item that are not shown, such as
        // repeats, go too.
        if (records[i].at(0).asString() != name) continue;
        SaveArray.removeAt(i);
        recorded = true;
    }
    auto& picture = mItems[size_t(item)];
    if (!recorded && !picture) return; // not carried

    inventoryBarObj->removeItem(item);
    // A later ArmItem puts the highlight back where the armed item is.
    armedHighlight->removeFromParent();
    services->SavedGame->SaveInventoryData(SaveArray);
    if (picture) picture->dispose();
    picture = nullptr;
    // Without ArmThis whatever was armed is disarmed, even a different item. With it armedItem
    // stays, but the highlight and the panel picture are gone either way, so the caller has to run
    // ArmItem again.
    if (!ArmThis) armedItem = nullptr;
    detailImage->setAlpha(0);
}

void Inventory::ChangeInventoryItem(Item item, Item target) {
    CommitScope scope(*services->SavedGame);
    const std::string targetName(itemInfo(target).name);
    for (const SaveValue& record : SaveArray.elements()) {
        if (record.at(0).asString() != targetName) continue;
        const std::optional<double> position = slotOf(record);
        // The new item goes in before the old one leaves, so a refusal by add keeps the target. A
        // record whose slot is unreadable sends the new item to the lowest free slot.
        if (!add(item, position ? position : std::optional<double>(CalculatePos()), true)) return;
        removeItemFromInventory(target, true);
        ArmItem();
        return;
    }
}

bool Inventory::isArmed(Item item) const { return armedItem && armed() == item; }

// Looks the picture up in the bar by address, so a picture already taken out of its set gives none
// even if armedItem still points to it.
std::optional<Item> Inventory::armed() const { return inventoryBarObj->itemOf(armedItem.get()); }

// ---- arming ---------------------------------------------------------------------------------------

void Inventory::ArmItem() {
    // Expects armedItem, the highlight's x and currentSet to be set already; nothing here works
    // them out. currentSet has to be 1 to 5, as setSprite throws outside that range.
    services->SoundFXObj->PlaySFX_ClickTiny();
    inventoryBarObj->setSprite(currentSet)->addChildAt(armedHighlight, 0);
    ChangeDetail();
    if (DetailLoaded) DetailObj->ChangeImageDetail();
}

void Inventory::ChangeDetail() {
    if (const std::optional<Item> item = armed())
        detailImage->setTexture(textureOf(*assets, std::string(itemInfo(*item).smallTexture)));
    detailImage->setAlpha(1);
}

void Inventory::disarm() {
    services->SoundFXObj->PlaySFX_ClickTiny();
    armedItem = nullptr;
    detailImage->setAlpha(0);
    armedHighlight->removeFromParent();
    if (DetailLoaded) ToggleCloseUp();
}

void Inventory::combine(Item result, Item touched, Item armedOne, const char* recordKey) {
    ChangeInventoryItem(result, touched);
    // This also clears armedItem, although the change above has armed the result; the last two
    // lines arm it again. With Cell armed and InjectorFull touched, CellFull takes InjectorFull's
    // slot and Cell's slot falls free.
    removeItemFromInventory(armedOne);
    // Read first and then extended, so the key of the other combination survives; when there is no
    // record yet, an empty map is the start.
    SaveValue record = services->SavedGame->getRoomData("InvenPuzzle");
    if (record.isNull()) record = SaveValue::map();
    record.set(recordKey, "yes");
    services->SavedGame->SaveRoomData("InvenPuzzle", record);
    armedItem = mItems[size_t(result)];
    ArmItem();
}

// ---- the bar and the close-up ---------------------------------------------------------------------

void Inventory::toggleInvetory() {
    if (!toggleButton) return;
    services->SoundFXObj->PlaySFX_InvenOpen();
    PlayScreen* play = PlayScreen::current();
    NoteBook* notebook = play ? play->NoteBookObj.get() : nullptr;
    if (!ToggleBar) {
        toggleButton->setTexture(textureOf(*assets, TOGGLE_OPEN));
        if (notebook) notebook->ShowButton(false);
        ToggleBar = true;
        slideBar(BAR_OPEN_Y);
    } else {
        toggleButton->setTexture(textureOf(*assets, TOGGLE_CLOSED));
        if (notebook) {
            notebook->ShowButton(true);
            notebook->ToggleNoteBook(true);
        }
        ToggleBar = false;
        slideBar(BAR_CLOSED_Y);
    }
    // Above the bar.
    addChild(toggleButton);
}

void Inventory::slideBar(double y) {
    if (mBarTween) animations().remove(mBarTween);
    mBarTween = linearTween(inventoryBarObj, SLIDE_SECONDS, "y", y);
}

void Inventory::hideReadOut() {
    PlayScreen* play = PlayScreen::current();
    if (play && play->ReadOutObj) play->ReadOutObj->HideReadOut();
}

void Inventory::ToggleCloseUp() {
    if (!DetailObj) return;
    if (!DetailLoaded) {
        hideReadOut();
        // DetailLoaded changes when a fade starts and `animating` clears when it ends. During the
        // fade-out the close-up therefore counts as closed, and this test is what keeps it from
        // being opened again halfway.
        if (DetailObj->animating) return;
        DetailObj->animating = true;
        DetailObj->setAlpha(0);
        addChildAt(DetailObj, 0);
        DetailLoaded = true;
        DetailObj->ChangeImageDetail();
        DetailObj->ReadOutReturns();
        DetailObjTween = linearTween(DetailObj, CLOSE_UP_FADE_SECONDS, "alpha", 1,
                                     [this] { DetailObj->animating = false; });
    } else {
        if (DetailObj->animating) return;
        hideReadOut();
        DetailObj->animating = true;
        DetailLoaded = false;
        DetailObjTween = linearTween(DetailObj, CLOSE_UP_FADE_SECONDS, "alpha", 0, [this] {
            DetailObj->removeFromParent();
            DetailObj->animating = false;
        });
    }
}

// ---- touches --------------------------------------------------------------------------------------

void Inventory::page(int step) {
    services->SoundFXObj->PlaySFX_ClickTiny();
    // Adding SET_COUNT keeps the left side of % from going negative: back from set 1 is (0 - 1 +
    // 5) % 5 + 1 = 5, and on from set 5 is (4 + 1 + 5) % 5 + 1 = 1. The highlight stays with the
    // set it was put in, so paging arms and disarms nothing.
    currentSet = (currentSet - 1 + step + InventoryBar::SET_COUNT) % InventoryBar::SET_COUNT + 1;
    inventoryBarObj->showSet(currentSet);
}

void Inventory::onClickHandler(Event* event) {
    const std::shared_ptr<Touch> first = firstTouchOn(event, *this);
    if (!first || first->phase() != TouchPhase::BEGAN) return;
    const Touch& touch = *first;
    // A combination changes the list and the "InvenPuzzle" record: one commit.
    CommitScope scope(*services->SavedGame);
    auto* target = dynamic_cast<DisplayObject*>(event->target());
    const InventoryBar& bar = *inventoryBarObj;

    if (target == toggleButton.get()) {
        toggleInvetory();
    } else if (bar.hit_LeftArrow->graphics().shapeHitTest(touch.globalX(), touch.globalY())) {
        page(-1);
    } else if (bar.hit_RightArrow->graphics().shapeHitTest(touch.globalX(), touch.globalY())) {
        page(+1);
    } else if (target == detailImage.get()) {
        if (armedItem && hit_Detail->graphics().shapeHitTest(touch.globalX(), touch.globalY())) {
            services->SoundFXObj->PlaySFX_PowmTwo();
            ToggleCloseUp();
        }
    } else if (const std::optional<Item> touched = bar.itemOf(target)) {
        if (armedItem && target == armedItem.get()) {
            disarm();
            return;
        }
        if (const std::optional<Item> armedOne = armed()) {
            for (const Combination& c : COMBINATIONS) {
                if ((*armedOne == c.first && *touched == c.second) || (*armedOne == c.second && *touched == c.first)) {
                    combine(c.result, *touched, *armedOne, c.recordKey);
                    return;
                }
            }
        }
        // Just the shown set can be touched, so currentSet is the set this picture sits in, and
        // ArmItem puts the highlight there.
        armedHighlight->setX(target->x());
        armedItem = std::static_pointer_cast<Image>(target->shared_from_this());
        ArmItem();
    }
}

} // namespace vantrel
