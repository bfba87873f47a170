/*
 * Draws the close-up and answers its touches. The layers are built once, and ChangeImageDetail
 * then changes one picture in place for whichever item is armed. The armed item is never stored
 * here: armedItem asks the parent each time, so both the picture and the description follow the
 * inventory's current choice and need this sprite to sit directly under it. One touch listener
 * serves all the layers and hands closing to the play screen, which holds the inventory and the
 * read-out.
 */
#include "screens/inventory/InventoryDetail.h"

#include "engine/display/Graphics.h"
#include "engine/display/Image.h"
#include "engine/display/Shape.h"
#include "engine/events/EventListener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/utils/AssetManager.h"
#include "platform/Log.h"
#include "screens/PlayScreen.h"
#include "screens/common/ScreenParts.h"
#include "screens/hud/GoBackButton.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "services/Services.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

InventoryDetail::InventoryDetail(std::shared_ptr<AssetManager> assets_) : assets(std::move(assets_)) {
    // Everything it shows is loaded with the HUD: it builds at once.
    onLoadAssets();
}

InventoryDetail::~InventoryDetail() = default;

void InventoryDetail::onLoadAssets() {
    CreateBg();
    // This picture and size last only until ChangeImageDetail finds an armed item and overwrites
    // them.
    LargeDetailImage = pictureOf(*assets, "inven_detail_carKeys");
    LargeDetailImage->setX(160);
    LargeDetailImage->setY(0);
    LargeDetailImage->setWidth(400);
    LargeDetailImage->setHeight(390);
    LargeDetailImage->setTouchable(false);
    addChild(LargeDetailImage);
    CreateAreaHit();
    goback = std::make_shared<GoBackButton>(assets);
    addChild(goback);
    addEventListener(TouchEvent::TOUCH, EventListener(this, &InventoryDetail::OnClickHandler));
}

void InventoryDetail::CreateBg() {
    bg = stageBackdrop();
    addChildAt(bg, 0);
}

void InventoryDetail::CreateAreaHit() {
    hit_area = hitPolygon(
        {{235, 138}, {310, 70}, {473, 67}, {575, 165}, {583, 275}, {495, 346}, {355, 341}, {242, 280}});
    hit_area->setTouchable(true);
    addChild(hit_area);
}

std::optional<Item> InventoryDetail::armedItem() const {
    // A null parent or one of another type makes the cast yield null, so a detached close-up
    // simply has no armed item.
    const auto* inventory = dynamic_cast<const Inventory*>(parent());
    return inventory ? inventory->armed() : std::nullopt;
}

void InventoryDetail::ChangeImageDetail() {
    const std::optional<Item> item = armedItem();
    if (!item) return;
    const ItemInfo& row = itemInfo(*item);
    auto texture = assets->getTexture(std::string(row.detailTexture));
    // Only the picture is hidden in this case; the arrow and the backdrop stay and can still close
    // the close-up.
    if (!texture) {
        platform::log("[InventoryDetail] No texture '" + std::string(row.detailTexture) + "'");
        LargeDetailImage->setVisible(false);
        return;
    }
    LargeDetailImage->setTexture(texture);
    LargeDetailImage->setX(row.placement.x);
    LargeDetailImage->setY(row.placement.y);
    LargeDetailImage->setWidth(row.placement.width);
    LargeDetailImage->setHeight(row.placement.height);
    // Undoes the hiding left by an earlier item whose texture was missing.
    LargeDetailImage->setVisible(true);
}

void InventoryDetail::ReadOutReturns() {
    const std::optional<Item> item = armedItem();
    PlayScreen* play = PlayScreen::current();
    if (!item || !play || !play->ReadOutObj) return;
    play->ReadOutObj->ToggleReadOut(std::string(itemInfo(*item).description));
}

void InventoryDetail::OnClickHandler(Event* event) {
    const std::shared_ptr<Touch> touch = firstTouchOn(event, *this);
    if (!touch || touch->phase() != TouchPhase::BEGAN) return;

    // The arrow is tested first, so it closes even where the polygon or the backdrop also covers
    // it.
    if (goback->SourceImage && event->target() == goback->SourceImage.get()) {
        close(*event);
    } else if (hit_area->graphics().shapeHitTest(touch->globalX(), touch->globalY())) {
        event->stopPropagation();
        // During a fade the touch is still used up here, so it does not fall through to the
        // backdrop test and close.
        if (!animating) ReadOutReturns();
    } else if (bg->graphics().shapeHitTest(touch->globalX(), touch->globalY())) {
        close(*event);
    }
}

void InventoryDetail::close(Event& event) {
    auto services = Services::current();
    if (!services) return;
    services->SoundFXObj->PlaySFX_PowmTwo();
    event.stopPropagation();
    // Closing takes this close-up out of the tree; keep it alive until the handler returns.
    auto self = shared_from_this();
    if (PlayScreen* play = PlayScreen::current()) {
        if (play->InventoryObj) play->InventoryObj->ToggleCloseUp();
        if (play->ReadOutObj) play->ReadOutObj->HideReadOut();
    }
}

} // namespace vantrel
