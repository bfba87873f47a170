/*
 * Stacks a backdrop, the open book and two page images, then swaps the page pictures as spreads
 * change. ChangePage gives either side its optional key; showPage resolves it through pageOf and
 * sheetOf and hides the side when nothing is found. The images are built once and retextured in
 * place, so a hidden page still holds its last picture behind an alpha of 0.
 */
#include "screens/notebook/NoteBookDetails.h"

#include <algorithm>

#include "engine/display/Image.h"
#include "engine/display/Shape.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureAtlas.h"
#include "engine/utils/AssetManager.h"
#include "platform/Log.h"
#include "screens/common/ScreenParts.h"
#include "services/Services.h"
#include "services/SheetGroup.h"

namespace vantrel {

NoteBookDetails::NoteBookDetails(std::shared_ptr<AssetManager> assets_, Services& services_)
    : assets(std::move(assets_)), services(&services_) {
    // Everything it shows is loaded already: it builds at once.
    onLoadAssets();
}

NoteBookDetails::~NoteBookDetails() = default;

void NoteBookDetails::onLoadAssets() {
    bg = stageBackdrop();
    addChildAt(bg, 0);

    openbookBg = pictureOf(*assets, "notebook_bg");
    openbookBg->setTouchable(false);

    // Each page keeps the frame of its first picture whatever it shows later.
    auto page = [this](const char* first, double x) {
        // A missing first picture falls back to a transparent 1x1 texture, so that the image has
        // something to be built from.
        std::shared_ptr<Texture> picture = pageOf(first);
        auto image = std::make_shared<Image>(picture ? picture : Texture::fromColor(1, 1, 0x00000000));
        image->setAlpha(0);
        image->setX(x);
        image->setY(7);
        image->setTouchable(false);
        return image;
    };
    sideLeft = page("vantreldyne", 27);
    sideRight = page("morse_book_page_00", 400);

    addChildAt(openbookBg, 1);
    addChild(sideLeft);
    addChild(sideRight);
}

std::shared_ptr<TextureAtlas> NoteBookDetails::sheetOf(const std::string& key) const {
    // An exact match picks the sheet: "pal" is looked up in the second, "empty" in the first. The
    // atlas comes from the group's own asset manager, not from `assets`.
    const bool second = std::find(SECOND_SHEET_KEYS.begin(), SECOND_SHEET_KEYS.end(), key) != SECOND_SHEET_KEYS.end();
    const std::shared_ptr<SheetGroup> group = services->sheet(second ? "NoteBookTwoImages" : "NoteBookOneImages");
    if (!group || !group->assets) return nullptr;
    return group->assets->getTextureAtlas(AssetManager::getName(group->sheetPath() + ".png"));
}

std::shared_ptr<Texture> NoteBookDetails::pageOf(const std::string& key) const {
    const std::shared_ptr<TextureAtlas> sheet = sheetOf(key);
    std::shared_ptr<Texture> picture = sheet ? sheet->getTexture(key) : nullptr;
    // This also logs when the sheet itself is not loaded yet.
    if (!picture) platform::log("[NoteBook] No page '" + key + "'");
    return picture;
}

void NoteBookDetails::ChangePage(const std::optional<std::string>& LeftImg, const std::optional<std::string>& RightImg) {
    showPage(*sideLeft, LeftImg);
    showPage(*sideRight, RightImg);
}

void NoteBookDetails::showPage(Image& page, const std::optional<std::string>& key) {
    if (!key) {
        page.setAlpha(0);
        return;
    }
    std::shared_ptr<Texture> picture = pageOf(*key);
    if (!picture) {
        page.setAlpha(0);
        return;
    }
    // The texture is set before the page becomes visible, so the previous picture does not show.
    page.setTexture(picture);
    page.setAlpha(1);
}

} // namespace vantrel
