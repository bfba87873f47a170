/*
 * Builds the hint button and its dialogue once, then lets a single touch handler choose between
 * opening, showing the solution and closing. Opening and closing flip toggled at the start of a
 * fade and hold animating until the tween's callback clears it, so the two flags together block
 * touches in mid-fade. The texts come from two generators, asked at the moment they are needed.
 */
#include "screens/hint/Hint.h"

#include "engine/animation/Tween.h"
#include "engine/display/Graphics.h"
#include "engine/display/Image.h"
#include "engine/display/Shape.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"
#include "screens/PlayScreen.h"
#include "screens/common/ScreenParts.h"
#include "screens/hint/HintGenerator.h"
#include "screens/hint/HintSolutionGenerator.h"
#include "screens/hud/ReadOut.h"

namespace vantrel {

namespace {

constexpr uint32_t YELLOW = 0xFFFF00;

} // namespace

Hint::Hint(std::shared_ptr<AssetManager> assets_, Services& services_)
    : assets(std::move(assets_)), services(&services_) {
    buildOnStage();
}

// Defaulted here rather than in the header, where the two generators are only declared: their
// unique_ptr members need the complete types to delete them.
Hint::~Hint() = default;

void Hint::onLoadAssets() {
    HintGenObj = std::make_unique<HintGenerator>(*services);
    SolutionGenObj = std::make_unique<HintSolutionGenerator>(*services);

    HintButton = pictureOf(*assets, BUTTON_TEXTURE);
    HintButton->setX(BUTTON_X);
    HintButton->setY(BUTTON_Y);
    addChild(HintButton);

    HintDialogueSprite = std::make_shared<Sprite>();
    HintDialogueSprite->setAlpha(0);
    dialogueBgImage = pictureOf(*assets, DIALOGUE_TEXTURE);
    dialogueBgImage->setY(40);
    HintDialogueSprite->addChild(dialogueBgImage);
    HintText = text(638, 130, "No Hint at this time.", 28, 80, 100);
    HintTitle = text(250, 100, "See Solution?", 28, 270, 240);
    SolutionText = text(638, 260, "Solution Text", 24, 72, 85);

    // The dimming backdrop under everything, catching every touch below the menu and the read-out.
    bg = stageBackdrop();
    // Index 0 puts the backdrop beneath the picture and texts added before it.
    HintDialogueSprite->addChildAt(bg, 0);

    hit_hintTitle = hitPolygon({{266, 240}, {521, 240}, {521, 330}, {266, 330}});
    HintDialogueSprite->addChild(hit_hintTitle);

    addEventListener(TouchEvent::TOUCH, EventListener(this, &Hint::OnClickHandler));
}

std::shared_ptr<TextField> Hint::text(int width, int height, const char* initial, double size, double x, double y) {
    auto field = std::make_shared<TextField>(width, height, initial, "Arial2", size, YELLOW, false);
    field->setX(x);
    field->setY(y);
    field->setTouchable(false);
    // A long solution shrinks to fit rather than losing its last lines.
    field->setAutoScale(true);
    HintDialogueSprite->addChild(field);
    return field;
}

void Hint::OnClickHandler(Event* event) {
    const std::shared_ptr<Touch> touch = firstTouchOn(event, *this);
    if (!touch || touch->phase() != TouchPhase::BEGAN || animating) return;
    if (!toggled) {
        // The listener sits on the whole hint, so the target has to be compared with the button.
        if (event->target() == HintButton.get()) open();
        return;
    }
    const bool onTitle = hit_hintTitle->graphics().shapeHitTest(touch->globalX(), touch->globalY());
    // The solution's alpha doubles as the flag for "solution showing": at 1, a touch on the
    // title's area closes the dialogue too.
    if (onTitle && SolutionText->alpha() == 0) showSolution();
    else close();
}

void Hint::open() {
    SolutionText->setText("");
    if (PlayScreen* play = PlayScreen::current(); play && play->ReadOutObj) play->ReadOutObj->HideReadOut();
    animating = true;
    toggled = true;
    HintText->setText(HintGenObj->GetHint());
    HintText->setAlpha(1);
    HintTitle->setAlpha(1);
    // Resets that flag, so a reopened dialogue starts with the hint again.
    SolutionText->setAlpha(0);
    addChild(HintDialogueSprite);
    HintTween = linearTween(HintDialogueSprite, FADE_SECONDS, "alpha", 1, [this] { animating = false; });
}

void Hint::showSolution() {
    const std::string solution = SolutionGenObj->GetSolution();
    HintText->setAlpha(0);
    HintTitle->setAlpha(0);
    SolutionText->setAlpha(1);
    SolutionText->setText(solution);
}

void Hint::close() {
    animating = true;
    toggled = false;
    addChild(HintDialogueSprite);
    // The dialogue leaves the stage only after fading out, and before touches count again, so the
    // next opening finds it detached.
    HintTween = linearTween(HintDialogueSprite, FADE_SECONDS, "alpha", 0, [this] {
        removeDialouge();
        animating = false;
    });
}

void Hint::removeDialouge() {
    if (HintDialogueSprite->parent() == this) removeChild(HintDialogueSprite);
}

} // namespace vantrel
