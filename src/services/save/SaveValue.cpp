/*
 * Implements a value that is null, a boolean, an int, a Number, a string, a list or a map. Lists
 * and maps are held through shared pointers, so several values can refer to one container and see
 * each other's changes. Reading a missing key, an index past the end or another kind gives a
 * neutral result, while changing a container through a value that has none throws
 * std::logic_error. deepEquals compares content and exact kind, == numeric value and container
 * identity, and looseEquals also counts booleans and decimal strings as numbers.
 */
#include "services/save/SaveValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>
#include <utility>

namespace vantrel {

namespace {

// What elements() and entries() refer to when the value is no list or map, so that callers can
// loop without checking the kind.
const SaveValue::List kNoElements;
const SaveValue::Map kNoEntries;

// 2^63: every whole double of smaller magnitude converts to an int64 exactly.
constexpr double kInt64Limit = 9223372036854775808.0;

// The range is tested before the cast, which is undefined outside it. 3.0 gives 3 and 2.5 nothing;
// -2^63 is itself an int64 and passes, 2^63 is one too many.
std::optional<std::int64_t> wholeNumber(double d) {
    if (!std::isfinite(d) || d != std::floor(d) || d >= kInt64Limit || d < -kInt64Limit) return std::nullopt;
    return static_cast<std::int64_t>(d);
}

// A string holding a number in decimal form: digits with an optional minus sign, point and exponent.
std::optional<double> decimalNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const char first = text[0] == '-' && text.size() > 1 ? text[1] : text[0];
    if (!(first >= '0' && first <= '9') && first != '.') return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The whole text must be used up: "1e3" gives 1000, "12 " and "0x10" stop early and are
    // refused, and "1e999" is out of range.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Numeric equality of an int or Number with another int or Number.
bool numbersEqual(const SaveValue& a, const SaveValue& b) {
    if (a.isInt() && b.isInt()) return *a.asInt() == *b.asInt();
    if (a.isInt() || b.isInt()) {
        const SaveValue& i = a.isInt() ? a : b;
        // The Number becomes an int, not the int a double, which would round above 2^53:
        // 9007199254740993 would turn into 9007199254740992.0 and seem equal to it. A fraction,
        // NaN or an infinity gives no int and so equals none.
        auto whole = wholeNumber((a.isInt() ? b : a).rawNumber());
        return whole && *whole == *i.asInt();
    }
    return a.rawNumber() == b.rawNumber();
}

bool isNumeric(const SaveValue& v) { return v.isInt() || v.isNumber(); }

using VisitedPairs = std::set<std::pair<const void*, const void*>>;

} // namespace

SaveValue SaveValue::list(std::initializer_list<SaveValue> elements) {
    SaveValue v;
    v.mValue = std::make_shared<List>(elements);
    return v;
}

SaveValue SaveValue::map() {
    SaveValue v;
    v.mValue = std::make_shared<Map>();
    return v;
}

std::optional<bool> SaveValue::asBoolean() const {
    if (auto* b = std::get_if<bool>(&mValue)) return *b;
    return std::nullopt;
}

std::optional<std::int64_t> SaveValue::asInt() const {
    if (auto* i = std::get_if<std::int64_t>(&mValue)) return *i;
    if (auto* d = std::get_if<double>(&mValue)) return wholeNumber(*d);
    return std::nullopt;
}

// An int beyond 2^53 may come back rounded. NaN and the infinities are held back here; rawNumber
// gives them.
std::optional<double> SaveValue::asNumber() const {
    if (auto* i = std::get_if<std::int64_t>(&mValue)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&mValue); d && std::isfinite(*d)) return *d;
    return std::nullopt;
}

std::optional<std::string> SaveValue::asString() const {
    if (auto* s = std::get_if<std::string>(&mValue)) return *s;
    return std::nullopt;
}

// An int gives NaN here, not its value, so the kind has to be checked first.
double SaveValue::rawNumber() const {
    if (auto* d = std::get_if<double>(&mValue)) return *d;
    return std::numeric_limits<double>::quiet_NaN();
}

// Const covers only the value's pointer, not the container behind it, which the caller may change
// through the result.
SaveValue::List* SaveValue::listOrThrow(const char* operation) const {
    if (auto* l = std::get_if<std::shared_ptr<List>>(&mValue)) return l->get();
    throw std::logic_error(std::string("SaveValue::") + operation + " needs a list");
}

SaveValue::Map* SaveValue::mapOrThrow(const char* operation) const {
    if (auto* m = std::get_if<std::shared_ptr<Map>>(&mValue)) return m->get();
    throw std::logic_error(std::string("SaveValue::") + operation + " needs a map");
}

bool SaveValue::has(const std::string& key) const {
    const Map& m = entries();
    return m.find(key) != m.end();
}

// Null stands both for a missing key and for a key that holds Null; `has` tells them apart.
SaveValue SaveValue::get(const std::string& key) const {
    const Map& m = entries();
    auto it = m.find(key);
    return it == m.end() ? SaveValue() : it->second;
}

void SaveValue::set(const std::string& key, SaveValue value) { (*mapOrThrow("set"))[key] = std::move(value); }

bool SaveValue::remove(const std::string& key) { return mapOrThrow("remove")->erase(key) > 0; }

const SaveValue::Map& SaveValue::entries() const {
    if (auto* m = std::get_if<std::shared_ptr<Map>>(&mValue)) return **m;
    return kNoEntries;
}

