#pragma once
#include <memory>

#include "rooms/kit/Overlay.h"
#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The copier close-up: the lid raises and lowers; the copy button only sounds with the lid down and
// lights the glass for 2 s with it raised; the status screen has three lines; with the lid raised the
// ink-blot book on the glass opens over the room, three pages that cycle (its note goes into the
// notebook the first time). The back office's door shows at the edge, open once the office says so.
//
// Record "BuildingOfficeCopier": "Lid" ("Open", "Closed"; the office draws it), "Book" ("open",
// "closed") and "BookCurrentPage" (0 to 2).
class BuildingOfficeCopier final : public RoomOf<BuildingOfficeCopier> {
public:
    static const Tap kTaps[];

    BuildingOfficeCopier(std::shared_ptr<AssetManager> assets, Services& services);

    bool LidOpen = false;
    std::shared_ptr<Image> door_closed, lid_closed, lid_open, lid_lit;
    Overlay book;

private:
    void build() override;
    void enter() override;

    bool bookOpen() const { return book.isOpen(); }
    bool lidClosed() const { return !LidOpen; }
    void onBack();
    void LidHandler();
    void CopyHandler();
    void openBook() { book.open(); }
    void closeBook() { book.close(); }
    void turnPage() { book.turn(1); }
};

} // namespace vantrel
