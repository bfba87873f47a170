// A steady animation frame: 100 running tweens of display objects, held by a screen's animation
// group inside the default juggler, advanced by one 60 Hz frame. Once running, a frame allocates
// nothing; the "allocations" counter reports what one frame allocated on average.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/animation/AnimationGroup.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Quad.h"

namespace {

using namespace vantrel;

void BM_SteadyFrameOf100Tweens(benchmark::State& state) {
    Juggler defaultJuggler;
    auto screen = std::make_shared<Quad>(800, 512);
    auto group = AnimationGroup::create(screen, &defaultJuggler);
    const std::vector<std::string> transitions = {Transitions::LINEAR, Transitions::EASE_IN_OUT,
                                                  Transitions::EASE_OUT_BACK, Transitions::EASE_OUT_BOUNCE};
    std::vector<std::shared_ptr<Quad>> targets;
    for (int i = 0; i < 100; ++i) {
        auto target = std::make_shared<Quad>(10, 10);
        auto tween = std::make_shared<Tween>(target, 0.5 + i * 0.01, transitions[i % transitions.size()]);
        tween->moveTo(400 + i, 256 - i);
        tween->fadeTo(0.25);
        tween->setRoundToInt(i % 2 == 0);
        tween->setRepeatCount(0); // runs for ever: every frame is a steady one
        tween->setReverse(true);
        tween->setOnUpdate([] {});
        group->add(tween);
        targets.push_back(std::move(target));
    }
    // The first frame reads the start values; later ones only move.
    for (int i = 0; i < 10; ++i) defaultJuggler.advanceTime(1.0 / 60);

    {
        vantrel::bench::AllocationCounter probe;
        auto p = std::make_unique<double>(1.0);
        benchmark::DoNotOptimize(p.get());
        if (probe.count() != 1) state.SkipWithError("the allocation counter does not see operator new");
    }

    vantrel::bench::AllocationCounter allocations;
    for (auto _ : state) {
        defaultJuggler.advanceTime(1.0 / 60);
        benchmark::ClobberMemory();
    }
    state.counters["allocations"] =
        benchmark::Counter(double(allocations.count()), benchmark::Counter::kAvgIterations);
    state.counters["tweens"] = 100;
}
BENCHMARK(BM_SteadyFrameOf100Tweens);

} // namespace
