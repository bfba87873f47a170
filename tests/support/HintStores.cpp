/*
 * Builds game stores by reading a hint chain's own tests, and walks those tables for checks on
 * their contents. storeBefore finds a stage with indexOf, applies passStage to the stages ahead of
 * it and then failStage to the stage itself. TableVisitor goes through nested answers and hands
 * what it finds to its callbacks.
 */
#include "support/HintStores.h"

#include <string>

namespace vantrel::testing {

namespace {

// A missing record, or one that is not a map, is replaced by an empty map. The caller writes to
// the returned value and does not store it again, so it relies on that value sharing the store's
// map.
SaveValue recordIn(SaveValue& store, std::string_view name) {
    const std::string key(name);
    if (!store.get(key).isMap()) store.set(key, SaveValue::map());
    return store.get(key);
}

} // namespace

void passStage(SaveValue& store, const hints::Stage& stage) {
    SaveValue setHere = SaveValue::map();
    for (const hints::Test& test : stage.pass.list()) {
        const std::string flag = std::string(test.record) + "/" + std::string(test.key);
        // The first test on a flag wins: if one asks for "A" and a later one for "B", the store
        // keeps "A".
        if (setHere.has(flag)) continue;
        setHere.set(flag, true);
        SaveValue record = recordIn(store, test.record);
        record.set(std::string(test.key), test.check == hints::Check::Has ? std::string("Open") : std::string(test.value));
    }
}

void failStage(SaveValue& store, const hints::Stage& stage) {
    for (const hints::Test& test : stage.pass.list()) {
        SaveValue record = store.get(std::string(test.record));
        // A record that is missing is left missing, not created.
        if (record.isMap()) record.remove(std::string(test.key));
    }
}

SaveValue storeBefore(std::span<const hints::Stage> chain, std::string_view stage) {
    SaveValue store = SaveValue::map();
    // An unknown name gives the chain's size, so every stage is passed and none is failed below.
    const std::size_t at = indexOf(chain, stage);
    for (const hints::Stage& each : chain.first(at)) passStage(store, each);
    // A stage before it may pass on a flag of its own too (the console or the calibrator).
    if (at < chain.size()) failStage(store, chain[at]);
    return store;
}

std::size_t indexOf(std::span<const hints::Stage> chain, std::string_view stage) {
    for (std::size_t i = 0; i < chain.size(); ++i)
        if (chain[i].id == stage) return i;
    return chain.size();
}

void TableVisitor::visit(const hints::Answer& answer) const {
    if (!answer.text.empty()) text(answer.text);
    for (const hints::Line& line : answer.rooms) {
        room(line.rooms);
        visit(line.answer);
    }
    for (const hints::Branch& branch : answer.branches) {
        // An Always branch has no flag to report, but its answer is still visited.
        if (branch.test.check != hints::Check::Always) test(branch.test);
        visit(branch.answer);
    }
}

void TableVisitor::visit(std::span<const hints::Stage> chain) const {
    for (const hints::Stage& stage : chain) {
        for (const hints::Test& each : stage.pass.list()) test(each);
        visit(stage.answer);
    }
}

} // namespace vantrel::testing
