#pragma once
#include <memory>
#include <optional>
#include <string>

#include "screens/common/ScreenSprite.h"
#include "services/save/SaveValue.h"

namespace vantrel {

class AssetManager;
class Event;
class GoBackButton;
class Image;
class NoteBookDetails;
class Services;
class Shape;
class Tween;

// The clue pages the player has seen. Rooms add page keys (`AddToNoteBookSingle`,
// `AddToNoteBookDouble`); the keys are kept in reading order, two to a spread, saved at once in the
// game store under "NoteBook" ({"NotesArray": keys, "SingleFlag": index}) and restored when play
// resumes. A two-page spread always starts a spread of its own: after an odd number of pages it
// leaves a placeholder "empty" on the right of the last single page, and the next single page takes
// that place (`SingleFlag` is the placeholder's index, 0 when none waits).
//
// The button at the bottom left opens the open-book view over the whole stage; its arrows leaf
// through the spreads with wrap-around and the back arrow closes it. The notebook also lays a copy of
// the inventory tab over the inventory's own and passes taps on it on; its button rides up and down
// with the inventory bar. It acts on touches when they end, and ignores them while anything of it
// fades or slides.
//
// A stored record whose "NotesArray" is not a list of strings restores an empty notebook, and its
// "SingleFlag" counts only where it points at a placeholder; the store stays as it is until the next
// page is added.
class NoteBook : public ScreenSprite {
public:
    static constexpr double FADE_SECONDS = 0.25;
    static constexpr double BUTTON_Y = 400;
    static constexpr double BUTTON_RAISED_Y = 335;

    NoteBook(Services& services, std::shared_ptr<AssetManager> assets);
    ~NoteBook() override;

    // ---- what rooms use ----
    void AddToNoteBookSingle(const std::string& key);
    void AddToNoteBookDouble(const std::string& left, const std::string& right);
    // Appends a key without regard to spreads (saves only the keys).
    void AddToNoteBook(const std::string& key);
    // True when no page has that key.
    bool CheckIfInArray(const std::string& key) const;

    // ---- the HUD's side ----
    // Makes the button touchable (once the notebook is in place).
    void ActivateNoteBook();
    // Shows the spread at `currentPage`.
    void PopulatePage();
    // Leaf one spread on or back, wrapping from either end to the other.
    void ShowNext();
    void ShowPrev();
    // Opens the notebook when ToogleOnOff is false, closes it when it is true.
    void ToggleNoteBook(bool ToogleOnOff);
    // Moves the button with the inventory bar: false when the bar opens, true when it closes.
    void ShowButton(bool ToggleBar);

    std::shared_ptr<AssetManager> assets;
    Services* services;
    // The page keys (strings) in reading order; the stored list once there is one.
    SaveValue NotesArray = SaveValue::list();
    int SingleFlag = 0;
    // The stored record once there is one.
    SaveValue SaveArray = SaveValue::map();
    int currentPage = 0;
    bool Toggle = false;
    bool animating = false;

    std::shared_ptr<Sprite> notebook_sprite;
    std::shared_ptr<NoteBookDetails> NoteBookDetailsObj;
    std::shared_ptr<Tween> NoteBookDetailTween;
    std::shared_ptr<Image> noteBookButton;
    std::shared_ptr<Tween> noteBookTween;
    std::shared_ptr<GoBackButton> goback;
    std::shared_ptr<Image> arrow_left, arrow_right;
    std::shared_ptr<Shape> hit_left_arrow, hit_right_arrow;
    std::shared_ptr<Image> inven_toggle;

private:
    void onLoadAssets() override;
    void restore();
    void CreateLeftRightHits();
    void onClickHandler(Event* event);
    // Writes the record and flushes the store; withFlag also writes "SingleFlag".
    void save(bool withFlag);
    // Whether `SingleFlag` points at a placeholder that the next single page replaces.
    bool placeholderWaiting() const;
    std::optional<std::string> keyAt(int index) const;

    bool mActive = false;
};

} // namespace vantrel
