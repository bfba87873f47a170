// What animation holds goes when the animation is over: a disposed clip or particle system, a
// finished or removed tween or delayed call, and a step that threw never keep their owners alive or
// stay in a juggler.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakeEngineScope.h"
#include "engine/animation/AnimationGroup.h"
#include "engine/animation/DelayedCall.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchPhase.h"
#include "engine/events/TouchProcessor.h"
#include "engine/extensions/ParticleSystem.h"
#include "engine/textures/Texture.h"
#include "platform/PcmData.h"
#include "platform/Sound.h"
#include "support/LogCapture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace vantrel;
using vantrel::test::FakeEngineScope;
using vantrel::testing::LogCapture;

namespace {

// A screen-like owner that keeps the animation it starts, whose callbacks hold the owner in turn.
struct Owner {
    std::shared_ptr<Tween> tween;
    std::shared_ptr<DelayedCall> call;
};

bool inJuggler(const Juggler& juggler, const IAnimatable* object) {
    for (const auto& o : juggler.objects())
        if (o.get() == object) return true;
    return false;
}

} // namespace

// A clip whose frame action holds the clip (rooms write "when the clip reaches frame N, use the
// clip"): disposing the clip frees it and what its frames held.
TEST(AnimationLifetime, ADisposedClipLetsGoOfItsFrames) {
    FakeEngineScope scope;
    auto first = Texture::fromColor(8, 8, 0xFFFFFFFF);
    auto second = Texture::fromColor(4, 4, 0xFFFFFFFF);
    auto pcm = std::make_shared<platform::PcmData>();
    pcm->samples.assign(200, 0);
    auto sound = std::make_shared<platform::Sound>(pcm);
    std::weak_ptr<Texture> secondGone = second;
    std::weak_ptr<platform::Sound> soundGone = sound;

    auto clip = std::make_shared<MovieClip>(std::vector<std::shared_ptr<Texture>>{first, second}, 10);
    clip->setFrameAction(1, [clip] { clip->pause(); });
    clip->setFrameSound(1, std::move(sound));
    second.reset();
    scope.engine.defaultJuggler().add(clip);
    scope.stage().addChild(clip);
    std::weak_ptr<MovieClip> clipGone = clip;

    clip->removeFromParent(true);
    EXPECT_EQ(clip->numFrames(), 0);
    EXPECT_DOUBLE_EQ(clip->totalTime(), 0);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_NO_THROW(clip->stop());
    EXPECT_NO_THROW(clip->advanceTime(1));
    clip.reset();
    EXPECT_TRUE(clipGone.expired()) << "the action held the clip";
    EXPECT_TRUE(secondGone.expired());
    EXPECT_TRUE(soundGone.expired());
}

// A screen as rooms build them: its clip runs in the screen's animation group, and the clip's frame
// action uses the clip and the screen. Once the screen is disposed nothing of it is left, and the
// leak checker of a sanitizer build finds nothing unreachable.
TEST(AnimationLifetime, AScreenWhoseClipActionHoldsTheClipLeavesNothingWhenDisposed) {
    FakeEngineScope scope;
    std::weak_ptr<Sprite> screenGone;
    std::weak_ptr<MovieClip> clipGone;
    {
        auto screen = std::make_shared<Sprite>();
        scope.stage().addChild(screen);
        auto animations = AnimationGroup::create(screen);
        auto frame = Texture::fromColor(8, 8, 0xFFFFFFFF);
        auto clip = std::make_shared<MovieClip>(std::vector<std::shared_ptr<Texture>>{frame, frame, frame}, 10);
        clip->setFrameAction(2, [clip, screen] {
            clip->pause();
            screen->setAlpha(0.5);
        });
        screen->addChild(clip);
        animations->add(clip);
        for (int i = 0; i < 10; ++i) scope.host.advance(50);
        EXPECT_DOUBLE_EQ(screen->alpha(), 0.5) << "the action ran";
        screenGone = screen;
        clipGone = clip;
        screen->removeFromParent(true);
        animations->dispose();
    }
    scope.host.advance(50);
    EXPECT_TRUE(screenGone.expired());
    EXPECT_TRUE(clipGone.expired());
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}

