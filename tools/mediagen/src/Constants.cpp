/*
 * Reads constants out of C++ header text and substitutes them into strings holding {references}.
 * The header is split into tokens, its statements are scanned for const declarations, and a small
 * recursive parser turns each initializer into a scalar or a nested list; what cannot be parsed is
 * stored with a reason. Expansion copies plain text and hands the inside of each brace pair to a
 * reader, which looks up a value, narrows it by indexes and then applies filters from left to
 * right. Parsers and readers move one shared cursor, so each step must leave it just behind what
 * it consumed.
 */
#include "Constants.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

#include "Morse.h"

namespace vantrel::mediagen {

namespace {

enum class Tok { Ident, Number, String, Char, Punct, End };

struct Token {
    Tok kind;
    std::string text; // identifier, number text, unescaped string/char content, or punctuation
};

char unescape(const std::string& s, size_t& i) {
    // s[i] is the character after the backslash; advances i past the escape.
    char c = s[i++];
    switch (c) {
    case 'n': return '\n';
    case 't': return '\t';
    case 'r': return '\r';
    case '0': return '\0';
    default: return c; // \\ \" \' and anything else stand for themselves
    }
}

// Comments, whitespace and preprocessor lines produce no tokens. The list ends with one End token,
// which the parsing code relies on to stop without checking sizes.
std::vector<Token> tokenize(const std::string& src) {
    std::vector<Token> toks;
    size_t i = 0, n = src.size();
    while (i < n) {
        char c = src[i];
        if (std::isspace(static_cast<unsigned char>(c))) { ++i; continue; }
        if (c == '/' && i + 1 < n && src[i + 1] == '/') {
            while (i < n && src[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && src[i + 1] == '*') {
            size_t end = src.find("*/", i + 2);
            // An unclosed comment swallows the rest of the text.
            i = end == std::string::npos ? n : end + 2;
            continue;
        }
        if (c == '#') { // preprocessor line
            while (i < n && src[i] != '\n') {
                // A backslash before the newline continues the directive, so both are stepped over
                // and the loop does not see that newline as the end.
                if (src[i] == '\\' && i + 1 < n && src[i + 1] == '\n') ++i;
                ++i;
            }
            continue;
        }
        if (c == '"' || c == '\'') {
            // Optional encoding prefix was read as an identifier before; drop it.
            if (!toks.empty() && toks.back().kind == Tok::Ident &&
                (toks.back().text == "u8" || toks.back().text == "L" || toks.back().text == "u" || toks.back().text == "U"))
                toks.pop_back();
            char q = c;
            ++i;
            std::string text;
            while (i < n && src[i] != q) {
                // Escapes are resolved here, so an escaped quote does not end the literal and
                // later code sees only the finished text.
                if (src[i] == '\\' && i + 1 < n) { ++i; text += unescape(src, i); }
                else text += src[i++];
            }
            ++i;
            // A user-defined suffix such as sv or s belongs to the literal.
            while (i < n && (std::isalnum(static_cast<unsigned char>(src[i])) || src[i] == '_')) ++i;
            toks.push_back({q == '"' ? Tok::String : Tok::Char, text});
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(src[i + 1])))) {
            size_t start = i;
            while (i < n && (std::isalnum(static_cast<unsigned char>(src[i])) || src[i] == '.' || src[i] == '\'')) ++i;
            std::string t = src.substr(start, i - start);
            std::string clean;
            // Digit separators go first: 1'000u becomes 1000u, and the suffix loop below then
            // leaves 1000. Hex numbers keep their letters because the F in 0x1F is a digit.
            for (char d : t) if (d != '\'') clean += d;
            // Drop integer and floating suffixes (u, l, f) unless it is a hex number.
            if (clean.rfind("0x", 0) != 0 && clean.rfind("0X", 0) != 0)
                while (!clean.empty() && std::isalpha(static_cast<unsigned char>(clean.back()))) clean.pop_back();
            toks.push_back({Tok::Number, clean});
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t start = i;
            while (i < n && (std::isalnum(static_cast<unsigned char>(src[i])) || src[i] == '_')) ++i;
            toks.push_back({Tok::Ident, src.substr(start, i - start)});
            continue;
        }
        // Kept as one token so that the value parser can follow qualified names such as
        // Color::Red.
        if (c == ':' && i + 1 < n && src[i + 1] == ':') { toks.push_back({Tok::Punct, "::"}); i += 2; continue; }
        // Kept whole because a single "=" is what marks an initializer in fromHeaderText; a
        // comparison must not look like one.
        if (c == '=' && i + 1 < n && src[i + 1] == '=') { toks.push_back({Tok::Punct, "=="}); i += 2; continue; }
        toks.push_back({Tok::Punct, std::string(1, c)});
        ++i;
    }
    toks.push_back({Tok::End, ""});
    return toks;
}

bool isPunct(const Token& t, const char* p) { return t.kind == Tok::Punct && t.text == p; }

// Recursive descent over the token list, which is held by reference and must outlive the parser.
// The cursor starts at the first token of a value; after a success it stands on the token
// following that value, which the caller checks to see whether the initializer really ended there.
class ValueParser {
public:
    ValueParser(const std::vector<Token>& toks, size_t pos) : t(toks), i(pos) {}

