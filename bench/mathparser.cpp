// The expression parser on the longest texts it takes (256 characters), each shaped to make one part of
// the compile work hardest: long operator chains (every rewrite scans the growing left operand), deep
// parentheses (the parenthesis checks), nested calls and negations, right-grouping powers, and a text
// that fails only at the trial run. One iteration is what the fuse box does for a circuit: a fresh
// parser, a compile and an evaluation. The "median_us" counter is the median of the iterations'
// times (the machine is shared, so the median says more than the mean).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "mathparser/MathParser.h"

namespace {

using namespace vantrel;

constexpr std::size_t kLongest = MathParser::kMaxInputLength;

// head + body repeated + tail repeated as often, as long as the whole stays within the cap.
std::string nested(std::string_view head, std::string_view body, std::string_view tail) {
    std::size_t count = 0;
    while (head.size() + (count + 1) * (body.size() + tail.size()) <= kLongest) ++count;
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += body;
    text += head;
    for (std::size_t i = 0; i < count; ++i) text += tail;
    return text;
}

// first + step repeated while it fits.
std::string chain(std::string_view first, std::string_view step) {
    std::string text(first);
    while (text.size() + step.size() <= kLongest) text += step;
    return text;
}

struct Case {
    const char* name;
    std::string text;
    bool compiles;
};

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"circuit", "(30-10+5)*4", true},
        {"sum", chain("1", "+1"), true},
        {"mixed_operators", chain("1", "-2*3/4^5+6"), true},
        {"powers", chain("2", "^1"), true},
        {"negations", nested("1", "-(", ")"), true},
        {"parentheses", nested("1+1", "(", ")"), true},
        {"calls", nested("1", "sin(", ")"), true},
        {"max_chain", nested("1", "max(1,", ")"), true},
        {"negated_products", chain("1", "*-1"), true},
        {"negated_powers", chain("2", "^-1"), true},
        {"nested_sums", nested("1", "(", "+1)"), true},
        {"products_of_groups", chain("(1+2)", "*(1+2)"), true},
        {"fails_at_the_trial", chain("1", ",1"), false},
    };
    return all;
}

void BM_CompileAndEvaluate(benchmark::State& state) {
    const Case& c = cases()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(c.name) + " (" + std::to_string(c.text.size()) + " chars)");
    {
        MathParser parser;
        const CompiledObject compiled = parser.doCompile(c.text);
        const bool compiles = compiled.errorStatus == 0 && !std::isnan(parser.doEval(compiled.PolishArray));
        if (compiles != c.compiles) {
            state.SkipWithError(("unexpected result: " + compiled.errorMes).c_str());
            return;
        }
    }
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        MathParser parser;
        const CompiledObject compiled = parser.doCompile(c.text);
        benchmark::DoNotOptimize(parser.doEval(compiled.PolishArray));
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    if (micros.empty()) return;
    std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
}
BENCHMARK(BM_CompileAndEvaluate)->DenseRange(0, static_cast<int>(cases().size()) - 1)->Unit(benchmark::kMicrosecond);

} // namespace
