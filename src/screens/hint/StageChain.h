#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vantrel {

class SaveValue;

// The hint and solution chains as data: an ordered table of stages over the saved room records, and
// one routine (`walk`) that answers with the text of the first stage not passed.
//
// A stage has an id (the name the game's designers gave it), a passing test on one or more flags of
// room records, and what it answers when not passed: a fixed text, or a tree of record tests and
// room lists that ends in texts. A text may name codes in braces, "{PassCode}", which the walk fills
// in from the puzzle answers (`HintCodes`), so no code is ever typed into a text.
//
// The tables are `constexpr` arrays that point at each other; a chapter's table is written bottom
// up, a stage's companions (the per-room alternatives) first, and checked once at compile time
// (`answersAlways`).
namespace hints {

// What a test asks of one flag of one room record in the game store. A test on a record that is not
// there fails (only `Missing` holds then).
enum class Check : std::uint8_t {
    Always,  // no test: the branch for everything else
    Is,      // the flag equals the text loosely, as the rooms compare (3 and "3" alike; "Open" is not "open")
    Strict,  // the flag holds exactly this text
    Has,     // the flag holds a value (neither absent nor null)
    Lacks,   // the record is there and the flag holds no value
    Missing, // the record is not there
};

struct Test {
    Check check = Check::Always;
    std::string_view record;
    std::string_view key;
    std::string_view value;
};

constexpr Test is(std::string_view record, std::string_view key, std::string_view value) {
    return {Check::Is, record, key, value};
}
constexpr Test strictly(std::string_view record, std::string_view key, std::string_view value) {
    return {Check::Strict, record, key, value};
}
constexpr Test has(std::string_view record, std::string_view key) { return {Check::Has, record, key, {}}; }
constexpr Test lacks(std::string_view record, std::string_view key) { return {Check::Lacks, record, key, {}}; }
constexpr Test missing(std::string_view record) { return {Check::Missing, record, {}, {}}; }
inline constexpr Test otherwise{};

// A view of a constant table (a stage's branches, a room list).
template <class T>
class Table {
public:
    constexpr Table() = default;
    template <std::size_t N>
    constexpr Table(const T (&items)[N]) : mItems(items), mSize(N) {}
    constexpr const T* begin() const { return mItems; }
    constexpr const T* end() const { return mItems + mSize; }
    constexpr std::size_t size() const { return mSize; }
    constexpr bool empty() const { return mSize == 0; }

private:
    const T* mItems = nullptr;
    std::size_t mSize = 0;
};

struct Line;
struct Branch;

// What a stage (or a branch, or a room) answers: exactly one of a text, a room list or a list of
// branches.
struct Answer {
    constexpr Answer(const char* fixed) : text(fixed) {}
    constexpr Answer(std::string_view fixed) : text(fixed) {}
    template <std::size_t N>
    constexpr Answer(const Line (&lines)[N]) : rooms(lines) {}
    template <std::size_t N>
    constexpr Answer(const Branch (&list)[N]) : branches(list) {}

    std::string_view text;
    Table<Line> rooms;
    Table<Branch> branches;
};

// The room names a line is for, separated by spaces; `anyOtherRoom` for every room (the last line of
// a list). A line whose answer is a room list that names none of the current room is passed over, so
// a list of texts that several stages share can stand in the middle of a stage's own list.
inline constexpr std::string_view anyOtherRoom{};

// A line of a room list: the first line naming the current room answers.
struct Line {
    std::string_view rooms;
    Answer answer;
};

// A branch of a list: the first branch whose test holds answers.
struct Branch {
    Test test;
    Answer answer;
};

// How a stage's tests pass it.
enum class Passes : std::uint8_t {
    Never,      // the end of the chain
    AllOf,      // every test holds (one test is the common case)
    AnyOf,      // one of the tests holds, tried in order
    FirstThenSearch, // the first test holds, and then one of the others, tried in order; a missing
                     // record among those ends the search, not passed
};

struct Pass {
    static constexpr std::size_t MAX_TESTS = 6;

