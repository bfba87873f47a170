#include "screens/PreLoader.h"

#include "engine/animation/AnimationGroup.h"
#include "engine/animation/DelayedCall.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Graphics.h"
#include "engine/display/Shape.h"
#include "engine/events/Event.h"
#include "game/Game.h"
#include "screens/StartUpScreen.h"
#include "screens/ingamescreens/ContaimentCalibratorEmbedded.h"
#include "screens/ingamescreens/ContainmentInteriorEmbedded.h"
#include "screens/ingamescreens/ContainmentQuantumEmbedded.h"
#include "screens/ingamescreens/CryptoBookEmbedded.h"
#include "screens/ingamescreens/DeepLabDeskEmbedded.h"
#include "screens/ingamescreens/GreenHouseVenusEmbedded.h"
#include "screens/ingamescreens/LiftEmbedded.h"
#include "screens/ingamescreens/MadMagEmbedded.h"
#include "screens/ingamescreens/RocketRoomEmbedded.h"
#include "screens/ingamescreens/SpinWheelEmbedded.h"
#include "screens/notebook/NoteBookOneEmbedded.h"
#include "screens/notebook/NoteBookTwoEmbedded.h"

namespace vantrel {

PreLoader::PreLoader(std::shared_ptr<AssetManager> assets_) : assets(std::move(assets_)) {
    addEventListener(Event::ADDED_TO_STAGE, EventListener(this, &PreLoader::onAddedToStage));
}

PreLoader::~PreLoader() = default;

void PreLoader::onDispose() {
    if (mAnimations) mAnimations->dispose();
    Sprite::onDispose();
}

void PreLoader::onAddedToStage(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, EventListener(this, &PreLoader::onAddedToStage));
    mAnimations = AnimationGroup::create(shared_from_this());
    CreateLoadBar();
    SpinWheelImages = std::make_shared<SpinWheelEmbedded>(assets, [this] { IncreaseBarSize(); }, [this] { SecondLoad(); });
}

// Each step starts from inside the completion of the one before, so one group loads at a time.
#define VANTREL_LOAD_STEP(METHOD, FIELD, CLASS, NEXT)                                                  \
    void PreLoader::METHOD() {                                                                         \
        if (isDisposed()) return;                                                                      \
        FIELD = std::make_shared<CLASS>(assets, [this] { IncreaseBarSize(); }, [this] { NEXT(); });   \
    }
VANTREL_LOAD_STEP(SecondLoad, CryptoBookImages, CryptoBookEmbedded, ThirdLoad)
VANTREL_LOAD_STEP(ThirdLoad, NoteBookOneImages, NoteBookOneEmbedded, ForthLoad)
VANTREL_LOAD_STEP(ForthLoad, NoteBookTwoImages, NoteBookTwoEmbedded, FiveLoad)
VANTREL_LOAD_STEP(FiveLoad, MadMagImages, MadMagEmbedded, SixthLoad)
VANTREL_LOAD_STEP(SixthLoad, ContaimentCalibratorImages, ContaimentCalibratorEmbedded, SeventhLoad)
VANTREL_LOAD_STEP(SeventhLoad, ContainmentInteriorImages, ContainmentInteriorEmbedded, EigthLoad)
VANTREL_LOAD_STEP(EigthLoad, ContainmentQuantumImages, ContainmentQuantumEmbedded, NinthLoad)
VANTREL_LOAD_STEP(NinthLoad, DeepLabDeskImages, DeepLabDeskEmbedded, TenthLoad)
VANTREL_LOAD_STEP(TenthLoad, GreenHouseVenusImages, GreenHouseVenusEmbedded, EleventhLoad)
VANTREL_LOAD_STEP(EleventhLoad, LiftImages, LiftEmbedded, TwelvethLoad)
VANTREL_LOAD_STEP(TwelvethLoad, RocketRoomImages, RocketRoomEmbedded, ThirteenthLoad)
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
    LoadBar->setWidth(LoadBar->width() + 28);
    if (last) OnLoadComplete();
}

void PreLoader::handOver(Game& game) const { static_cast<SheetGroups&>(game) = *this; }

void PreLoader::OnLoadComplete() {
    LoadBar->setWidth(410);
    if (auto game = Game::current()) handOver(*game);
    delayedCall = std::make_shared<DelayedCall>([this] { afterDelay(); }, 1.0);
    mAnimations->add(delayedCall);
}

void PreLoader::afterDelay() {
    auto game = Game::current();
    if (game && game->screenStartUp) game->screenStartUp->fadeOutCompany();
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
