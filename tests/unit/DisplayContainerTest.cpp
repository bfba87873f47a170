/*
 * Checks a scene graph through its public calls: tree changes and the events they send, bubbling
 * and broadcasts, disposal, frame events, hit testing and the matrix, clip and blend state kept
 * while drawing. Tests build a small tree from shared pointers, let listeners append to a log or a
 * counter, act on the tree once, then compare the log as a whole, so that a missing, extra or
 * misplaced event fails. Logs and counters are captured by reference and cleared between steps.
 * Lifetime tests keep weak pointers, because a local shared pointer would hide whether the tree or
 * a dispatch still owns an object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DisplayTestSupport.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/errors/Errors.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/utils/MathUtil.h"

using namespace vantrel;
using vantrel::test::Box;

namespace {

using Log = std::vector<std::string>;

// Records every tree event that reaches an object, with its target's name and whether it was on stage.
void record(const std::shared_ptr<DisplayObject>& obj, Log& log) {
    for (const std::string& type : {Event::ADDED, Event::ADDED_TO_STAGE, Event::REMOVED, Event::REMOVED_FROM_STAGE}) {
        DisplayObject* self = obj.get();
        // The listener keeps a raw pointer to its own object, since a shared one would make the
        // object own itself and never be freed. The log is held by reference and must outlive the
        // events.
        obj->addEventListener(type, [&log, self, type](Event* e) {
            auto* target = e->targetAs<DisplayObject>();
            // An entry reads listener, type, then the target in angle brackets. S and P are added
            // if the listener has a stage and a parent at that moment, so "off:added<child>" comes
            // from an object with neither.
            log.push_back(self->name() + ":" + type + "<" + (target ? target->name() : "?") + ">" +
                          (self->stage() ? "S" : "") + (self->parent() ? "P" : ""));
        });
    }
}

// Hands back the same pointer with its own type, so a call to addChild can be wrapped and named in
// one expression.
template <class T>
std::shared_ptr<T> named(std::shared_ptr<T> obj, const std::string& name) {
    obj->setName(name);
    return obj;
}

// Turns a thrown Error into its message for an exact comparison. Another exception type passes
// through and fails the test, and a call that throws nothing gives "<no error>", which matches no
// expected message.
std::string errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const Error& e) {
        return e.what();
    }
    return "<no error>";
}

} // namespace

TEST(Container, AddedAndRemovedEventOrderOnStage) {
    auto stage = named(std::make_shared<Stage>(800, 512), "stage");
    auto holder = named(stage->addChild(std::make_shared<Sprite>()), "holder");
    auto child = named(std::make_shared<Sprite>(), "child");
    // The grandchild is attached before record() runs, so its own "added" event stays out of the
    // log.
    auto grandchild = named(child->addChild(std::make_shared<Box>(1, 1)), "grand");
    Log log;
    record(holder, log);
    record(child, log);
    record(grandchild, log);

    // "added" bubbles, so holder logs it with child as the target. "addedToStage" goes to child
    // and grandchild separately and does not bubble, which is why holder has no entry for it. Both
    // links are already set when the events go out, hence SP throughout.
    holder->addChild(child);
    EXPECT_EQ(log, (Log{"child:added<child>SP", "holder:added<child>SP", "child:addedToStage<child>SP",
                        "grand:addedToStage<grand>SP"}));
    log.clear();

    // Removal events are seen while the child is still attached (stage and parent still set).
    holder->removeChild(child);
    EXPECT_EQ(log, (Log{"child:removed<child>SP", "holder:removed<child>SP", "child:removedFromStage<child>SP",
                        "grand:removedFromStage<grand>SP"}));
    // The links that were still set during the removal events are gone once removeChild returns.
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->stage(), nullptr);
    log.clear();

    // Off the stage only "added".
    auto offStage = named(std::make_shared<Sprite>(), "off");
    record(offStage, log);
    offStage->addChild(child);
    // The grandchild logs nothing here: its own parent has not changed, and bubbling runs upwards
    // from child. With no stage above, child shows P alone.
    EXPECT_EQ(log, (Log{"child:added<child>P", "off:added<child>"}));
}

TEST(Container, MovingBetweenContainersSendsRemovalFirstAndReAddingOnlyMoves) {
    auto stage = named(std::make_shared<Stage>(800, 512), "stage");
    auto a = named(stage->addChild(std::make_shared<Sprite>()), "A");
    auto b = named(stage->addChild(std::make_shared<Sprite>()), "B");
    auto child = named(a->addChild(std::make_shared<Box>(1, 1)), "c");
    Log log;
    record(child, log);
    // No removal from A is needed first, as addChild takes the child out of its old parent itself.
    // The removal pair is sent while the child is still in A and the adding pair once it is in B,
    // so the four entries are all SP.
    b->addChild(child);
    EXPECT_EQ(log, (Log{"c:removed<c>SP", "c:removedFromStage<c>SP", "c:added<c>SP", "c:addedToStage<c>SP"}));
    EXPECT_EQ(a->numChildren(), 0);
    EXPECT_EQ(child->parent(), b.get());
    log.clear();

    std::vector<std::shared_ptr<DisplayObject>> kids;
    for (int i = 0; i < 4; ++i) kids.push_back(b->addChild(named(std::make_shared<Box>(1, 1), "k" + std::to_string(i))));
    // child is at 0, k0..k3 at 1..4; move k2 (index 3) to 0.
    b->addChildAt(kids[2], 0);
    // k2 leaves index 3 and the ones that stood before it move up by one, giving k2, c, k0, k1,
    // k3.
    EXPECT_EQ(b->getChildAt(0), kids[2]);
    EXPECT_EQ(b->getChildAt(1), child);
    EXPECT_EQ(b->getChildAt(2), kids[0]);
    EXPECT_EQ(b->getChildAt(3), kids[1]);
    b->addChild(child); // to the end
    EXPECT_EQ(b->getChildAt(4), child);
    b->addChild(child); // already last: unchanged
    EXPECT_EQ(b->getChildAt(4), child);
    // A new position under the same parent is only a reorder: the child gets no removal or adding
    // events, so listeners that set up or tear down on them do not run.
    EXPECT_TRUE(log.empty());
}

TEST(Container, ChildIndexErrorsAndRemoval) {
    auto s = std::make_shared<Sprite>();
    auto c0 = s->addChild(std::make_shared<Box>(1, 1));
    auto c1 = s->addChild(std::make_shared<Box>(1, 1));
    auto c2 = s->addChild(std::make_shared<Box>(1, 1));
    // Three children fill indices 0 to 2, so 4 would leave a gap. Reading, removing and swapping
    // already fail at 3.
    EXPECT_EQ(errorOf([&] { s->addChildAt(std::make_shared<Box>(1, 1), 4); }), "Invalid child index");
    EXPECT_THROW(s->getChildAt(-1), RangeError);
    EXPECT_THROW(s->removeChildAt(3), RangeError);
    EXPECT_THROW(s->swapChildrenAt(0, 3), RangeError);
    auto stranger = std::make_shared<Box>(1, 1);
    // Index 0 is valid, so the error comes from the parent check and not from the range check.
    EXPECT_EQ(errorOf([&] { s->setChildIndex(stranger, 0); }), "Not a child of this container");
    EXPECT_EQ(errorOf([&] { s->swapChildren(c0, stranger); }), "Not a child of this container");
    // Unlike setChildIndex and swapChildren, removeChild accepts an object that is not a child: it
    // returns it and changes nothing.
    EXPECT_EQ(s->removeChild(stranger), stranger);
    EXPECT_EQ(s->numChildren(), 3);
    // A container cannot take itself or an ancestor.
    auto inner = s->addChild(std::make_shared<Sprite>());
    EXPECT_EQ(errorOf([&] { inner->addChild(s); }),
              "An object cannot be added as a child to itself or one of its children (or children's children, etc.)");
    // The refusal comes before any change, so neither object is left half attached.
    EXPECT_EQ(s->parent(), nullptr);
    EXPECT_EQ(inner->numChildren(), 0);
    s->removeChild(inner);

    s->swapChildren(c0, c2);
    EXPECT_EQ(s->getChildIndex(c2), 0);
    EXPECT_EQ(s->getChildIndex(c0), 2);
    // Begin 2 lies after end 1, which is an empty range and not an error.
    s->removeChildren(2, 1); // nothing
    EXPECT_EQ(s->numChildren(), 3);
    // Both ends are included, so (1, 1) removes exactly one child. The order after the swap was
    // c2, c1, c0, which leaves c0 at index 1.
    s->removeChildren(1, 1);
    EXPECT_EQ(s->numChildren(), 2);
    EXPECT_EQ(s->getChildAt(1), c0);
    // Without arguments the range covers the whole list.
    s->removeChildren();
    EXPECT_EQ(s->numChildren(), 0);

    // removeChildAt(0, true) disposes after the removal events.
    auto d = s->addChild(std::make_shared<Box>(1, 1));
    bool sawRemovedWhileUndisposed = false;
    // The listener runs inside removeChildAt, so the flag records the child's state at the time of
    // the event and not after the call.
    d->addEventListener(Event::REMOVED, [&](Event*) { sawRemovedWhileUndisposed = !d->isDisposed(); });
    s->removeChildAt(0, true);
    EXPECT_TRUE(sawRemovedWhileUndisposed);
    EXPECT_TRUE(d->isDisposed());
}

TEST(Container, SortChildrenIsStableAndByName) {
    auto s = std::make_shared<Sprite>();
    std::vector<std::shared_ptr<DisplayObject>> kids;
    for (int i = 0; i < 7; ++i) {
        auto k = s->addChild(std::make_shared<Box>(1, 1));
        k->setName(std::to_string(i));
        // y runs 0, 1, 2, 0, 1, 2, 0, so 0, 3 and 6 tie, as do 1 and 4, and 2 and 5. Keeping ties
        // in their old order gives "0361425" below.
        k->setY(i % 3);
        kids.push_back(k);
    }
    // Calling every pair equal must leave the order alone, so an unstable sort could show up here.
    s->sortChildren([](DisplayObject*, DisplayObject*) { return 0.0; });
    for (int i = 0; i < 7; ++i) EXPECT_EQ(s->getChildAt(i), kids[i]);
    s->sortChildren([](DisplayObject* a, DisplayObject* b) { return a->y() - b->y(); });
    std::string order;
    for (int i = 0; i < 7; ++i) order += s->getChildAt(i)->name();
    EXPECT_EQ(order, "0361425");
    EXPECT_EQ(s->getChildByName("4"), kids[4]);
    EXPECT_EQ(s->getChildByName("x"), nullptr);
    // A container counts as containing itself.
    EXPECT_TRUE(s->contains(s));
    EXPECT_TRUE(s->contains(kids[3]));
}

TEST(Container, BubblingStopPropagationVersusStopImmediatePropagation) {
    auto top = named(std::make_shared<Sprite>(), "top");
    auto mid = named(top->addChild(std::make_shared<Sprite>()), "mid");
    auto leaf = named(mid->addChild(std::make_shared<Box>(1, 1)), "leaf");
    Log log;
    // Adds a listener that logs its tag, the object now handling the event and the original
    // target. With stop 0 the event goes on, 1 stops it after the current object, 2 stops it at
    // once.
    auto add = [&](const std::shared_ptr<DisplayObject>& obj, const std::string& tag, int stop) {
        obj->addEventListener("bang", [&log, tag, stop, obj = obj.get()](Event* e) {
            log.push_back(tag + "@" + e->currentTargetAs<DisplayObject>()->name() + "<" +
                          e->targetAs<DisplayObject>()->name() + ">");
            if (stop == 1) e->stopPropagation();
            if (stop == 2) e->stopImmediatePropagation();
        });
    };
    add(leaf, "L1", 0);
    add(mid, "M1", 0);
    add(mid, "M2", 0);
    add(top, "T1", 0);
    // The target stays leaf on the way up while the current target changes from leaf to mid to
    // top.
    leaf->dispatchEventWith("bang", true);
    EXPECT_EQ(log, (Log{"L1@leaf<leaf>", "M1@mid<leaf>", "M2@mid<leaf>", "T1@top<leaf>"}));

    // stopPropagation in mid's first listener: mid's others still run, top's do not.
    mid->removeEventListeners("bang");
    // Both of mid's listeners are added again so that the stopping one comes first. Listeners run
    // in the order they were added, so a stop in the last one could not tell the two kinds of stop
    // apart.
    add(mid, "M1", 1);
    add(mid, "M2", 0);
    log.clear();
    leaf->dispatchEventWith("bang", true);
    EXPECT_EQ(log, (Log{"L1@leaf<leaf>", "M1@mid<leaf>", "M2@mid<leaf>"}));

    // stopImmediatePropagation: mid's later listeners do not run either.
    mid->removeEventListeners("bang");
    add(mid, "M1", 2);
    add(mid, "M2", 0);
    log.clear();
    leaf->dispatchEventWith("bang", true);
    EXPECT_EQ(log, (Log{"L1@leaf<leaf>", "M1@mid<leaf>"}));

    // Not bubbling: only the target.
    log.clear();
    leaf->dispatchEventWith("bang", false);
    EXPECT_EQ(log, (Log{"L1@leaf<leaf>"}));
}

TEST(Container, BubbleChainIsCollectedFirstAndHeldAlive) {
    auto top = std::make_shared<Sprite>();
    auto mid = top->addChild(std::make_shared<Sprite>());
    std::weak_ptr<DisplayObject> weakLeaf = mid->addChild(std::make_shared<Box>(1, 1));
    std::weak_ptr<DisplayObject> weakMid = mid;
    int topCalls = 0, midCalls = 0;
    top->addEventListener("bang", [&](Event*) { ++topCalls; });
    mid->addEventListener("bang", [&](Event*) { ++midCalls; });
    // The leaf's listener removes its own branch from the tree: no one else holds it.
    weakLeaf.lock()->addEventListener("bang", [&](Event*) { top->removeChild(weakMid.lock().get()); });
    // From here the tree is the sole owner of mid and, through it, of leaf.
    mid.reset();
    // The temporary from lock() keeps leaf alive during the call. Nothing outside holds mid once
    // the listener has removed it, so its listener can still run only because the dispatch holds
    // the chain.
    weakLeaf.lock()->dispatchEventWith("bang", true);
    EXPECT_EQ(midCalls, 1); // the former ancestors still get it
    EXPECT_EQ(topCalls, 1);
    EXPECT_TRUE(weakMid.expired()); // and the memory went once the dispatch was over
    EXPECT_TRUE(weakLeaf.expired());
}

TEST(Container, DisposeIsIdempotentDetachesAndIsSafeInOwnCallback) {
    auto stage = std::make_shared<Stage>(800, 512);
    auto parent = stage->addChild(std::make_shared<Sprite>());
    std::weak_ptr<DisplayObject> weakChild;
    int removedSeen = 0;
    parent->addEventListener(Event::REMOVED, [&](Event*) { ++removedSeen; });
    {
        // This local pointer ends with the block and leaves parent as the sole owner, so the
        // expired check below proves that dispose took the child out of its parent.
        auto child = parent->addChild(std::make_shared<Sprite>());
        child->addChild(std::make_shared<Box>(1, 1));
        weakChild = child;
        // The child disposes itself from its own listener; the dispatch holds it meanwhile.
        child->addEventListener("poke", [raw = child.get()](Event*) {
            // A raw pointer is captured because a shared one would keep the child alive through
            // its own listener.
            raw->dispose();
            raw->dispose(); // idempotent
        });
    }
    weakChild.lock()->dispatchEventWith("poke");
    EXPECT_TRUE(weakChild.expired());
    EXPECT_EQ(parent->numChildren(), 0);
    // The child's "removed" event bubbles to parent once. A second dispose that sent it again
    // would give 2.
    EXPECT_EQ(removedSeen, 1);

    // Disposing a container disposes its subtree and lets it go.
    auto inner = parent->addChild(std::make_shared<Sprite>());
    std::weak_ptr<DisplayObject> weakBox = inner->addChild(std::make_shared<Box>(1, 1));
    parent->dispose();
    // The local pointer keeps inner alive so its state can still be read. The box had no owner but
    // inner, so it is freed when inner lets its children go.
    EXPECT_TRUE(inner->isDisposed());
    EXPECT_EQ(inner->numChildren(), 0);
    EXPECT_TRUE(weakBox.expired());
    EXPECT_EQ(stage->numChildren(), 0);

    // removeFromParent on parentless objects.
    auto lone = std::make_shared<Box>(1, 1);
    // Without a parent there is nothing to detach, but the dispose flag still takes effect in the
    // second call.
    lone->removeFromParent();
    EXPECT_FALSE(lone->isDisposed());
    lone->removeFromParent(true);
    EXPECT_TRUE(lone->isDisposed());
}

TEST(Container, DisposeInsideRemovedFromStageDoesNotRepeatEvents) {
    auto stage = std::make_shared<Stage>(800, 512);
    auto parent = stage->addChild(std::make_shared<Sprite>());
    auto child = parent->addChild(std::make_shared<Box>(1, 1));
    int removed = 0;
    parent->addEventListener(Event::REMOVED, [&](Event*) { ++removed; });
    // Dispose detaches the child as well, so this starts a second removal while removeChild is
    // still busy with the first.
    child->addEventListener(Event::REMOVED_FROM_STAGE, [raw = child.get()](Event*) { raw->dispose(); });
    parent->removeChild(child);
    // "removed" has already gone out before "removedFromStage", so a nested removal that repeated
    // it would make this 2.
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(parent->numChildren(), 0);
    EXPECT_TRUE(child->isDisposed());
}

TEST(Container, NestedBroadcastsServeTheirOwnListeners) {
    auto root = std::make_shared<Sprite>();
    auto a = root->addChild(std::make_shared<Box>(1, 1));
    auto b = root->addChild(std::make_shared<Box>(1, 1));
    Log log;
    a->addEventListener("outer", [&](Event*) {
        log.push_back("a-outer");
        // The inner broadcast runs to its end in the middle of the outer one. If the two shared
        // one list of receivers, b would lose its "outer" call.
        root->broadcastEventWith("inner");
    });
    b->addEventListener("outer", [&](Event*) { log.push_back("b-outer"); });
    b->addEventListener("inner", [&](Event*) { log.push_back("b-inner"); });
    root->addEventListener("inner", [&](Event*) { log.push_back("root-inner"); });
    root->broadcastEventWith("outer");
    // Receivers are served parent first, so root comes before b. The whole inner broadcast sits
    // between a's and b's turn in the outer one.
    EXPECT_EQ(log, (Log{"a-outer", "root-inner", "b-inner", "b-outer"}));
    // The second argument makes the event bubble. A broadcast already goes down the whole subtree,
    // and bubbling on top of it is refused.
    Event bubbling("x", true);
    EXPECT_EQ(errorOf([&] { root->broadcastEvent(&bubbling); }), "Broadcast of bubbling events is prohibited");
}

TEST(Container, RenderPushesMatrixBlendModeAndAlpha) {
    std::vector<Box::Draw> draws;
    auto root = std::make_shared<Sprite>();
    root->setAlpha(0.5);
    auto group = root->addChild(std::make_shared<Sprite>());
    group->setBlendMode("add");
    group->setPosition(10, 20);
    group->setAlpha(0.5);
    auto a = group->addChild(std::make_shared<Box>(1, 1, &draws));
    a->setName("a");
    a->setX(5);
    auto b = group->addChild(std::make_shared<Box>(1, 1, &draws));
    b->setName("b");
    b->setBlendMode("multiply");
    // This box and the next two are skipped for different reasons: not visible, zero alpha and
    // zero scale. That leaves two recorded draws out of five boxes.
    auto hidden = group->addChild(std::make_shared<Box>(1, 1, &draws));
    hidden->setVisible(false);
    auto transparent = group->addChild(std::make_shared<Box>(1, 1, &draws));
    transparent->setAlpha(0);
    auto flat = group->addChild(std::make_shared<Box>(1, 1, &draws));
    flat->setScaleY(0);

    RenderSupport support;
    support.nextFrame();
    support.pushMatrix();
    // render() does not apply the object's own matrix; the caller pushes and transforms first, as
    // a container does for its children.
    support.transformMatrix(*root);
    root->render(support, 1.0);
    support.popMatrix();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].name, "a");
    // Alpha multiplies down the tree: 1.0 passed in, 0.5 from root, 0.5 from group and 1 from the
    // box give 0.25.
    EXPECT_DOUBLE_EQ(draws[0].alpha, 0.25);
    // The box sets no blend mode and takes over the group's, while b overrides it with its own.
    EXPECT_EQ(draws[0].blendMode, "add");
    // The offsets add up: x is 10 from the group plus 5 from the box, y is the group's 20.
    EXPECT_EQ(draws[0].modelView, Matrix(1, 0, 0, 1, 15, 20));
    EXPECT_EQ(draws[1].blendMode, "multiply");
    // Pushes and pops must balance, so the support ends in the state it had before the render.
    EXPECT_EQ(support.blendMode(), "normal");
    EXPECT_EQ(support.matrixStackSize(), 0);
    EXPECT_EQ(support.modelViewMatrix(), Matrix());
}

TEST(Stage, RefusedSettersAndStageHitTestEdges) {
    auto stage = std::make_shared<Stage>(800, 512);
    // The setters refuse by kind and not by value: even x 0, scale 1 or a null filter throws.
    EXPECT_EQ(errorOf([&] { stage->setX(0); }), "Cannot set x-coordinate of stage");
    EXPECT_EQ(errorOf([&] { stage->setY(1); }), "Cannot set y-coordinate of stage");
    EXPECT_EQ(errorOf([&] { stage->setWidth(1); }), "Cannot set width of stage");
    EXPECT_EQ(errorOf([&] { stage->setHeight(1); }), "Cannot set height of stage");
    EXPECT_EQ(errorOf([&] { stage->setScaleX(1); }), "Cannot scale stage");
    EXPECT_EQ(errorOf([&] { stage->setScaleY(1); }), "Cannot scale stage");
    EXPECT_EQ(errorOf([&] { stage->setRotation(1); }), "Cannot rotate stage");
    EXPECT_EQ(errorOf([&] { stage->setSkewX(1); }), "Cannot skew stage");
    EXPECT_EQ(errorOf([&] { stage->setSkewY(1); }), "Cannot skew stage");
    EXPECT_EQ(errorOf([&] { stage->setFilter(nullptr); }), "Cannot add filter to stage. Add it to 'root' instead!");
    EXPECT_THROW(stage->setX(0), IllegalOperationError);
    EXPECT_THROW(stage->setNumericProperty("x", 0), IllegalOperationError); // by name too
    stage->setAlpha(0.5);
    EXPECT_EQ(stage->alpha(), 0.5);
    EXPECT_EQ(stage->width(), 0); // the content's extent
    // The size of the stage area is kept apart from width(), which is 0 as long as there are no
    // children.
    EXPECT_EQ(stage->stageWidth(), 800);
    stage->setStageWidth(1024);
    EXPECT_EQ(stage->stageWidth(), 1024);
    stage->setStageWidth(800);

    // The stage's far edges count as inside, and a point that meets no child gives the stage
    // itself.
    EXPECT_EQ(stage->hitTest(Point(800, 512)), stage);
    EXPECT_EQ(stage->hitTest(Point(800.5, 10)), nullptr);
    EXPECT_EQ(stage->hitTest(Point(-1, 10)), nullptr);
    auto box = stage->addChild(std::make_shared<Box>(10, 10));
    EXPECT_EQ(stage->hitTest(Point(5, 5), true), box);
    // With true as the second argument an untouchable stage hides its children too and is not
    // returned itself. With false the touchable flag is ignored.
    stage->setTouchable(false);
    EXPECT_EQ(stage->hitTest(Point(5, 5), true), nullptr);
    EXPECT_EQ(stage->hitTest(Point(400, 5), true), nullptr);
    EXPECT_EQ(stage->hitTest(Point(5, 5), false), box);

    // Navigation.
    auto rootObj = stage->addChild(std::make_shared<Sprite>());
    auto deep = rootObj->addChild(std::make_shared<Box>(1, 1));
    EXPECT_EQ(stage->stage(), stage.get());
    EXPECT_EQ(stage->base(), stage.get());
    // root() is the ancestor directly below the stage, so the stage has none and a direct child of
    // it is its own root.
    EXPECT_EQ(stage->root(), nullptr);
    EXPECT_EQ(rootObj->root(), rootObj.get());
    EXPECT_EQ(deep->root(), rootObj.get());
    EXPECT_EQ(deep->stage(), stage.get());
}

TEST(Stage, EnterFrameRegistration) {
    auto stage = std::make_shared<Stage>(800, 512);
    auto holder = stage->addChild(std::make_shared<Sprite>());
    auto a = std::make_shared<Box>(1, 1);
    auto b = std::make_shared<Box>(1, 1);
    Log log;
    std::vector<double> times;
    // Kept in a variable because removeEventListener further down must be given the same listener
    // that was added.
    EventListener onA([&](Event* e) {
        log.push_back("A");
        times.push_back(static_cast<EnterFrameEvent*>(e)->passedTime());
    });
    b->addEventListener(Event::ENTER_FRAME, [&](Event*) { log.push_back("B"); });
    a->addEventListener(Event::ENTER_FRAME, onA);
    a->addEventListener(Event::ENTER_FRAME, [&](Event*) {}); // a second listener does not register twice
    // The count is of objects on the stage, not of listeners: three have been added by now, but
    // neither box is on the stage.
    EXPECT_EQ(stage->numEnterFrameListeners(), 0);
    stage->advanceTime(0.1); // off the stage: nothing
    EXPECT_TRUE(log.empty());

    holder->addChild(b); // B registers first, then A: the frame order follows registration, not the tree
    // Index 0 puts A before B's holder in the tree, so tree order would give A, B and the expected
    // B, A can only come from registration.
    stage->addChildAt(a, 0);
    EXPECT_EQ(stage->numEnterFrameListeners(), 2);
    stage->advanceTime(0.016);
    EXPECT_EQ(log, (Log{"B", "A"}));
    EXPECT_EQ(times, std::vector<double>{0.016});

    stage->removeChild(a);
    log.clear();
    stage->advanceTime(0.016);
    EXPECT_EQ(log, (Log{"B"}));
    // Coming back to the stage registers A anew at the end of the order, behind B.
    stage->addChild(a);
    log.clear();
    stage->advanceTime(0.016);
    EXPECT_EQ(log, (Log{"B", "A"}));

    // Removing the last "enterFrame" listener unregisters; removeEventListeners() does too.
    b->removeEventListeners(Event::ENTER_FRAME);
    EXPECT_EQ(stage->numEnterFrameListeners(), 1);
    a->removeEventListeners();
    EXPECT_EQ(stage->numEnterFrameListeners(), 0);
    // The first listener added while on the stage registers at once.
    a->addEventListener(Event::ENTER_FRAME, onA);
    EXPECT_EQ(stage->numEnterFrameListeners(), 1);
    a->removeEventListener(Event::ENTER_FRAME, onA);
    EXPECT_EQ(stage->numEnterFrameListeners(), 0);

    // A listener that removes another object from the stage during the frame: the other, collected
    // before, still gets this frame's event; an object that lost its listener gets nothing.
    log.clear();
    // A registers before B here, so in the frame its listener runs first and takes B off the stage
    // before B's turn.
    a->addEventListener(Event::ENTER_FRAME, [&](Event*) {
        log.push_back("A2");
        holder->removeChild(b);
    });
    b->addEventListener(Event::ENTER_FRAME, [&](Event*) { log.push_back("B2"); });
    stage->advanceTime(0.016);
    EXPECT_EQ(log, (Log{"A2", "B2"}));
    log.clear();
    stage->advanceTime(0.016);
    // In this second frame B is no longer a child of holder, and removing it again does nothing.
    EXPECT_EQ(log, (Log{"A2"}));

    // A disposed object is unregistered.
    a->dispose();
    EXPECT_EQ(stage->numEnterFrameListeners(), 0);
}

TEST(Sprite, ClipRectBoundsHitTestAndRender) {
    std::vector<Box::Draw> draws;
    auto sprite = std::make_shared<Sprite>();
    // This box covers x 120 to 420, entirely outside the clip. The next one covers 0 to 300 and,
    // being added later, lies on top of it.
    auto child = sprite->addChild(std::make_shared<Box>(300, 50, &draws));
    child->setX(120);
    auto under = sprite->addChild(std::make_shared<Box>(300, 50, &draws));
    Rectangle clip(0, 0, 100, 100);
    sprite->setClipRect(clip);
    clip.width = 5; // later changes to the argument do not count
    ASSERT_NE(sprite->clipRect(), nullptr);
    EXPECT_EQ(sprite->clipRect()->width, 100);

    // Both boxes cover this point, but it is outside the clip.
    EXPECT_EQ(sprite->hitTest(Point(150, 10)), nullptr);
    EXPECT_EQ(sprite->hitTest(Point(50, 10)), under);
    EXPECT_EQ(sprite->hitTest(Point(100, 10)), nullptr); // the right edge is outside
    Rectangle b = sprite->getBounds(sprite.get());
    // The children together span 420 by 50. Cut by the 100 by 100 clip, that leaves a width of 100
    // and a height of 50.
    EXPECT_EQ(b.right(), 100);
    EXPECT_EQ(b.bottom(), 50);

    auto stage = std::make_shared<Stage>(800, 512);
    stage->addChild(sprite);
    sprite->setPosition(10, 10);
    auto clipInStage = sprite->getClipRect(stage.get());
    ASSERT_TRUE(clipInStage);
    // The clip is given in the sprite's own coordinates, so in stage space it moves with the
    // sprite's position.
    EXPECT_EQ(*clipInStage, Rectangle(10, 10, 100, 100));

    RenderSupport support;
    support.transformMatrix(*sprite);
    sprite->render(support, 1.0);
    // Both boxes are drawn, even the one wholly outside the clip: the clip is set as render state
    // and children are not culled one by one.
    EXPECT_EQ(draws.size(), 2u);
    EXPECT_EQ(support.clipRectStackSize(), 0);

    // A clip of zero width draws nothing.
    draws.clear();
    sprite->clipRect()->width = 0; // the getter's rectangle is the sprite's own
    sprite->render(support, 1.0);
    EXPECT_TRUE(draws.empty());
    // Leaving early must not leave a rectangle on the stack, or later draws would be clipped too.
    EXPECT_EQ(support.clipRectStackSize(), 0);

    sprite->setClipRect(nullptr);
    EXPECT_EQ(sprite->clipRect(), nullptr);
    // Without the clip both boxes cover x 150 and the later child wins. At x 350 only the first
    // still reaches, as the other ends at 300.
    EXPECT_EQ(sprite->hitTest(Point(150, 10)), under);
    EXPECT_EQ(sprite->hitTest(Point(350, 10)), child);
}

TEST(Sprite, FlattenBookkeeping) {
    auto sprite = std::make_shared<Sprite>();
    auto child = sprite->addChild(std::make_shared<Box>(1, 1));
    int flattenSeen = 0;
    // The listener is on the child, so the count shows that flatten() tells the descendants too.
    child->addEventListener(Event::FLATTEN, [&](Event*) { ++flattenSeen; });
    EXPECT_FALSE(sprite->isFlattened());
    sprite->flatten();
    EXPECT_TRUE(sprite->isFlattened());
    EXPECT_EQ(flattenSeen, 1);
    sprite->unflatten();
    EXPECT_FALSE(sprite->isFlattened());
}

TEST(RenderSupport, ProjectionClipStackAndBlendMode) {
    RenderSupport support;
    // The top left corner goes to (-1, 1) and the bottom right to (1, -1): y points down on the
    // stage and up in clip space.
    support.setOrthographicProjection(0, 0, 800, 512);
    Point p = MatrixUtil::transformCoords(support.projectionMatrix(), 800, 512);
    EXPECT_NEAR(p.x, 1, 1e-12);
    EXPECT_NEAR(p.y, -1, 1e-12);
    Point q = MatrixUtil::transformCoords(support.projectionMatrix(), 0, 0);
    EXPECT_NEAR(q.x, -1, 1e-12);
    EXPECT_NEAR(q.y, 1, 1e-12);

    support.pushClipRect(Rectangle(0, 0, 100, 100));
    const Rectangle& top = support.pushClipRect(Rectangle(50, 50, 100, 100));
    // A pushed clip is cut by the one below it: 50 to 150 within 0 to 100 leaves 50 to 100 on both
    // axes.
    EXPECT_EQ(top, Rectangle(50, 50, 50, 50));
    support.popClipRect();
    support.popClipRect();
    support.popClipRect(); // empty: nothing
    EXPECT_EQ(support.clipRectStackSize(), 0);

    support.setBlendMode("add");
    // "auto" means keep the current mode, so "add" stays.
    support.setBlendMode("auto");
    EXPECT_EQ(support.blendMode(), "add");
    // Draw count, matrix, matrix stack and blend mode are all changed before nextFrame(), so that
    // each reset can be seen.
    support.raiseDrawCount(3);
    support.translateMatrix(5, 5);
    support.pushMatrix();
    support.nextFrame();
    EXPECT_EQ(support.blendMode(), "normal");
    EXPECT_EQ(support.drawCount(), 0);
    EXPECT_EQ(support.matrixStackSize(), 0);
    EXPECT_EQ(support.modelViewMatrix(), Matrix());

    // mvp = model-view, then projection.
    support.translateMatrix(400, 256);
    Point centre = MatrixUtil::transformCoords(support.mvpMatrix(), 0, 0);
    EXPECT_NEAR(centre.x, 0, 1e-12);
    EXPECT_NEAR(centre.y, 0, 1e-12);
    const Matrix3D& m3 = support.mvpMatrix3D();
    // The projection maps a width of 800 onto the range -1 to 1, hence a scale of 2 / 800.
    EXPECT_FLOAT_EQ(m3.rawData[0], 2.0f / 800);

    // The arguments are format, mipmaps, repeat and smoothing. Left out, repeat gives clamp and
    // smoothing gives linear. Plain "bgra" adds no format tag, while the compressed formats add
    // dxt1 or dxt5.
    EXPECT_EQ(RenderSupport::getTextureLookupFlags("bgra", false), "<2d,clamp,linear,mipnone>");
    EXPECT_EQ(RenderSupport::getTextureLookupFlags("compressedAlpha", true, true, "trilinear"),
              "<2d,repeat,dxt5,linear,miplinear>");
    // Smoothing "none" makes both the texel and the mipmap lookup nearest; without mipmaps the
    // last tag would be mipnone.
    EXPECT_EQ(RenderSupport::getTextureLookupFlags("compressed", true, false, "none"),
              "<2d,clamp,dxt1,nearest,mipnearest>");
}