    constexpr Pass() = default;
    constexpr Pass(Test test) : how(Passes::AllOf), tests{test}, count(1) {}

    Passes how = Passes::Never;
    std::array<Test, MAX_TESTS> tests{};
    std::size_t count = 0;

    constexpr std::span<const Test> list() const { return {tests.data(), count}; }
};

template <class... T>
constexpr Pass combine(Passes how, T... tests) {
    static_assert(sizeof...(T) <= Pass::MAX_TESTS);
    Pass pass;
    pass.how = how;
    pass.tests = {tests...};
    pass.count = sizeof...(T);
    return pass;
}
template <class... T>
constexpr Pass allOf(T... tests) {
    return combine(Passes::AllOf, tests...);
}
template <class... T>
constexpr Pass anyOf(T... tests) {
    return combine(Passes::AnyOf, tests...);
}
template <class... T>
constexpr Pass firstThenSearch(T... tests) {
    return combine(Passes::FirstThenSearch, tests...);
}
inline constexpr Pass never{};

struct Stage {
    std::string_view id;
    Pass pass;
    Answer answer;
};

// The no-hint answers, in the forms the stages give them.
inline constexpr std::string_view noHint = "No hint at this time.";
inline constexpr std::string_view noHintNoStop = "No hint at this time";
inline constexpr std::string_view noHintAvailable = "No hint available at this time.";

// Whether the answer gives a text for every store and room.
constexpr bool answersAlways(const Answer& answer);

constexpr bool linesAnswerAlways(const Table<Line>& lines) {
    for (const Line& line : lines)
        if (line.rooms.empty() && answersAlways(line.answer)) return true;
    return false;
}

constexpr bool branchesAnswerAlways(const Table<Branch>& branches) {
    for (const Branch& branch : branches)
        if (branch.test.check == Check::Always && answersAlways(branch.answer)) return true;
    return false;
}

constexpr bool answersAlways(const Answer& answer) {
    // Every answer that is a list must also be well formed below its catch-all.
    for (const Line& line : answer.rooms)
        if (line.answer.text.empty() && line.answer.rooms.empty() && line.answer.branches.empty()) return false;
    for (const Branch& branch : answer.branches)
        if (branch.answer.text.empty() && branch.answer.rooms.empty() && branch.answer.branches.empty()) return false;
    if (!answer.text.empty()) return answer.rooms.empty() && answer.branches.empty();
    if (!answer.rooms.empty()) return answer.branches.empty() && linesAnswerAlways(answer.rooms);
    return branchesAnswerAlways(answer.branches);
}

// Every stage answers every store it does not pass, and each can be passed (a chain's last stage,
// which is never passed, is checked with `lastNeverPasses`).
template <std::size_t N>
constexpr bool wellFormed(const Stage (&stages)[N], bool lastNeverPasses = false) {
    for (std::size_t i = 0; i < N; ++i) {
        const Stage& stage = stages[i];
        if (stage.id.empty() || !answersAlways(stage.answer)) return false;
        if ((stage.pass.how == Passes::Never) != (lastNeverPasses && i == N - 1)) return false;
        if (stage.pass.how != Passes::Never && stage.pass.count == 0) return false;
    }
    return true;
}

// The answer of a chain: the stage that gave it and its text, codes filled in.
struct ChainAnswer {
    std::string_view stage;
    std::string text;
};

// Walks the chain in order over the game store's map (records by room name, "CurrentRoomClass") and
// answers with the first stage not passed. Reads only.
ChainAnswer walk(std::span<const Stage> chain, const SaveValue& store);

// The text of `walk`, or `noRoom` while the store records no current room.
std::string answerText(std::span<const Stage> chain, const SaveValue& store, std::string_view noRoom);

// Whether the stage's tests pass on the store.
bool passes(const Pass& pass, const SaveValue& store);

} // namespace hints
} // namespace vantrel
