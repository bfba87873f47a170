#include "Constants.h"

#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>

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
            i = end == std::string::npos ? n : end + 2;
            continue;
        }
        if (c == '#') { // preprocessor line
            while (i < n && src[i] != '\n') {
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
        if (c == ':' && i + 1 < n && src[i + 1] == ':') { toks.push_back({Tok::Punct, "::"}); i += 2; continue; }
        if (c == '=' && i + 1 < n && src[i + 1] == '=') { toks.push_back({Tok::Punct, "=="}); i += 2; continue; }
        toks.push_back({Tok::Punct, std::string(1, c)});
        ++i;
    }
    toks.push_back({Tok::End, ""});
    return toks;
}

bool isPunct(const Token& t, const char* p) { return t.kind == Tok::Punct && t.text == p; }

class ValueParser {
public:
    ValueParser(const std::vector<Token>& toks, size_t pos) : t(toks), i(pos) {}

    std::optional<ConstValue> value() {
        const Token& k = t[i];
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
        if (isPunct(k, "-") && t[i + 1].kind == Tok::Number) {
            i += 2;
            return ConstValue{false, "-" + t[i - 1].text, {}};
        }
        if (k.kind == Tok::Ident) {
            std::string last = t[i++].text;
            while (isPunct(t[i], "::") && t[i + 1].kind == Tok::Ident) { last = t[i + 1].text; i += 2; }
            if (isPunct(t[i], "<")) { // template arguments of a type such as std::array<int, 4>
                int depth = 0;
                do {
                    if (isPunct(t[i], "<")) ++depth;
                    else if (isPunct(t[i], ">")) --depth;
                    else if (t[i].kind == Tok::End) return std::nullopt;
                    ++i;
                } while (depth > 0);
            }
            if (isPunct(t[i], "{") || isPunct(t[i], "(")) {
                auto inner = list(isPunct(t[i], "{") ? "}" : ")");
                if (inner && inner->items.size() == 1) return inner->items.front();
                return inner;
            }
            return ConstValue{false, last, {}};
        }
        return std::nullopt;
    }

    size_t pos() const { return i; }

private:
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

std::string ConstValue::text() const {
    if (!isList) return scalar;
    std::string out;
    for (const auto& item : items) {
        if (!out.empty()) out += ' ';
        out += item.text();
    }
    return out;
}

Constants Constants::fromHeaderText(const std::string& text, const std::string& origin) {
    Constants c;
    c.mPresent = true;
    c.mOrigin = origin;
    std::vector<Token> toks = tokenize(text);
    size_t stmtStart = 0;
    for (size_t i = 0; i < toks.size() && toks[i].kind != Tok::End; ++i) {
        const Token& k = toks[i];
        bool isConst = false;
        for (size_t j = stmtStart; j < i; ++j)
            isConst = isConst || (toks[j].kind == Tok::Ident && (toks[j].text == "const" || toks[j].text == "constexpr"));
        // `Name{...}` initialises like `Name = {...}` (but `f() const {` opens a function body).
        bool braceInit = isPunct(k, "{") && isConst && i > stmtStart && toks[i - 1].kind == Tok::Ident &&
                         toks[i - 1].text != "const" && toks[i - 1].text != "override" && toks[i - 1].text != "noexcept";
        if (!braceInit && (isPunct(k, ";") || isPunct(k, "{") || isPunct(k, "}"))) { stmtStart = i + 1; continue; }
        if (!braceInit && !isPunct(k, "=")) continue;
        // The declared name: the last identifier before '=', skipping array bounds.
        size_t j = i;
        if (j > stmtStart && isPunct(toks[j - 1], "]")) {
            while (j > stmtStart && !isPunct(toks[j - 1], "[")) --j;
            if (j > stmtStart) --j;
        }
        std::string name = (j > stmtStart && toks[j - 1].kind == Tok::Ident) ? toks[j - 1].text : "";
        ValueParser parser(toks, braceInit ? i : i + 1);
        auto value = parser.value();
        size_t end = parser.pos();
        bool clean = value && (isPunct(toks[end], ";") || isPunct(toks[end], ","));
        // std::array's extra braces: {{1, 2}} holds the same as {1, 2}.
        while (clean && value->isList && value->items.size() == 1 && value->items.front().isList) {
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
            if (c.mValues.count(name) || c.mUnreadable.count(name)) {
                c.mValues.erase(name);
                c.mUnreadable[name] = "it is declared more than once";
            } else if (clean) {
                c.mValues[name] = std::move(*value);
            } else {
                c.mUnreadable[name] = "its initializer is not a literal, an enumerator or a braced list of them";
            }
        }
        i = s;
        stmtStart = s + 1;
    }
    return c;
}

Constants Constants::fromHeaderFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Constants c;
        c.mOrigin = path.string();
        return c;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    return fromHeaderText(buf.str(), path.string());
}

