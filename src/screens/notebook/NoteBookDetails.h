#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/Sprite.h"

namespace vantrel {

class AssetManager;
class Image;
class Services;
class Shape;
class Texture;
class TextureAtlas;

// What the open notebook shows: a half-dark backdrop over the whole stage, the open book and a left
// and a right page. Page pictures come from the two shared notebook sheets: the keys of
// `SECOND_SHEET_KEYS` from the second, every other key (the placeholder "empty" too) from the first.
// The backdrop is its only touch target, so that the open notebook receives every touch below the
// higher HUD layers. It loads nothing and is built in its constructor.
class NoteBookDetails : public Sprite {
public:
    // The page keys of the second sheet, compared exactly.
    static constexpr std::array<std::string_view, 10> SECOND_SHEET_KEYS = {
        "greekchart", "hex_notes", "hex_painting", "adimmzzz", "pal",
        "drobelt", "brevik", "periodic_page_00", "periodic_page_01", "gatc"};

    NoteBookDetails(std::shared_ptr<AssetManager> assets, Services& services);
    ~NoteBookDetails() override;

    // Shows the spread: each key's picture, or no page where the key is none. A key that names
    // no picture of its sheet shows no page either (logged).
    void ChangePage(const std::optional<std::string>& LeftImg, const std::optional<std::string>& RightImg);

    std::shared_ptr<AssetManager> assets;
    Services* services;
    std::shared_ptr<Shape> bg;
    std::shared_ptr<Image> openbookBg;
    std::shared_ptr<Image> sideLeft, sideRight;

private:
    void onLoadAssets();
    void showPage(Image& page, const std::optional<std::string>& key);
    // The sheet a page key belongs to, or null before the sheets are loaded.
    std::shared_ptr<TextureAtlas> sheetOf(const std::string& key) const;
    // The key's picture on its sheet, or null (logged).
    std::shared_ptr<Texture> pageOf(const std::string& key) const;
};

} // namespace vantrel
