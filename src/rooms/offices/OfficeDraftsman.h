#pragma once
#include <memory>
#include <string_view>

#include "rooms/kit/Overlay.h"
#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The draftsman's cubicle, off the desk cluster: a computer switched on once (a 2 s start-up during
// which touches are ignored) and entered afterwards, the AI rendering on the wall that leads to the
// Verez screen, a three-page book that opens over the room (its first opening adds "computer_book"
// to the notebook), and six things that are only looked at.
//
// Two records: the book's in "OfficeDraftsman" ("Book": "open", "closed"; "BookCurrentPage": 0, 1,
// 2; the hints read "Book"), the computer's in "OfficeDeskDraftsman" ("ComputerOn": "Yes"; read by
// the hub and the desk cluster too). Each is written from its own stored copy, so neither picks up
// the other's keys.
class OfficeDraftsman final : public RoomOf<OfficeDraftsman> {
public:
    static const Tap kTaps[];
    // The computer's record.
    static constexpr std::string_view ComputerRecord = "OfficeDeskDraftsman";

    OfficeDraftsman(std::shared_ptr<AssetManager> assets, Services& services);

    bool ComputerOn = false;
    std::shared_ptr<Image> screen;
    Overlay book;

private:
    void build() override;
    void enter() override;

    bool bookOpen() const { return book.isOpen(); }
    void onBack();
    void ComputerHandler();
    void TurnComputer();
    void CompleteTurnComputer();
    void toVerez();
    void openBook() { book.open(); }
    void closeBook() { book.close(); }
    void nextPage() { book.turn(1); }
    void previousPage() { book.turn(-1); }
};

} // namespace vantrel