    std::optional<ConstValue> value() {
        const Token& k = t[i];
        // Parentheses count as list brackets too, so a constructor call like Point(1, 2) reads the
        // same as Point{1, 2}.
        if (isPunct(k, "{") || isPunct(k, "(")) return list(isPunct(k, "{") ? "}" : ")");
        if (k.kind == Tok::String) {
            ConstValue v;
            while (t[i].kind == Tok::String) v.scalar += t[i++].text;
            return v;
        }
        if (k.kind == Tok::Char || k.kind == Tok::Number) {
            ++i;
            return ConstValue{false, k.text, {}};
        }
        // The tokenizer never puts a sign into a number, so the minus is joined on here. A minus
        // before anything else, such as a name, makes the value unreadable.
        if (isPunct(k, "-") && t[i + 1].kind == Tok::Number) {
            i += 2;
            return ConstValue{false, "-" + t[i - 1].text, {}};
        }
        if (k.kind == Tok::Ident) {
            std::string last = t[i++].text;
            // Only the last part of a qualified name is kept: Color::Red is stored as Red.
            while (isPunct(t[i], "::") && t[i + 1].kind == Tok::Ident) { last = t[i + 1].text; i += 2; }
            if (isPunct(t[i], "<")) { // template arguments of a type such as std::array<int, 4>
                int depth = 0;
                do {
                    // ">" is always a single-character token, so the ">>" closing nested templates
                    // lowers the depth twice, as it should.
                    if (isPunct(t[i], "<")) ++depth;
                    else if (isPunct(t[i], ">")) --depth;
                    else if (t[i].kind == Tok::End) return std::nullopt;
                    ++i;
                } while (depth > 0);
            }
            if (isPunct(t[i], "{") || isPunct(t[i], "(")) {
                auto inner = list(isPunct(t[i], "{") ? "}" : ")");
                // A typed wrapper around one item is dropped: Angle{90} reads as 90 and
                // std::string_view("abc") as abc. With two or more items, or none, the list stays.
                if (inner && inner->items.size() == 1) return inner->items.front();
                return inner;
            }
            return ConstValue{false, last, {}};
        }
        return std::nullopt;
    }

    size_t pos() const { return i; }

private:
    // Calls value() for each item, which calls back here for nested lists. An empty list is
    // accepted, and so is a trailing comma, since the closing bracket is tested again after each
    // comma.
    std::optional<ConstValue> list(const char* close) {
        ++i; // opening brace
        ConstValue v;
        v.isList = true;
        while (!isPunct(t[i], close)) {
            auto item = value();
            if (!item) return std::nullopt;
            v.items.push_back(std::move(*item));
            if (isPunct(t[i], ",")) ++i;
            else if (!isPunct(t[i], close)) return std::nullopt;
        }
        ++i;
        return v;
    }

