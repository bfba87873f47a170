/*
 * Builds the question's pictures and hit areas when it is added to the stage; until then those
 * members are null. The order of adding sets the layers: dimmer at the bottom, then background,
 * question, the two hit areas, and the confirmation on top, hidden by its alpha. A yes trades
 * question for confirmation by alpha alone, so no child is added or removed.
 */
#include "screens/mainmenu/MenuResetDialogue.h"

#include "engine/display/Graphics.h"
#include "engine/display/Image.h"
#include "engine/display/Shape.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "screens/common/ScreenParts.h"
#include "services/Services.h"
#include "services/save/Save.h"

namespace vantrel {

MenuResetDialogue::MenuResetDialogue(std::shared_ptr<AssetManager> assets_) : assets(std::move(assets_)) {
    addEventListener(Event::ADDED_TO_STAGE, EventListener(this, &MenuResetDialogue::onAddedToStage));
}

MenuResetDialogue::~MenuResetDialogue() = default;

void MenuResetDialogue::onAddedToStage(Event*) {
    // Dropping the listener keeps a second arrival on the stage from adding a second set of
    // children.
    removeEventListener(Event::ADDED_TO_STAGE, EventListener(this, &MenuResetDialogue::onAddedToStage));
    bg = pictureOf(*assets, "Reset_bg");
    bg->setY(35);
    dialog = pictureOf(*assets, "Reset_Dialog");
    dialog->setX(140);
    dialog->setY(157);
    CreateTransBg();
    addChild(bg);
    addChild(dialog);
    CreateHits();
    confirm = pictureOf(*assets, "Reset_Confim");
    confirm->setX(225);
    confirm->setY(165);
    confirm->setAlpha(0);
    addChild(confirm);
}

void MenuResetDialogue::CreateTransBg() {
    transbg = stageBackdrop();
    addChild(transbg);
}

void MenuResetDialogue::CreateHits() {
    hit_yes = hitPolygon({{119, 213}, {388, 214}, {380, 282}, {114, 284}});
    hit_yes->graphics().endFill(false);
    addChild(hit_yes);
    hit_no = hitPolygon({{400, 212}, {692, 218}, {688, 293}, {394, 288}});
    hit_no->graphics().endFill(false);
    addChild(hit_no);
}

void MenuResetDialogue::ResetGame() {
    if (auto services = Services::current()) services->SavedGame->ClearSavedGame();
    // Before the build both pictures are null: the swap is skipped, but the erase above has still
    // run.
    if (confirm) confirm->setAlpha(1);
    if (dialog) dialog->setAlpha(0);
}

} // namespace vantrel
