/*
 * Answers a hint request by checking a table of stages against the saved room records and
 * returning the text of the first stage whose tests fail. The passing rule of a stage combines
 * single record tests; once a stage is found open, its answer tree is searched depth first for a
 * text that fits the current room. The store is read through const references, and codes in the
 * text are filled in last.
 */
#include "screens/hint/StageChain.h"

#include <optional>

#include "screens/hint/HintCodes.h"
#include "services/RoomRecord.h"
#include "services/save/SaveValue.h"

namespace vantrel::hints {

namespace {

RoomRecord recordOf(const SaveValue& store, std::string_view name) { return RoomRecord(store.get(std::string(name))); }

bool holds(const Test& test, const SaveValue& store) {
    // Settled before the lookup, since a test of this kind carries no record name.
    if (test.check == Check::Always) return true;
    const RoomRecord record = recordOf(store, test.record);
    const std::string key(test.key);
    switch (test.check) {
    case Check::Always: return true;
    case Check::Is: return record.looseIs(key, SaveValue(std::string(test.value)));
    case Check::Strict: return record.is(key, test.value);
    case Check::Has: return record.exists() && !record.get(key).isNull();
    case Check::Lacks: return record.exists() && record.get(key).isNull();
    case Check::Missing: return !record.exists();
    }
    return false;
}

// Whether the space-separated names hold the room; no names stand for every room.
bool names(std::string_view rooms, std::string_view room) {
    if (rooms.empty()) return true;
    while (!rooms.empty()) {
        const std::size_t space = rooms.find(' ');
        if (rooms.substr(0, space) == room) return true;
        if (space == std::string_view::npos) break;
        rooms.remove_prefix(space + 1);
    }
    return false;
}

struct Walker {
    const SaveValue& store;
    // The current room's class name; empty when it is not recorded (no line names it then).
    std::string room;

    std::optional<std::string_view> answer(const Answer& answer) const {
        if (!answer.text.empty()) return answer.text;
        // An empty result from a nested list does not end the search: the next matching line is
        // tried, which lets a shared list stand mid-table.
        for (const Line& line : answer.rooms)
            if (names(line.rooms, room))
                if (auto text = this->answer(line.answer)) return text;
        for (const Branch& branch : answer.branches)
            if (holds(branch.test, store))
                if (auto text = this->answer(branch.answer)) return text;
        return std::nullopt;
    }
};

} // namespace

bool passes(const Pass& pass, const SaveValue& store) {
    const std::span<const Test> tests = pass.list();
    switch (pass.how) {
    case Passes::Never: return false;
    case Passes::AllOf:
        for (const Test& test : tests)
            if (!holds(test, store)) return false;
        return true;
    case Passes::AnyOf:
        for (const Test& test : tests)
            if (holds(test, store)) return true;
        return false;
    case Passes::FirstThenSearch:
        if (tests.empty() || !holds(tests.front(), store)) return false;
        // Order counts: if the first test holds, the second one's record is absent and the third
        // would hold, the stage is still not passed.
        for (const Test& test : tests.subspan(1)) {
            if (!recordOf(store, test.record).exists()) return false;
            if (holds(test, store)) return true;
        }
        return false;
    }
    return false;
}

ChainAnswer walk(std::span<const Stage> chain, const SaveValue& store) {
    // A store without a room class gives an empty name, so lines for any other room still answer.
    const Walker walker{store, store.get("CurrentRoomClass").asString().value_or("")};
    for (const Stage& stage : chain) {
        if (passes(stage.pass, store)) continue;
        return {stage.id, fillCodes(walker.answer(stage.answer).value_or(std::string_view()), store)};
    }
    // Reached when the chain is empty or each of its stages passes; a chain that ends in never
    // answers before this.
    return {};
}

std::string answerText(std::span<const Stage> chain, const SaveValue& store, std::string_view noRoom) {
    if (store.get("CurrentRoomClass").isNull()) return std::string(noRoom);
    return walk(chain, store).text;
}

} // namespace vantrel::hints
