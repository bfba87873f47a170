/*
 * Loads the shared sheets as a chain: reaching the stage starts row 0, and the completion of each
 * group grows the bar and calls the next step. The last step fills the bar, gives the groups to
 * the services and waits a second. Then this screen and the start-up screen fade out side by side,
 * and this one disposes itself.
 */
#include "screens/PreLoader.h"

#include "engine/animation/AnimationGroup.h"
#include "engine/animation/DelayedCall.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Graphics.h"
#include "engine/display/Shape.h"
#include "engine/events/Event.h"
#include "screens/Shell.h"
#include "screens/StartUpScreen.h"
#include "services/Services.h"
#include "services/SheetGroup.h"

namespace vantrel {

PreLoader::PreLoader(std::shared_ptr<AssetManager> assets_) : assets(std::move(assets_)) {
    addEventListener(Event::ADDED_TO_STAGE, EventListener(this, &PreLoader::onAddedToStage));
}

PreLoader::~PreLoader() = default;

void PreLoader::onDispose() {
    // Null if the screen never reached the stage; otherwise this ends a pending delay or fade
    // along with the screen.
    if (mAnimations) mAnimations->dispose();
    Sprite::onDispose();
}

void PreLoader::onAddedToStage(Event*) {
    // Taken off at once, so that being added again doesn't start a second chain.
    removeEventListener(Event::ADDED_TO_STAGE, EventListener(this, &PreLoader::onAddedToStage));
    // Made here and not in the constructor, because `shared_from_this` needs an object already
    // owned by a shared pointer.
    mAnimations = AnimationGroup::create(shared_from_this());
    CreateLoadBar();
    loadSheet(0, &PreLoader::SecondLoad);
}

// `next` is a member pointer, so one function serves all the steps; the bar has its own callback,
// apart from the one that moves the chain on.
void PreLoader::loadSheet(size_t index, void (PreLoader::*next)()) {
    groups[index] = std::make_shared<SheetGroup>(
        assets, [this] { IncreaseBarSize(); }, [this, next] { (this->*next)(); }, std::string(SHEETS[index].path));
}

// Null means either an unknown name or a sheet whose load step hasn't run yet.
std::shared_ptr<SheetGroup> PreLoader::group(std::string_view name) const {
    for (size_t i = 0; i < SHEETS.size(); ++i)
        if (SHEETS[i].name == name) return groups[i];
    return nullptr;
}

// Each step starts from inside the completion of the one before, so one group loads at a time.
#define VANTREL_LOAD_STEP(METHOD, INDEX, NEXT)                                                         \
    void PreLoader::METHOD() {                                                                         \
        if (isDisposed()) return;                                                                      \
        loadSheet(INDEX, &PreLoader::NEXT);                                                            \
    }
// The row index is one less than the step's number: `SecondLoad` makes row 1, `TwelvethLoad` row
// 11. A disposed screen ends the chain here.
VANTREL_LOAD_STEP(SecondLoad, 1, ThirdLoad)
VANTREL_LOAD_STEP(ThirdLoad, 2, ForthLoad)
VANTREL_LOAD_STEP(ForthLoad, 3, FiveLoad)
VANTREL_LOAD_STEP(FiveLoad, 4, SixthLoad)
VANTREL_LOAD_STEP(SixthLoad, 5, SeventhLoad)
VANTREL_LOAD_STEP(SeventhLoad, 6, EigthLoad)
VANTREL_LOAD_STEP(EigthLoad, 7, NinthLoad)
VANTREL_LOAD_STEP(NinthLoad, 8, TenthLoad)
VANTREL_LOAD_STEP(TenthLoad, 9, EleventhLoad)
VANTREL_LOAD_STEP(EleventhLoad, 10, TwelvethLoad)
VANTREL_LOAD_STEP(TwelvethLoad, 11, ThirteenthLoad)
#undef VANTREL_LOAD_STEP

void PreLoader::ThirteenthLoad() { IncreaseBarSize(true); }

void PreLoader::CreateLoadBar() {
    LoadBar = std::make_shared<Shape>();
    auto& g = LoadBar->graphics();
    g.beginFill(0xFFFFFF, 1);
    g.lineTo(0, 0);
    g.lineTo(10, 0);
    g.lineTo(10, 10);
    g.lineTo(0, 10);
    g.endFill(false);
    LoadBar->setAlpha(1);
    LoadBar->setTouchable(false);
    LoadBar->setX(195);
    LoadBar->setY(308);
    addChild(LoadBar);
}

void PreLoader::IncreaseBarSize(bool last) {
    if (isDisposed() || !LoadBar) return;
    // The bar starts 10 wide. Twelve group completions and the last step add 13 * 28 = 364, which
    // gives 374; `OnLoadComplete` then sets the full 410.
    LoadBar->setWidth(LoadBar->width() + 28);
    if (last) OnLoadComplete();
}

// Rows without a group are skipped, so a null never replaces an entry the services already hold.
void PreLoader::handOver(Services& services) const {
    for (size_t i = 0; i < SHEETS.size(); ++i)
        if (groups[i]) services.sheets[std::string(SHEETS[i].name)] = groups[i];
}

void PreLoader::OnLoadComplete() {
    LoadBar->setWidth(410);
    // Handed over before the delay and the fades, so the services have the sheets by the time the
    // main menu opens.
    if (auto services = Services::current()) handOver(*services);
    delayedCall = std::make_shared<DelayedCall>([this] { afterDelay(); }, 1.0);
    mAnimations->add(delayedCall);
}

void PreLoader::afterDelay() {
    auto shell = Shell::current();
    // Both fades start in the same call and last 2 s. Without a start-up screen this one still
    // fades and disposes itself.
    if (StartUpScreen* startUp = shell ? shell->startUpScreen() : nullptr) startUp->fadeOutCompany();
    fadeOut();
}

void PreLoader::fadeOut() {
    FadeTween = std::make_shared<Tween>(shared_from_this(), 2, Transitions::LINEAR);
    FadeTween->fadeTo(0);
    FadeTween->setOnComplete([this] { DisposeOf(); });
    mAnimations->add(FadeTween);
}

void PreLoader::DisposeOf() { dispose(); }

} // namespace vantrel