SaveValue SaveValue::at(std::size_t index) const {
    const List& l = elements();
    return index < l.size() ? l[index] : SaveValue();
}

void SaveValue::setAt(std::size_t index, SaveValue value) {
    List* l = listOrThrow("setAt");
    // Writing past the end fills the gap with Nulls: index 5 in a list of 2 makes it 6 long, with
    // 2 to 4 Null.
    if (index >= l->size()) l->resize(index + 1);
    (*l)[index] = std::move(value);
}

void SaveValue::push(SaveValue value) { listOrThrow("push")->push_back(std::move(value)); }

void SaveValue::removeAt(std::size_t index) {
    List* list = listOrThrow("removeAt");
    if (index < list->size()) list->erase(list->begin() + std::ptrdiff_t(index));
}

const SaveValue::List& SaveValue::elements() const {
    if (auto* l = std::get_if<std::shared_ptr<List>>(&mValue)) return **l;
    return kNoElements;
}

// Anything but a list or a map has size 0, a string included.
std::size_t SaveValue::size() const { return isList() ? elements().size() : entries().size(); }

void SaveValue::clear() {
    if (isList()) {
        // Moved out first, so that releasing the elements (which may lead back here through a
        // cycle) never touches the container being emptied.
        List old = std::move(*listOrThrow("clear"));
        // A moved-from list is only promised to be valid, not empty, so it is cleared as well.
        // `old` releases the elements after that, at the end of the block.
        listOrThrow("clear")->clear();
    } else {
        Map old = std::move(*mapOrThrow("clear"));
        mapOrThrow("clear")->clear();
    }
}

bool operator==(const SaveValue& a, const SaveValue& b) {
    if (isNumeric(a) && isNumeric(b)) return numbersEqual(a, b);
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
    case SaveValue::Kind::Null: return true;
    case SaveValue::Kind::Boolean: return *a.asBoolean() == *b.asBoolean();
    case SaveValue::Kind::String: return std::get<std::string>(a.mValue) == std::get<std::string>(b.mValue);
    case SaveValue::Kind::List:
    // By identity: two lists built separately are unequal even when both are empty.
    case SaveValue::Kind::Map: return a.sameObject(b);
    default: return false;
    }
}

bool SaveValue::sameObject(const SaveValue& other) const {
    if (kind() != other.kind()) return false;
    if (isList()) return std::get<std::shared_ptr<List>>(mValue) == std::get<std::shared_ptr<List>>(other.mValue);
    if (isMap()) return std::get<std::shared_ptr<Map>>(mValue) == std::get<std::shared_ptr<Map>>(other.mValue);
    return false;
}

bool SaveValue::deepEquals(const SaveValue& other) const {
    // A pair of containers already being compared counts as equal, so cycles end.
    VisitedPairs visited;
    auto equal = [&visited](auto& self, const SaveValue& a, const SaveValue& b) -> bool {
        if (a.kind() != b.kind()) return false;
        switch (a.kind()) {
        case Kind::Null: return true;
        case Kind::Boolean: return *a.asBoolean() == *b.asBoolean();
        case Kind::Int: return *a.asInt() == *b.asInt();
        case Kind::Number: {
            const double x = a.rawNumber(), y = b.rawNumber();
            // Stricter than == on zeros, as 0.0 and -0.0 differ, but NaN equals NaN, so a value
            // holding one can equal its copy.
            return (std::isnan(x) && std::isnan(y)) || (x == y && std::signbit(x) == std::signbit(y));
        }
        case Kind::String: return *a.asString() == *b.asString();
        case Kind::List: {
            const List& la = a.elements();
            const List& lb = b.elements();
            if (la.size() != lb.size()) return false;
            // True is right even for a pair already finished: had it differed, the comparison
            // would have ended with false there and then.
            if (!visited.insert({&la, &lb}).second) return true;
            for (std::size_t i = 0; i < la.size(); ++i)
                if (!self(self, la[i], lb[i])) return false;
            return true;
        }
        case Kind::Map: {
            const Map& ma = a.entries();
            const Map& mb = b.entries();
            if (ma.size() != mb.size()) return false;
            if (!visited.insert({&ma, &mb}).second) return true;
            // Walks both maps in step, relying on their giving equal keys in the same order. The
            // sizes are equal, so `ib` stays in range.
            for (auto ia = ma.begin(), ib = mb.begin(); ia != ma.end(); ++ia, ++ib)
                if (ia->first != ib->first || !self(self, ia->second, ib->second)) return false;
            return true;
        }
        }
        return false;
    };
    return equal(equal, *this, other);
}

bool SaveValue::looseEquals(const SaveValue& other) const {
    if (*this == other) return true;
    // Booleans and decimal strings take part as numbers; anything else only strictly.
    auto numeric = [](const SaveValue& v) -> std::optional<SaveValue> {
        if (isNumeric(v)) return v;
        if (auto b = v.asBoolean()) return SaveValue(*b ? 1 : 0);
        if (auto s = v.asString()) {
            if (auto d = decimalNumber(*s)) return SaveValue(*d);
        }
        return std::nullopt;
    };
    // For two values of one kind == has already decided, so the strings "1" and "1.0" stay
    // unequal, though each equals the int 1 and true.
    if (kind() == other.kind()) return false;
    auto a = numeric(*this);
    auto b = numeric(other);
    return a && b && numbersEqual(*a, *b);
}

} // namespace vantrel