const ConstValue* Constants::find(const std::string& name) const {
    auto it = mValues.find(name);
    return it == mValues.end() ? nullptr : &it->second;
}

bool Constants::expand(const std::string& text, std::string& out, std::string& error) const {
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '{' && i + 1 < text.size() && text[i + 1] == '{') { out += '{'; i += 2; continue; }
        if (c == '}' && i + 1 < text.size() && text[i + 1] == '}') { out += '}'; i += 2; continue; }
        if (c == '}') { error = "a lone '}' (write \"}}\" for a brace)"; return false; }
        if (c != '{') { out += c; ++i; continue; }
        size_t close = text.find('}', i);
        if (close == std::string::npos) { error = "a '{' without its '}' (write \"{{\" for a brace)"; return false; }
        std::string ref = text.substr(i + 1, close - i - 1);
        i = close + 1;
        size_t p = 0;
        while (p < ref.size() && (std::isalnum(static_cast<unsigned char>(ref[p])) || ref[p] == '_')) ++p;
        std::string name = ref.substr(0, p);
        if (name.empty()) { error = "\"{" + ref + "}\" does not start with a constant's name"; return false; }
        if (!mPresent) { error = "\"{" + ref + "}\" needs " + mOrigin + ", which does not exist yet"; return false; }
        if (auto bad = mUnreadable.find(name); bad != mUnreadable.end()) {
            error = "\"{" + ref + "}\": " + name + " in " + mOrigin + " cannot be read: " + bad->second;
            return false;
        }
        const ConstValue* v = find(name);
        if (!v) { error = "\"{" + ref + "}\": " + mOrigin + " declares no constant " + name; return false; }
        ConstValue current = *v;
        while (p < ref.size()) {
            size_t end = ref.find(']', p);
            if (ref[p] != '[' || end == std::string::npos) { error = "\"{" + ref + "}\": expected [index] or [from:to]"; return false; }
            std::string inside = ref.substr(p + 1, end - p - 1);
            p = end + 1;
            auto parseIndex = [&](const std::string& s, long def, long& outIndex) {
                if (s.empty()) { outIndex = def; return true; }
                for (char d : s) if (!std::isdigit(static_cast<unsigned char>(d))) return false;
                outIndex = std::stol(s);
                return true;
            };
            long length = current.isList ? static_cast<long>(current.items.size()) : static_cast<long>(current.scalar.size());
            auto colon = inside.find(':');
            if (colon == std::string::npos) {
                long index = 0;
                if (inside.empty() || !parseIndex(inside, 0, index)) { error = "\"{" + ref + "}\": bad index [" + inside + "]"; return false; }
                if (index >= length) {
                    error = "\"{" + ref + "}\": index " + std::to_string(index) + " is past the end of " + name + " (length " + std::to_string(length) + ")";
                    return false;
                }
                if (current.isList) current = current.items[static_cast<size_t>(index)];
                else current = ConstValue{false, current.scalar.substr(static_cast<size_t>(index), 1), {}};
            } else {
                long from = 0, to = 0;
                if (!parseIndex(inside.substr(0, colon), 0, from) || !parseIndex(inside.substr(colon + 1), length, to) || from > to || to > length) {
                    error = "\"{" + ref + "}\": bad range [" + inside + "] for " + name + " (length " + std::to_string(length) + ")";
                    return false;
                }
                if (current.isList) {
                    ConstValue sub;
                    sub.isList = true;
                    sub.items.assign(current.items.begin() + from, current.items.begin() + to);
                    current = sub;
                } else {
                    current = ConstValue{false, current.scalar.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)), {}};
                }
            }
        }
        out += current.text();
    }
    return true;
}

} // namespace vantrel::mediagen