    const std::vector<Token>& t;
    size_t i;
};

} // namespace

// Nested lists flatten to one line: {{1, 2}, {3}} gives "1 2 3".
std::string ConstValue::text() const {
    if (!isList) return scalar;
    std::string out;
    for (const auto& item : items) {
        if (!out.empty()) out += ' ';
        out += item.text();
    }
    return out;
}

// Walks the tokens statement by statement, with stmtStart at the first token of the current one.
// Braces of namespaces, structs and enums just start a new statement, so constants inside them are
// found too, under their bare names without any scope.
Constants Constants::fromHeaderText(const std::string& text, const std::string& origin) {
    Constants c;
    c.mPresent = true;
    c.mOrigin = origin;
    std::vector<Token> toks = tokenize(text);
    size_t stmtStart = 0;
    for (size_t i = 0; i < toks.size() && toks[i].kind != Tok::End; ++i) {
        const Token& k = toks[i];
        bool isConst = false;
        // Looks only at tokens before the current one, so a const has to stand ahead of the "=" or
        // "{" to count.
        for (size_t j = stmtStart; j < i; ++j)
            isConst = isConst || (toks[j].kind == Tok::Ident && (toks[j].text == "const" || toks[j].text == "constexpr"));
        // `Name{...}` initialises like `Name = {...}` (but `f() const {` opens a function body).
        auto qualifier = [](const Token& t) {
            return t.text == "const" || t.text == "override" || t.text == "noexcept" || t.text == "final";
        };
        // The identifier must come directly before the brace; the qualifier test keeps the body of
        // a const member function from passing as an initializer.
        bool braceInit = isPunct(k, "{") && isConst && i > stmtStart && toks[i - 1].kind == Tok::Ident && !qualifier(toks[i - 1]);
        if (!braceInit && isPunct(k, "{")) {
            // A function body (a parameter list came before it) holds no constants of the header:
            // skip it whole, so that its local variables are not taken for any.
            bool body = false;
            for (size_t j = stmtStart; j < i; ++j) body = body || isPunct(toks[j], ")");
            if (body) {
                int depth = 0;
                // Counts from the opening brace itself, so depth returns to 0 exactly at its
                // partner. The outer loop then resumes behind the body.
                for (; toks[i].kind != Tok::End; ++i) {
                    if (isPunct(toks[i], "{")) ++depth;
                    else if (isPunct(toks[i], "}") && --depth == 0) break;
                }
                if (toks[i].kind == Tok::End) break;
                stmtStart = i + 1;
                continue;
            }
        }
        if (!braceInit && (isPunct(k, ";") || isPunct(k, "{") || isPunct(k, "}"))) { stmtStart = i + 1; continue; }
        if (!braceInit && !isPunct(k, "=")) continue;
        // The declared name: the last identifier before '=', skipping array bounds.
        size_t j = i;
        // For `Days[7] = ...` j starts at the "=", walks back until "[" lies just before it, then
        // steps over that bracket, which leaves Days as the token before j.
        if (j > stmtStart && isPunct(toks[j - 1], "]")) {
            while (j > stmtStart && !isPunct(toks[j - 1], "[")) --j;
            if (j > stmtStart) --j;
        }
        std::string name = (j > stmtStart && toks[j - 1].kind == Tok::Ident) ? toks[j - 1].text : "";
        // With brace initialization the "{" belongs to the value, so parsing starts on it;
        // otherwise it starts after the "=".
        ValueParser parser(toks, braceInit ? i : i + 1);
        auto value = parser.value();
        size_t end = parser.pos();
        // The value must reach the end of its declarator. In `2 * N` the parser stops happily
        // after the 2, and only this check shows that more follows.
        bool clean = value && (isPunct(toks[end], ";") || isPunct(toks[end], ","));
        // std::array's extra braces: {{1, 2}} holds the same as {1, 2}.
        while (clean && value->isList && value->items.size() == 1 && value->items.front().isList) {
            // Copied out first because the inner list lives inside value, which the assignment
            // overwrites.
            ConstValue inner = value->items.front();
            value = std::move(inner);
        }
        // Skip to the end of the statement, minding braces inside the initializer.
        int depth = 0;
        size_t s = braceInit ? i : i + 1;
        for (; toks[s].kind != Tok::End; ++s) {
            if (isPunct(toks[s], "{") || isPunct(toks[s], "(")) ++depth;
            else if (isPunct(toks[s], "}") || isPunct(toks[s], ")")) --depth;
            else if (isPunct(toks[s], ";") && depth <= 0) break;
        }
        if (isConst && !name.empty()) {
            // Scopes are not recorded, so the same name in two of them counts as a duplicate. The
            // first value is removed as well, since a reference could not tell which was meant;
            // checking both maps keeps a third declaration from bringing the name back.
            if (c.mValues.count(name) || c.mUnreadable.count(name)) {
                c.mValues.erase(name);
                c.mUnreadable[name] = "it is declared more than once";
            } else if (clean) {
                c.mValues[name] = std::move(*value);
            } else {
                c.mUnreadable[name] = "its initializer is not a literal, an enumerator or a braced list of them";
            }
        }
        // Resuming at the semicolon keeps an "=" or brace inside this initializer from being read
        // as a further declaration.
        i = s;
        stmtStart = s + 1;
    }
    return c;
}

Constants Constants::fromHeaderFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // mPresent stays false here, while an existing but empty file sets it to true. That difference
    // decides whether a reference reports a missing file or an undeclared name.
    if (!in) {
        Constants c;
        c.mOrigin = path.string();
        return c;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    return fromHeaderText(buf.str(), path.string());
}

// The pointer leads into mValues, so it must not be used after this object is gone.
const ConstValue* Constants::find(const std::string& name) const {
    auto it = mValues.find(name);
    return it == mValues.end() ? nullptr : &it->second;
}

namespace {

// Reads one reference (the text between the braces) into a value.
class ReferenceReader {
public:
    ReferenceReader(const Constants& constants, const std::string& ref) : c(constants), r(ref) {}