// A tween or delayed call whose callback holds its owner, which holds it: finished, removed or
// purged, it lets go of the callback and the owner goes.
TEST(AnimationLifetime, TweensAndDelayedCallsLetGoOfTheirCallbacks) {
    struct Case {
        const char* name;
        std::function<void(Juggler&, Owner&)> end;
    } cases[] = {
        {"finished", [](Juggler& juggler, Owner&) { juggler.advanceTime(2); }},
        {"removed",
         [](Juggler& juggler, Owner& owner) {
             juggler.advanceTime(0.1);
             juggler.remove(owner.tween.get());
             juggler.remove(owner.call.get());
         }},
        {"purged", [](Juggler& juggler, Owner&) { juggler.purge(); }},
        {"tweens of the target removed, the call removed",
         [](Juggler& juggler, Owner& owner) {
             juggler.removeTweens(owner.tween->target());
             juggler.remove(owner.call.get());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Juggler juggler;
        auto target = std::make_shared<Quad>(10, 10);
        auto owner = std::make_shared<Owner>();
        owner->tween = std::make_shared<Tween>(target, 1.0);
        owner->tween->fadeTo(0);
        owner->tween->setOnUpdate([owner] {});
        owner->tween->setOnComplete([owner] {});
        owner->call = std::make_shared<DelayedCall>([owner] {}, 1.0);
        juggler.add(owner->tween);
        juggler.add(owner->call);
        std::weak_ptr<Owner> gone = owner;
        c.end(juggler, *owner);
        owner.reset();
        EXPECT_TRUE(gone.expired());
    }

    // A tween that its onComplete starts again keeps what it was given.
    Juggler juggler;
    auto target = std::make_shared<Quad>(10, 10);
    auto tween = std::make_shared<Tween>(target, 1.0);
    int runs = 0;
    std::function<void()> again = [&] {
        if (++runs == 2) return;
        tween->reset(target, 1.0);
        tween->setOnComplete(again);
        juggler.add(tween);
    };
    tween->setOnComplete(again);
    juggler.add(tween);
    juggler.advanceTime(1.5);
    EXPECT_TRUE(tween->onComplete());
    juggler.advanceTime(1.5);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(tween->onComplete());
}

// A disposed particle system, and a delayed call or tween whose function threw on its last step,
// leave their juggler (the error is logged by the juggler); a repeating call that threw runs again.
TEST(AnimationLifetime, DisposedAndFailedObjectsLeaveTheirJuggler) {
    FakeEngineScope scope;
    Juggler juggler;
    LogCapture log;
    auto system = std::make_shared<ParticleSystem>(Texture::fromColor(4, 4, 0xFFFFFFFF), 10);
    auto failingCall = std::make_shared<DelayedCall>([] { throw std::runtime_error("call failed"); }, 0.5);
    int repeats = 0;
    auto repeating = std::make_shared<DelayedCall>(
        [&] {
            ++repeats;
            throw std::runtime_error("repeat failed");
        },
        0.5);
    repeating->setRepeatCount(0);
    auto target = std::make_shared<Quad>(10, 10);
    auto failingUpdate = std::make_shared<Tween>(target, 0.5);
    failingUpdate->fadeTo(0);
    failingUpdate->setOnUpdate([] { throw std::runtime_error("update failed"); });
    int completions = 0;
    failingUpdate->setOnComplete([&] { ++completions; });
    auto failingStart = std::make_shared<Tween>(target, 0.5);
    failingStart->setOnStart([] { throw std::runtime_error("start failed"); });
    for (const auto& object : std::vector<std::shared_ptr<IAnimatable>>{system, failingCall, repeating, failingUpdate,
                                                                         failingStart})
        juggler.add(object);

    system->dispose();
    for (int i = 0; i < 4; ++i) juggler.advanceTime(0.3);
    EXPECT_FALSE(inJuggler(juggler, system.get()));
    EXPECT_FALSE(inJuggler(juggler, failingCall.get()));
    EXPECT_FALSE(inJuggler(juggler, failingUpdate.get()));
    EXPECT_FALSE(inJuggler(juggler, failingStart.get()));
    EXPECT_TRUE(inJuggler(juggler, repeating.get()));
    EXPECT_EQ(repeats, 2);
    EXPECT_EQ(completions, 1) << "the tween's own work goes on";
    EXPECT_DOUBLE_EQ(target->alpha(), 0);
    for (const char* error : {"call failed", "repeat failed", "update failed", "start failed"})
        EXPECT_TRUE(log.mentions(error)) << error;
}

// A mouse that rests over a screen, which then leaves the stage: the screen goes without waiting
// for the next move.
TEST(AnimationLifetime, AStillPointerDoesNotKeepARemovedScreen) {
    FakeEngineScope scope;
    auto screen = std::make_shared<Sprite>();
    screen->addChild(std::make_shared<Quad>(200, 200));
    scope.stage().addChild(screen);
    TouchProcessor& touches = scope.engine.touchProcessor();
    touches.enqueue(0, TouchPhase::HOVER, 50, 50);
    touches.advanceTime(0.016);
    ASSERT_EQ(touches.currentTouches().size(), 1u);
    ASSERT_NE(touches.currentTouches()[0]->target(), nullptr);

    std::weak_ptr<Sprite> gone = screen;
    screen->removeFromParent(true);
    screen.reset();
    touches.advanceTime(0.016);
    EXPECT_TRUE(gone.expired());
    // The pointer still hovers, and finds what is under it at its next move.
    touches.enqueue(0, TouchPhase::HOVER, 60, 60);
    touches.advanceTime(0.016);
    EXPECT_EQ(touches.currentTouches()[0]->phase(), TouchPhase::HOVER);
}
