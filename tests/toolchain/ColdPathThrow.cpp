// An exception thrown from the cold part of a function must reach its handler in the Release build.
//
// Optimising, GCC moves the rarely run code of a function (a throw, its message) into a separate
// ".cold" part in `.text.unlikely`, and it may leave an empty cold part of another function, with
// an unwind entry of length zero, at the same address. A linker that keeps that entry in the unwind
// index makes the unwinder find no frame description for the throwing code, and the program ends
// ("terminate called after throwing ...") although a handler is there. This happened to the save
// values' writes: a list's push whose cold part ends up empty, then a map's write that throws on a
// value of another kind. The program throws from both: from `SaveValue` itself and from a copy of
// its shape here, which keeps the layout that showed the fault when `SaveValue` changes.
//
// Built with the Release build's optimisation and linked as the game is (see tests/CMakeLists.txt);
// exits 0 when every exception is caught. cold_path_check.sh runs it only when the compiler splits
// these functions into cold parts with the Release flags alone, and skips the test when it does not.
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "services/save/SaveValue.h"

namespace coldpath {

// External linkage on purpose: with internal linkage the compiler lays the functions out otherwise.
struct Value {
    using List = std::vector<Value>;
    using Map = std::map<std::string, Value>;
    std::variant<std::monostate, bool, long, double, std::string, std::shared_ptr<List>, std::shared_ptr<Map>> held;

    List* listOrThrow(const char* operation) const;
    Map* mapOrThrow(const char* operation) const;
    void push(Value value);
    void set(const std::string& key, Value value);
};

// Out of line, so the compiler keeps each function (and its cold part) as the save values have them.
__attribute__((noinline)) Value::List* Value::listOrThrow(const char* operation) const {
    if (auto* list = std::get_if<std::shared_ptr<List>>(&held)) return list->get();
    throw std::logic_error(std::string("Value::") + operation + " needs a list");
}

__attribute__((noinline)) void Value::push(Value value) { listOrThrow("push")->push_back(std::move(value)); }

__attribute__((noinline)) Value::Map* Value::mapOrThrow(const char* operation) const {
    if (auto* map = std::get_if<std::shared_ptr<Map>>(&held)) return map->get();
    throw std::logic_error(std::string("Value::") + operation + " needs a map");
}

__attribute__((noinline)) void Value::set(const std::string& key, Value value) {
    (*mapOrThrow("set"))[key] = std::move(value);
}

} // namespace coldpath

int main() {
    using coldpath::Value;
    int caught = 0;
    Value text{std::string("Yes")};
    try {
        text.set("Door", Value{std::string("Open")});
    } catch (const std::logic_error&) {
        ++caught;
    }
    try {
        text.push(Value{1L});
    } catch (const std::logic_error&) {
        ++caught;
    }
    Value list{std::make_shared<Value::List>()};
    list.push(Value{2.5});

    vantrel::SaveValue stored = "Yes";
    try {
        stored.set("Door", "Open");
    } catch (const std::logic_error&) {
        ++caught;
    }
    try {
        stored.push(1);
    } catch (const std::logic_error&) {
        ++caught;
    }
    vantrel::SaveValue record = vantrel::SaveValue::map();
    record.set("Door", "Open");

    if (caught != 4 || std::get<std::shared_ptr<Value::List>>(list.held)->size() != 1 || record.get("Door") != "Open") {
        std::puts("an exception thrown in a cold path was not caught");
        return 1;
    }
    std::puts("every exception caught");
    return 0;
}