    // Nested references go through value() and not through this method, so the message gets its
    // "{...}" prefix once, showing the whole outer reference.
    bool read(ConstValue& out, std::string& error) {
        if (!value(out, error)) return fail(error);
        while (i < r.size() && r[i] == '|') {
            ++i;
            if (!filter(out, error)) return fail(error);
        }
        // Whatever the grammar did not consume is an error, so a typing slip after a valid name is
        // not silently dropped.
        if (i != r.size()) {
            error = "unexpected \"" + r.substr(i) + "\" (a reference is a constant's name or a 'quoted text', then [index], "
                    "[from:to] and |filters)";
            return fail(error);
        }
        return true;
    }

private:
    bool fail(std::string& error) const {
        error = "\"{" + r + "}\": " + error;
        return false;
    }

    std::string name() {
        size_t start = i;
        while (i < r.size() && (std::isalnum(static_cast<unsigned char>(r[i])) || r[i] == '_')) ++i;
        return r.substr(start, i - start);
    }

    // A constant's name or a quoted text, then any number of [index] and [from:to].
    bool value(ConstValue& out, std::string& error) {
        if (i < r.size() && r[i] == '\'') {
            size_t close = r.find('\'', i + 1);
            if (close == std::string::npos) { error = "a quoted text without its closing quote"; return false; }
            // A quoted text never consults the constants, so it works even when the header does
            // not exist.
            out = ConstValue{false, r.substr(i + 1, close - i - 1), {}};
            i = close + 1;
        } else {
            std::string n = name();
            if (n.empty()) { error = "expected a constant's name or a 'quoted text'"; return false; }
            // The order of these checks picks the most useful message: missing header, then
            // unreadable declaration, then unknown name.
            if (!c.present()) { error = "needs " + c.origin() + ", which does not exist yet"; return false; }
            if (const std::string* why = c.unreadable(n)) { error = n + " in " + c.origin() + " cannot be read: " + *why; return false; }
            const ConstValue* v = c.find(n);
            if (!v) { error = c.origin() + " declares no constant " + n; return false; }
            out = *v;
        }
        while (i < r.size() && r[i] == '[')
            if (!select(out, error)) return false;
        return true;
    }

