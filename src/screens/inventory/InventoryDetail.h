#pragma once
#include <memory>
#include <optional>

#include "engine/display/Sprite.h"
#include "screens/inventory/ItemTable.h"

namespace vantrel {

class AssetManager;
class Event;
class GoBackButton;
class Image;
class Shape;

// The close-up of the armed item: a half-dark backdrop over the whole stage, the item's large
// picture and the back arrow. A touch that begins inside the polygon over the picture shows the
// item's description again; any other touch, or the arrow, closes the close-up with "PowmTwo".
//
// The inventory owns one close-up, puts it at its own index 0 to open it and takes it out to close
// it; it fades it and sets `animating` meanwhile. The close-up loads nothing: it is built in its
// constructor from pictures the HUD has already loaded.
class InventoryDetail : public Sprite {
public:
    explicit InventoryDetail(std::shared_ptr<AssetManager> assets);
    ~InventoryDetail() override;

    // Shows the armed item's picture at its place (a missing picture shows nothing, logged).
    void ChangeImageDetail();
    // Shows the armed item's description in the read-out bar.
    void ReadOutReturns();

    std::shared_ptr<AssetManager> assets;
    std::shared_ptr<Shape> bg;
    std::shared_ptr<Image> LargeDetailImage;
    std::shared_ptr<Shape> hit_area;
    std::shared_ptr<GoBackButton> goback;
    // Set by the inventory while it fades the close-up.
    bool animating = false;

private:
    void onLoadAssets();
    void CreateBg();
    void CreateAreaHit();
    void OnClickHandler(Event* event);
    void close(Event& event);
    // The armed item, read from the inventory this close-up belongs to.
    std::optional<Item> armedItem() const;
};

} // namespace vantrel
