#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vantrel {

// One value of a local store: null, Boolean, int, Number (double), String, list or map.
//
// Lists and maps are shared, not copied: copying a SaveValue that holds one copies the handle, so a
// record read from a store IS the stored object. Changing it changes the store in memory, and the
// change reaches disk at the store's next flush. Booleans, numbers and strings are plain values.
//
// Reads never fail: asking a value of the wrong kind for a key or an element gives null, and the
// typed accessors give nothing, so a reader checks the kind (or uses a default) before using a
// stored value. Writes to the wrong kind are programming errors and throw std::logic_error.
class SaveValue {
public:
    enum class Kind { Null, Boolean, Int, Number, String, List, Map };
    using List = std::vector<SaveValue>;
    using Map = std::map<std::string, SaveValue>;

    SaveValue() = default;
    SaveValue(std::nullptr_t) {}
    SaveValue(bool value) : mValue(value) {}
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
                 !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>)
    SaveValue(T value) : mValue(static_cast<std::int64_t>(value)) {}
    template <std::floating_point T>
    SaveValue(T value) : mValue(static_cast<double>(value)) {}
    SaveValue(const char* value) : mValue(std::string(value)) {}
    SaveValue(std::string value) : mValue(std::move(value)) {}

    // A new empty list or map (or a list of the given elements).
    static SaveValue list(std::initializer_list<SaveValue> elements = {});
    static SaveValue map();

    Kind kind() const { return static_cast<Kind>(mValue.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBoolean() const { return kind() == Kind::Boolean; }
    bool isInt() const { return kind() == Kind::Int; }
    bool isNumber() const { return kind() == Kind::Number; }
    bool isString() const { return kind() == Kind::String; }
    bool isList() const { return kind() == Kind::List; }
    bool isMap() const { return kind() == Kind::Map; }
    // Exactly the Boolean true (not "true", not 1).
    bool isTrue() const { return isBoolean() && std::get<bool>(mValue); }

    // Typed reads; nothing when the value is of another kind.
    std::optional<bool> asBoolean() const;
    // An int, or a Number that is a whole number within the range of int.
    std::optional<std::int64_t> asInt() const;
    // An int or a finite Number.
    std::optional<double> asNumber() const;
    std::optional<std::string> asString() const;
    // The double of a Number as stored, NaN and infinities included; NaN for any other kind.
    double rawNumber() const;

    // Map access. get gives null for a missing key or when this is not a map.
    bool has(const std::string& key) const;
    SaveValue get(const std::string& key) const;
    SaveValue operator[](const std::string& key) const { return get(key); }
    void set(const std::string& key, SaveValue value);
    bool remove(const std::string& key);
    // The entries of a map (empty for any other kind).
    const Map& entries() const;

    // List access. at gives null past the end or when this is not a list; setAt past the end grows
    // the list with nulls.
    SaveValue at(std::size_t index) const;
    void setAt(std::size_t index, SaveValue value);
    void push(SaveValue value);
    // Cuts the element at index out of a list (nothing past the end); throws for other kinds.
    void removeAt(std::size_t index);
    // The elements of a list (empty for any other kind).
    const List& elements() const;

    // Elements of a list or entries of a map; 0 for other kinds.
    std::size_t size() const;
    // Empties a list or a map in place (every handle to it sees it empty); throws for other kinds.
    void clear();

    // Strict equality: same kind and value for Booleans and strings, numeric equality between ints
    // and Numbers, and identity for lists and maps (two handles to the same object).
    friend bool operator==(const SaveValue& a, const SaveValue& b);
    // Same shape and values all the way down, ints and Numbers kept apart.
    bool deepEquals(const SaveValue& other) const;
    // Loose comparison, for readers that need it: as strict equality, but a number also equals a
    // string holding its decimal form ("3" and 3, "0.5" and 0.5) and a Boolean equals 1 or 0 (and
    // "1" or "0"). It is never how stores keep or compare values.
    bool looseEquals(const SaveValue& other) const;
    // Two handles to the same list or map.
    bool sameObject(const SaveValue& other) const;

private:
    List* listOrThrow(const char* operation) const;
    Map* mapOrThrow(const char* operation) const;

    // In the order of Kind.
    std::variant<std::monostate, bool, std::int64_t, double, std::string, std::shared_ptr<List>, std::shared_ptr<Map>>
        mValue;
};

} // namespace vantrel