    // A bound inside [...]: digits, or a reference whose value is a number. A reference whose value
    // is a text names an item instead (`key`), when `named` allows it.
    bool bound(long& out, bool& given, std::string& key, bool named, std::string& error) {
        // When no bound is written, `out` keeps the caller's default, which is how [:2] starts at
        // 0 and [1:] runs to the end.
        given = i < r.size() && r[i] != ':' && r[i] != ']';
        if (!given) return true;
        if (std::isdigit(static_cast<unsigned char>(r[i]))) {
            size_t start = i;
            while (i < r.size() && std::isdigit(static_cast<unsigned char>(r[i]))) ++i;
            out = std::stol(r.substr(start, i - start));
            return true;
        }
        size_t start = i;
        ConstValue v;
        // Recurses with the same cursor, so an inner reference takes its own brackets with it: in
        // Glyphs[Letters[0]] the first "]" closes the inner index and the second is left for
        // select().
        if (!value(v, error)) return false;
        // The limit of eight digits keeps stol within the range of long. Digits are tested before
        // names, so a text like '2' acts as an index even in a table with named rows.
        bool digits = !v.isList && !v.scalar.empty() && v.scalar.size() < 9 &&
                      std::all_of(v.scalar.begin(), v.scalar.end(), [](char d) { return std::isdigit(static_cast<unsigned char>(d)); });
        if (digits) {
            out = std::stol(v.scalar);
            return true;
        }
        if (named && !v.isList && !v.scalar.empty()) {
            key = v.scalar;
            return true;
        }
        error = r.substr(start, i - start) + " is \"" + v.text() + "\", not an index";
        return false;
    }

    // Whether every item of a list is a list that starts with a name: a table whose rows can be
    // picked by that name.
    static bool namedRows(const ConstValue& v) {
        // The check for an empty list is needed because all_of is true for one. Non-empty rows are
        // also what lets the key search in select() call front() on each.
        return v.isList && !v.items.empty() &&
               std::all_of(v.items.begin(), v.items.end(), [](const ConstValue& item) { return item.isList && !item.items.empty(); });
    }

    // Replaces the value by one item or by a part of it, with the upper bound exclusive: on the
    // text ABCDE, [1:3] gives BC and [2] gives C. A list range stays a list even when it holds a
    // single item, while a plain index gives the item itself.
    bool select(ConstValue& current, std::string& error) {
        size_t open = i++;
        long length = current.isList ? static_cast<long>(current.items.size()) : static_cast<long>(current.scalar.size());
        long from = 0, to = length;
        bool hasFrom = false, hasTo = false;
        std::string key, unusedKey;
        if (!bound(from, hasFrom, key, namedRows(current), error)) return false;
        bool range = i < r.size() && r[i] == ':';
        if (range) {
            ++i;
            if (!bound(to, hasTo, unusedKey, false, error)) return false;
            if (!hasTo) to = length;
        }
        if (i >= r.size() || r[i] != ']') { error = "expected ']' after \"" + r.substr(open, i - open) + "\""; return false; }
        ++i;
        std::string written = r.substr(open, i - open);
        if (!key.empty()) {
            if (range) { error = written + ": a range takes numbers, not the name \"" + key + "\""; return false; }
            auto row = std::find_if(current.items.begin(), current.items.end(),
                                    [&](const ConstValue& item) { return item.items.front().text() == key; });
            if (row == current.items.end()) { error = written + ": no item is named \"" + key + "\""; return false; }
            // The explicit copy matters: row points into current, and assigning from it directly
            // would read from a list that is being replaced.
            current = ConstValue(*row);
            return true;
        }
        if (!range) {
            if (!hasFrom) { error = "an empty index []"; return false; }
            // Only the upper end needs testing, because bound() accepts nothing but digits and so
            // never yields a negative index.
            if (from >= length) {
                error = "index " + std::to_string(from) + " " + written + " is past the end (length " + std::to_string(length) + ")";
                return false;
            }
            if (current.isList) current = ConstValue(current.items[static_cast<size_t>(from)]);
            else current = ConstValue{false, current.scalar.substr(static_cast<size_t>(from), 1), {}};
            return true;
        }
        // Equal bounds are allowed and give an empty text or list, even at the very end.
        if (from > to || to > length) {
            error = "bad range " + written + " (length " + std::to_string(length) + ")";
            return false;
        }
        if (current.isList) {
            ConstValue sub;
            sub.isList = true;
            sub.items.assign(current.items.begin() + from, current.items.begin() + to);
            current = std::move(sub);
        } else {
            current = ConstValue{false, current.scalar.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)), {}};
        }
        return true;
    }

