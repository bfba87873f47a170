#pragma once
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/Sprite.h"
#include "screens/inventory/ItemTable.h"

namespace vantrel {

class Image;
class Shape;

// The strip at the bottom of play that shows the carried items: five sets of six slots, one set
// shown at a time, and two arrows that page between them. It has no touch handler: the inventory
// owns it, places and slides it, gives it its pictures and pages it (touches on the bar reach the
// inventory's handler).
//
// In the bar's own coordinates: the sets at (70, 18) with their slots 70 apart; the left arrow at
// (20, 18), the right one at (500, 18), each with a 35 x 70 hit rectangle.
class InventoryBar : public Sprite {
public:
    static constexpr int SET_COUNT = 5;
    static constexpr int SLOTS_PER_SET = 6;

    InventoryBar();
    ~InventoryBar() override;

    void addBg(const std::shared_ptr<Image>& image);
    void addLeftArrow(const std::shared_ptr<Image>& image);
    void addRightArrow(const std::shared_ptr<Image>& image);

    // Puts the picture of the item into set `set` (1 to 5) and shows that set; the item's picture
    // (`item`) is this one from now on. A set outside 1 to 5 keeps the picture out of every set.
    void addItem(const std::shared_ptr<Image>& picture, Item item, int set);
    // Takes every picture of the item out of its set. `item(i)` still gives the last one.
    void removeItem(Item item);

    // Shows set n (1 to 5) and hides the others (hidden pictures cannot be touched).
    void showSet(int n);
    const std::shared_ptr<Sprite>& setSprite(int n) const { return mSets.at(size_t(n - 1)); }

    // The picture last added for the item (null when it never was): what the inventory arms and
    // rooms compare with.
    const std::shared_ptr<Image>& item(Item item) const { return mLast[size_t(item)]; }
    // The item a picture in the bar stands for.
    std::optional<Item> itemOf(const DisplayObject* picture) const;

    std::shared_ptr<Image> bg;
    std::shared_ptr<Image> leftArrow, rightArrow;
    std::shared_ptr<Shape> hit_LeftArrow, hit_RightArrow;

private:
    // The arrow picture at (x, 18), not touchable, above the background, with its 35 x 70 hit area.
    std::shared_ptr<Shape> addArrow(Image& image, double x);

    std::array<std::shared_ptr<Sprite>, SET_COUNT> mSets;
    std::array<std::shared_ptr<Image>, ITEM_COUNT> mLast;
    // The pictures in the sets, per item (more than one when an item was added twice).
    std::array<std::vector<std::shared_ptr<Image>>, ITEM_COUNT> mShown;
};

} // namespace vantrel
