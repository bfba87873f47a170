#pragma once
#include <array>
#include <memory>
#include <optional>

#include "screens/common/ScreenSprite.h"
#include "screens/inventory/ItemTable.h"
#include "services/save/SaveValue.h"

namespace vantrel {

class AssetManager;
class Event;
class Image;
class InventoryBar;
class InventoryDetail;
class Services;
class Shape;
class Tween;

// What the player carries: 80 known items in five sets of six slots, shown in the bar at the bottom
// of play, saved in the game store under "Inventory" as records [name, texture, position, set] after
// every change, and restored when play resumes. Touching an item arms it (or disarms it, or combines
// it with the armed item); the armed item shows in the panel at the bottom right, and its close-up
// (`InventoryDetail`) opens from there or when an item is picked up.
//
// Rooms reach it as the switcher's `InventoryObj`: they pick items up with
// `AddItemToInventory`, use them up with `removeItemFromInventory`, turn one into another with
// `ChangeInventoryItem` and apply the armed item to a hotspot with `isArmed`.
//
// Records that do not name a known item with its picture and a slot 0 to 29 are not shown, nor are
// further records of an item already shown; they stay in the store as they are (logged) and take no
// slot. With every slot taken by a shown item, a new item is refused.
class Inventory : public ScreenSprite {
public:
    static constexpr double BAR_X = 65;
    static constexpr double BAR_OPEN_Y = 424;
    static constexpr double BAR_CLOSED_Y = 512;
    static constexpr double BAR_WIDTH = 557;
    static constexpr double BAR_HEIGHT = 89;
    static constexpr double SLIDE_SECONDS = 0.25;
    static constexpr double CLOSE_UP_FADE_SECONDS = 0.5;
    static constexpr int POSITIONS = 30;

    Inventory(Services& services, std::shared_ptr<AssetManager> assets);
    ~Inventory() override;

    // ---- what rooms use ----
    // Picks the item up: the lowest free slot, the pickup sound, saved, armed, shown in the close-up,
    // the bar opened on its set. With all 30 slots taken the item is refused (logged): false, and
    // nothing changes.
    bool AddItemToInventory(Item item);
    // Takes every picture and record of the item away and saves; unless ArmThis, nothing is armed
    // afterwards. An item not carried changes nothing.
    void removeItemFromInventory(Item item, bool ArmThis = false);
    // The carried item `target` becomes `item`, in the same slot, armed, in one commit. Nothing
    // happens when `target` is not carried.
    void ChangeInventoryItem(Item item, Item target);
    // Whether that item is the armed one (never when nothing is armed).
    bool isArmed(Item item) const;
    // The armed item, if any.
    std::optional<Item> armed() const;
    // The item's picture while it is carried, else null.
    const std::shared_ptr<Image>& item(Item item) const { return mItems[size_t(item)]; }

    // ---- the HUD's side ----
    // Opens the bar when it is closed and closes it when it is open (with the notebook's button).
    void toggleInvetory();
    // Opens the close-up when it is closed and closes it when it is shown; ignored while it fades.
    void ToggleCloseUp();
    // Shows `armedItem` as armed: sound, highlight in the current set, panel, close-up picture.
    void ArmItem();
    // Shows the armed item's picture in the panel.
    void ChangeDetail();
    // The lowest slot no shown record uses.
    double CalculatePos() const;
    // Shows the stored records' items, silently, with nothing armed: one picture per item (its first
    // record), whatever the store repeats; the records not shown are logged and kept in the store.
    void CheckSavedState();

    Services* services;
    std::shared_ptr<AssetManager> assets;
    // The stored "Inventory" list once there is one (the same list object).
    SaveValue SaveArray = SaveValue::list();
    std::shared_ptr<InventoryBar> inventoryBarObj;
    std::shared_ptr<Image> toggleButton;
    bool ToggleBar = false;
    int currentSet = 1;
    // The armed item's picture (the bar's picture of it), or null.
    std::shared_ptr<Image> armedItem;
    std::shared_ptr<Image> armedHighlight;
    std::shared_ptr<Sprite> DetailSprite;
    std::shared_ptr<Image> detailBg, detailImage;
    std::shared_ptr<Shape> hit_Detail;
    std::shared_ptr<InventoryDetail> DetailObj;
    std::shared_ptr<Tween> DetailObjTween;
    bool DetailLoaded = false;

private:
    void onLoadAssets() override;
    void CreateDetailHit();
    void onClickHandler(Event* event);

    // Shows the item at `position` (the lowest free one when none is given); with saveIt also the
    // pickup: sound, record, arming, close-up, bar. False when no slot is left.
    bool add(Item item, std::optional<double> position, bool saveIt);
    void page(int step);
    void disarm();
    void combine(Item result, Item touched, Item armedOne, const char* recordKey);
    void slideBar(double y);
    void hideReadOut();

    std::array<std::shared_ptr<Image>, ITEM_COUNT> mItems;
    std::shared_ptr<Tween> mBarTween;
};

} // namespace vantrel