    static bool numberOf(const ConstValue& v, double& out) {
        if (v.isList || v.scalar.empty()) return false;
        const char* first = v.scalar.data();
        const char* last = first + v.scalar.size();
        auto [end, ec] = std::from_chars(first, last, out);
        // The whole text has to be consumed: for 0x1F parsing stops at the x after reading 0, so
        // it does not count as a number.
        return ec == std::errc() && end == last;
    }

    // A number as the manifest would write it: whole numbers without a point, others as short as
    // they read back exactly.
    static std::string numberText(double value) {
        // Negative zero compares equal to 0 and is replaced by positive zero, so negating 0 still
        // prints 0.
        if (value == 0) value = 0; // no "-0"
        char buffer[32];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
    }

    // Works through nested lists in place and stops at the first item that is not a number. Items
    // before it are already changed by then, so the value is only meaningful when this returns
    // true.
    static bool negate(ConstValue& v) {
        if (v.isList) return std::all_of(v.items.begin(), v.items.end(), [](ConstValue& item) { return negate(item); });
        double n = 0;
        if (!numberOf(v, n)) return false;
        v.scalar = numberText(-n);
        return true;
    }

    static bool add(ConstValue& v, double by) {
        if (v.isList) return std::all_of(v.items.begin(), v.items.end(), [by](ConstValue& item) { return add(item, by); });
        double n = 0;
        if (!numberOf(v, n)) return false;
        v.scalar = numberText(n + by);
        return true;
    }

    // The parts a filter works on: a list's items, or a text's characters.
    static std::vector<std::string> parts(const ConstValue& v) {
        std::vector<std::string> out;
        if (v.isList) for (const auto& item : v.items) out.push_back(item.text());
        else for (char ch : v.scalar) out.push_back(std::string(1, ch));
        return out;
    }

