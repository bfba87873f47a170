#pragma once
#include <array>
#include <memory>

#include "rooms/kit/LookLines.h"
#include "rooms/kit/RoomOf.h"
#include "rooms/kit/SinglePictureCloseUp.h"

namespace vantrel {

class Image;

// The back of the building office, the hub of its close-ups (bookcase, table, painting,
// chalkboard). Its picture mirrors their records on every load: the books placed on the shelf, the
// painting swung aside, the case opened and the objects taken from the desk. Once the bookcase
// puzzle is solved, the next load slides the bookcase aside (touches wait 2.5 s, or 2.0 s when the
// room has no record yet) and saves it open for good; the opening behind it leads to the lift. The
// player may slide it shut and open again (not saved). Record "BuildingOfficeBack": "bookcase"
// ("open"), "FirstTime" ("Yes" once the room has started its music).
class BuildingOfficeBack final : public RoomOf<BuildingOfficeBack> {
public:
    static const Tap kTaps[];
    // The chalkboard's close-up; it returns here also when it was opened from the table.
    static const SinglePictureCloseUp::Member Chalkboard;
    static constexpr double OPENING_SECONDS = 2.5;
    static constexpr double FIRST_OPENING_SECONDS = 2.0;
    static constexpr double MUSIC_DELAY_SECONDS = 0.5;

    BuildingOfficeBack(std::shared_ptr<AssetManager> assets, Services& services);

    bool BookCaseOpen = false;
    bool BookCaseUnlocked = false;
    std::shared_ptr<Image> bookCase, painting_on, painting_off, desk_stone, desk_case_on, desk_case_off, desk_chisel,
        desk_book, case_pellion;
    std::array<std::shared_ptr<Image>, 5> case_pos;

private:
    void build() override;
    void enter() override;

    bool bookCaseOpen() const { return BookCaseOpen; }
    // The books' two sets of lines, chosen by each stretch of books from the counter.
    void books(const std::array<const LookLines*, 3>& byCounter);
    void booksOne();
    void booksTwo();
    void booksThree();
    void booksFours();
    void showBookCase(bool open);
    void onBack();
    void toTable();
    void toChalkboard();
    void toPainting();
    void toLift();
    void BookCaseHandler();
    void UnlockCase();
};

} // namespace vantrel
