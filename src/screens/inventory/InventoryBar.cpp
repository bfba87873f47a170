/*
 * Stacks five set sprites at one place, with the background and arrows below them, and keeps a
 * list of the pictures per item. Adding a picture files it in that list and in its set, and itemOf
 * reads the list back to turn a touched picture into its item. The background has to be added
 * first, then the arrows.
 */
#include "screens/inventory/InventoryBar.h"

#include <algorithm>

#include "engine/display/Image.h"
#include "engine/display/Shape.h"
#include "screens/common/ScreenParts.h"

namespace vantrel {

InventoryBar::InventoryBar() {
    for (auto& set : mSets) {
        set = std::make_shared<Sprite>();
        set->setX(70);
        set->setY(18);
        addChild(set);
    }
    showSet(1);
}

InventoryBar::~InventoryBar() = default;

void InventoryBar::addBg(const std::shared_ptr<Image>& image) {
    bg = image;
    addChildAt(bg, 0);
}

void InventoryBar::addLeftArrow(const std::shared_ptr<Image>& image) {
    leftArrow = image;
    hit_LeftArrow = addArrow(*image, 20);
}

void InventoryBar::addRightArrow(const std::shared_ptr<Image>& image) {
    rightArrow = image;
    hit_RightArrow = addArrow(*image, 500);
}

std::shared_ptr<Shape> InventoryBar::addArrow(Image& image, double x) {
    image.setX(x);
    image.setY(18);
    image.setTouchable(false);
    // Index 1 is just above the background, which has to be in already; the sets move up and stay
    // on top of the arrows.
    addChildAt(image.shared_from_this(), 1);
    auto hit = hitPolygon({{x, 18}, {x + 35, 18}, {x + 35, 88}, {x, 88}});
    addChildAt(hit, 2);
    return hit;
}

void InventoryBar::addItem(const std::shared_ptr<Image>& picture, Item item, int set) {
    mLast[size_t(item)] = picture;
    if (set < 1 || set > SET_COUNT) return;
    mShown[size_t(item)].push_back(picture);
    mSets[size_t(set - 1)]->addChild(picture);
    showSet(set);
}

void InventoryBar::removeItem(Item item) {
    for (const auto& picture : mShown[size_t(item)]) picture->removeFromParent();
    mShown[size_t(item)].clear();
}

void InventoryBar::showSet(int n) {
    for (int i = 1; i <= SET_COUNT; ++i) {
        const auto& set = mSets[size_t(i - 1)];
        set->setTouchable(i == n);
        set->setAlpha(i == n ? 1 : 0);
    }
}

std::optional<Item> InventoryBar::itemOf(const DisplayObject* picture) const {
    if (!picture) return std::nullopt;
    for (size_t i = 0; i < ITEM_COUNT; ++i) {
        const auto& shown = mShown[i];
        // Compares addresses, so a picture that removeItem has dropped no longer stands for an
        // item.
        if (std::any_of(shown.begin(), shown.end(), [picture](const auto& p) { return p.get() == picture; }))
            return Item(i);
    }
    return std::nullopt;
}

} // namespace vantrel