    // Applies one filter to the current value; the cursor stands just behind the bar. Filters with
    // an argument read it literally up to the first ")", so an argument cannot contain that
    // character, and spaces in it count.
    bool filter(ConstValue& current, std::string& error) {
        std::string f = name();
        if (f == "join") {
            size_t close = i < r.size() && r[i] == '(' ? r.find(')', i) : std::string::npos;
            if (close == std::string::npos) { error = "join needs its separator in parentheses: |join(, )"; return false; }
            std::string separator = r.substr(i + 1, close - i - 1), joined;
            i = close + 1;
            // Both {A, B, C} and the text ABC become A-B-C with join(-). The separator depends on
            // whether anything has been written yet, so empty parts at the front add none.
            for (const auto& part : parts(current)) joined += (joined.empty() ? "" : separator) + part;
            current = ConstValue{false, joined, {}};
            return true;
        }
        if (f == "split") {
            size_t close = i < r.size() && r[i] == '(' ? r.find(')', i) : std::string::npos;
            // An empty separator has to be refused: find() would match it at the same position
            // each time and the loop below would never advance.
            if (close == std::string::npos || close == i + 1) { error = "split needs its separator in parentheses: |split(_)"; return false; }
            const std::string separator = r.substr(i + 1, close - i - 1), text = current.text();
            i = close + 1;
            ConstValue out{true, {}, {}};
            // Empty pieces are kept: a__b split at "_" gives a, an empty text and b. A text
            // without the separator becomes a list of one item.
            for (size_t from = 0;;) {
                const size_t at = text.find(separator, from);
                out.items.push_back(ConstValue{false, text.substr(from, at == std::string::npos ? std::string::npos : at - from), {}});
                if (at == std::string::npos) break;
                from = at + separator.size();
            }
            current = std::move(out);
            return true;
        }
        if (f == "reverse") {
            // A list's items, or a text's characters, last first.
            if (current.isList) std::reverse(current.items.begin(), current.items.end());
            else std::reverse(current.scalar.begin(), current.scalar.end());
            return true;
        }
        if (f == "morse" || f == "morsekey") {
            std::string text = current.text();
            // Characters are checked before any output is built, because the morsekey loop appends
            // the result of morseSign without testing it again.
            for (char ch : text)
                if (ch != ' ' && !morseSign(ch)) {
                    error = std::string("Morse has no sign for '") + ch + "' (letters, digits and spaces only)";
                    return false;
                }
            std::string out;
            if (f == "morse") out = morseCode(text);
            else
                for (char ch : text)
                    if (ch != ' ') out += (out.empty() ? "" : "   ") + std::string(1, ch) + " " + morseSign(ch);
            current = ConstValue{false, drawnMorse(out), {}};
            return true;
        }
        if (f == "mid") {
            // A window (low, high) gives its middle; a list of windows gives their middles.
            auto middle = [&](const ConstValue& w, ConstValue& out) {
                double low = 0, high = 0;
                if (!w.isList || w.items.size() != 2 || !numberOf(w.items[0], low) || !numberOf(w.items[1], high)) return false;
                out = ConstValue{false, numberText((low + high) / 2), {}};
                return true;
            };
            ConstValue out;
            // The single pair is tried first: (10, 20) gives 15. Only if that fails is the value
            // taken as a list of windows, so {{10, 20}, {30, 50}} gives {15, 40}.
            bool ok = middle(current, out);
            if (!ok && current.isList && !current.items.empty()) {
                out = ConstValue{true, {}, {}};
                ok = true;
                for (const auto& item : current.items) {
                    out.items.emplace_back();
                    ok = ok && middle(item, out.items.back());
                }
            }
            if (!ok) { error = "mid needs a pair of numbers (low, high) or a list of such pairs, not \"" + current.text() + "\""; return false; }
            current = std::move(out);
            return true;
        }
        if (f == "add") {
            // A number added to a number or to each number of a list: an angle turned on from another.
            size_t close = i < r.size() && r[i] == '(' ? r.find(')', i) : std::string::npos;
            double by = 0;
            // The argument must be a plain number, not another reference. Adding -12.5 to {350,
            // 10} gives {337.5, -2.5}; results are not wrapped to a circle.
            if (close == std::string::npos || !numberOf(ConstValue{false, r.substr(i + 1, close - i - 1), {}}, by)) {
                error = "add needs a number in parentheses: |add(-12.5)";
                return false;
            }
            i = close + 1;
            if (!add(current, by)) { error = "add works on a number or a list of numbers, not \"" + current.text() + "\""; return false; }
            return true;
        }
        if (f == "neg") {
            if (!negate(current)) { error = "neg needs a number or a list of numbers, not \"" + current.text() + "\""; return false; }
            return true;
        }
        // A bar with no name behind it also ends up here, with an empty name. The list in the
        // message is written by hand and has to follow the branches above.
        error = "unknown filter \"" + f + "\" (join(separator), split(separator), reverse, morse, morsekey, mid, neg, add(number))";
        return false;
    }

    const Constants& c;
    const std::string& r;
    // The one cursor into r that all reading methods share and advance.
    size_t i = 0;
};

} // namespace

const std::string* Constants::unreadable(const std::string& name) const {
    auto it = mUnreadable.find(name);
    return it == mUnreadable.end() ? nullptr : &it->second;
}

// `text` and `out` must be different strings, since out is cleared before text is read. On failure
// out holds whatever was expanded up to the faulty spot.
bool Constants::expand(const std::string& text, std::string& out, std::string& error) const {
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        // Doubled braces must be tested before single ones; {{A}} then comes out as the literal
        // {A} and no constant is looked up.
        if (c == '{' && i + 1 < text.size() && text[i + 1] == '{') { out += '{'; i += 2; continue; }
        if (c == '}' && i + 1 < text.size() && text[i + 1] == '}') { out += '}'; i += 2; continue; }
        if (c == '}') { error = "a lone '}' (write \"}}\" for a brace)"; return false; }
        if (c != '{') { out += c; ++i; continue; }
        // The reference ends at the first "}", so neither a quoted text nor a separator inside it
        // can contain one.
        size_t close = text.find('}', i);
        if (close == std::string::npos) { error = "a '{' without its '}' (write \"{{\" for a brace)"; return false; }
        std::string ref = text.substr(i + 1, close - i - 1);
        i = close + 1;
        ConstValue value;
        if (!ReferenceReader(*this, ref).read(value, error)) return false;
        out += value.text();
    }
    return true;
}

} // namespace vantrel::mediagen
