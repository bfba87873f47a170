/*
 * Pins down the rules of event dispatch: when two listeners count as the same, which listeners a
 * running dispatch calls, and what an event carries. Listeners are wrapped in EventListener, whose
 * equality decides both duplicate detection and removal. dispatchEventWith is given a type and
 * optional data and supplies the event itself, while dispatchEvent takes one owned by the caller.
 * Tests record calls in local vectors or counters, so order and number can be compared directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EnterFrameEvent.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyboardEvent.h"
#include "engine/events/ResizeEvent.h"
#include "platform/Log.h"

using namespace vantrel;

namespace {

// Provides member functions to register, one of them without an event parameter. Each appends a
// letter, so the vector shows which ran and in what order.
struct Recorder {
    std::vector<std::string> calls;
    void onA(Event*) { calls.push_back("A"); }
    void onB(Event*) { calls.push_back("B"); }
    void onNoArg() { calls.push_back("N"); }
};

} // namespace

TEST(Events, SameListenerAddedTwiceCountsOnce) {
    EventDispatcher d;
    int count = 0;
    // Kept in a variable because wrapping the same lambda again would give a different listener
    // and defeat the duplicate check.
    EventListener l([&](Event*) { ++count; });
    d.addEventListener("x", l);
    d.addEventListener("x", l);
    d.dispatchEventWith("x");
    EXPECT_EQ(count, 1);

    Recorder r;
    d.addEventListener("y", EventListener(&r, &Recorder::onA));
    d.addEventListener("y", EventListener(&r, &Recorder::onA)); // the same (object, member) pair
    d.addEventListener("y", EventListener(&r, &Recorder::onB));
    d.dispatchEventWith("y");
    EXPECT_EQ(r.calls, (std::vector<std::string>{"A", "B"}));
    // A newly built wrapper is enough for removal, since member listeners compare by object and
    // member function.
    d.removeEventListener("y", EventListener(&r, &Recorder::onA));
    r.calls.clear();
    d.dispatchEventWith("y");
    EXPECT_EQ(r.calls, (std::vector<std::string>{"B"}));
}

// Lambdas cannot be compared, so every wrapping gets an identity of its own and copying the
// wrapper is what preserves it. To remove a lambda listener later, keep the EventListener it was
// added with.
TEST(Events, FreshLambdasAreDistinctAndCopiesShareIdentity) {
    auto fn = [](Event*) {};
    EventListener a(fn), b(fn);
    EventListener c = a;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == c);
    Recorder r1, r2;
    EXPECT_TRUE(EventListener(&r1, &Recorder::onA) == EventListener(&r1, &Recorder::onA));
    EXPECT_FALSE(EventListener(&r1, &Recorder::onA) == EventListener(&r2, &Recorder::onA));
    EXPECT_FALSE(EventListener(&r1, &Recorder::onA) == EventListener(&r1, &Recorder::onB));
    auto shared = std::make_shared<Recorder>();
    // Shared and raw pointers to the same object compare equal, so a listener added through one
    // can be removed through the other.
    EXPECT_TRUE(EventListener(shared, &Recorder::onA) == EventListener(shared.get(), &Recorder::onA));
}

// The first dispatch works from the listeners present at its start, self and late, whatever self
// changes meanwhile. By the second, the list holds just added.
TEST(Events, AddedDuringDispatchNotCalledRemovedDuringDispatchStillCalled) {
    EventDispatcher d;
    std::vector<std::string> calls;
    EventListener late([&](Event*) { calls.push_back("late"); });
    EventListener added([&](Event*) { calls.push_back("added"); });
    // Declared empty first and assigned afterwards, so the lambda can capture the variable by
    // reference and find its own identity when it runs.
    EventListener self;
    self = EventListener([&](Event*) {
        calls.push_back("self");
        d.removeEventListener("x", self); // removes itself
        d.removeEventListener("x", late); // removes a later one: still called this time
        d.addEventListener("x", added);   // added: only from the next dispatch on
    });
    d.addEventListener("x", self);
    d.addEventListener("x", late);
    d.dispatchEventWith("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "late"}));
    calls.clear();
    d.dispatchEventWith("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST(Events, ListenerArgumentFormsAndData) {
    EventDispatcher d;
    std::vector<std::string> calls;
    d.addEventListener("x", [&] { calls.push_back("none"); });
    d.addEventListener("x", [&](Event* e) { calls.push_back("event:" + e->type()); });
    // The cast must name the exact stored type: the 7 passed below is stored as an int, and
    // any_cast throws on another type.
    d.addEventListener("x", [&](Event*, const std::any& data) { calls.push_back("data:" + std::to_string(std::any_cast<int>(data))); });
    Recorder r;
    d.addEventListener("x", EventListener(&r, &Recorder::onNoArg));
    d.dispatchEventWith("x", false, 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"none", "event:x", "data:7"}));
    EXPECT_EQ(r.calls, (std::vector<std::string>{"N"}));
}

TEST(Events, RemoveEventListenersAndHasEventListener) {
    EventDispatcher d;
    EventListener l([](Event*) {});
    d.addEventListener("a", l);
    d.addEventListener("b", l);
    EXPECT_TRUE(d.hasEventListener("a"));
    // With a type, only that type's listeners go, so "b" is untouched; without an argument, every
    // type is cleared.
    d.removeEventListeners("a");
    EXPECT_FALSE(d.hasEventListener("a"));
    EXPECT_TRUE(d.hasEventListener("b"));
    d.removeEventListeners();
    EXPECT_FALSE(d.hasEventListener("b"));

    // After the last listener of a type is removed, a non-bubbling dispatch still sets the target.
    d.addEventListener("c", l);
    d.removeEventListener("c", l);
    EXPECT_FALSE(d.hasEventListener("c"));
    Event e("c");
    d.dispatchEvent(&e);
    EXPECT_EQ(e.target(), &d);
    // No listener was ever added for this type, so dispatch returns before setting a target. "c"
    // above differs because it once had one.
    Event f("zzz");
    d.dispatchEvent(&f);
    EXPECT_EQ(f.target(), nullptr);
}

TEST(Events, DispatchEventWithCreatesNoEventWithoutListenersAndUsesPool) {
    EventDispatcher d;
    // The pool is shared by the whole process and may hold events from earlier tests, so it is
    // compared with its own earlier size and not with a fixed number.
    size_t before = Event::poolSize();
    d.dispatchEventWith("nobody");
    EXPECT_EQ(Event::poolSize(), before);
    // Used only to show that an event was made. It goes back to the pool after the dispatch, so
    // the pointer must not be followed later.
    Event* seen = nullptr;
    d.addEventListener("x", [&](Event* e) { seen = e; });
    d.dispatchEventWith("x");
    ASSERT_NE(seen, nullptr);
    EXPECT_GE(Event::poolSize(), 1u);
    // A bubbling event on a non-display dispatcher: only its own listeners.
    int count = 0;
    d.addEventListener("b", [&](Event*) { ++count; });
    d.dispatchEventWith("b", true);
    EXPECT_EQ(count, 1);
}

// One bad listener must not keep the others from running: the first throws, the second still
// counts, and the error becomes a single log line.
TEST(Events, ThrowingListenerIsLoggedAndDispatchGoesOn) {
    std::vector<std::string> lines;
    auto previous = platform::setLogSink([&](const std::string& line) { lines.push_back(line); });
    EventDispatcher d;
    int count = 0;
    d.addEventListener("x", [](Event*) { throw std::runtime_error("boom"); });
    d.addEventListener("x", [&](Event*) { ++count; });
    d.dispatchEventWith("x");
    // Restored before the checks, because the sink writes into a vector that lives on this test's
    // stack.
    platform::setLogSink(previous);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("boom"), std::string::npos);
    EXPECT_EQ(lines[0].rfind("[Engine]", 0), 0u);
}

// Stopping immediately also cuts off later listeners on the same dispatcher, so the 2 is not
// recorded.
TEST(Events, StopImmediatePropagationOnOneDispatcher) {
    EventDispatcher d;
    std::vector<int> calls;
    d.addEventListener("x", [&](Event* e) { calls.push_back(1); e->stopImmediatePropagation(); });
    d.addEventListener("x", [&](Event*) { calls.push_back(2); });
    d.dispatchEventWith("x");
    EXPECT_EQ(calls, std::vector<int>{1});
}

TEST(Events, SubclassesAndToString) {
    Event e("x", true);
    EXPECT_EQ(e.toString(), "[Event type=\"x\" bubbles=true]");
    KeyboardEvent k(KeyboardEvent::KEY_DOWN, 65, 66);
    EXPECT_EQ(k.toString(), "[KeyboardEvent type=\"keyDown\" bubbles=false]");
    // Each subclass also exposes its value through the generic data slot: here the second number,
    // 66, then the new size as a Point and the passed time as a double. dataAs returns a pointer,
    // and its type has to match what was stored.
    EXPECT_EQ(*k.dataAs<uint32_t>(), 66u);
    EXPECT_FALSE(k.isDefaultPrevented());
    k.preventDefault();
    EXPECT_TRUE(k.isDefaultPrevented());
    ResizeEvent r(Event::RESIZE, 1024, 768);
    EXPECT_EQ(r.width(), 1024);
    EXPECT_EQ(r.height(), 768);
    EXPECT_EQ(r.dataAs<Point>()->x, 1024);
    EnterFrameEvent f(Event::ENTER_FRAME, 0.016);
    EXPECT_DOUBLE_EQ(f.passedTime(), 0.016);
    EXPECT_DOUBLE_EQ(*f.dataAs<double>(), 0.016);
    e.stopPropagation();
    // reset has to clear the old state, or a reused event would start out already stopped.
    // Bubbling falls back to false too, although the event was created with true.
    e.reset("y");
    EXPECT_FALSE(e.stopsPropagation());
    EXPECT_FALSE(e.bubbles());
    EXPECT_EQ(e.type(), "y");
}

// A listener built from a shared_ptr does not keep the object alive, so owners need not unregister
// before letting go. The expired weak pointer at the end proves that the dispatcher held no owning
// reference.
TEST(Events, WeakMemberListenerDoesNothingOnceObjectIsGone) {
    EventDispatcher d;
    auto r = std::make_shared<Recorder>();
    d.addEventListener("x", EventListener(r, &Recorder::onA));
    d.dispatchEventWith("x");
    EXPECT_EQ(r->calls.size(), 1u);
    std::weak_ptr<Recorder> weak = r;
    r.reset();
    d.dispatchEventWith("x"); // no crash
    EXPECT_TRUE(weak.expired());
}
