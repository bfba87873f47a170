#include "mathparser/MathParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>

namespace vantrel {

namespace {

using Pos = std::ptrdiff_t;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The character at i; '\0' stands for "no character" outside the text. Only texts that passed
// checkLegal are read this way, so a '\0' never comes from the text itself.
char at(std::string_view text, Pos i) {
    return i >= 0 && i < std::ssize(text) ? text[static_cast<std::size_t>(i)] : '\0';
}

// Whether c is one of set; "no character" is not.
bool oneOf(std::string_view set, char c) { return c != '\0' && set.find(c) != std::string_view::npos; }

// The character classes of numbers and names. "No character" belongs to both, as the operand scanners
// expect: a scan that starts outside the text finds an empty operand there (the scans stop at the
// text's ends themselves).
bool isNum(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '\0'; }
bool isLet(char c) { return (c >= 'a' && c <= 'z') || c == '\0'; }
bool isOper(char c) { return oneOf("^*+-/(),", c); }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The position of the parenthesis that matches the one at p (forward from "(", backward from ")"),
// or -1 when the text holds none.
Pos matching(std::string_view text, Pos p) {
    const char open = at(text, p);
    const char close = open == '(' ? ')' : '(';
    const Pos step = open == '(' ? 1 : -1;
    int depth = 1;
    for (Pos j = p + step; j >= 0 && j < std::ssize(text); j += step) {
        if (text[static_cast<std::size_t>(j)] == open) {
            ++depth;
        } else if (text[static_cast<std::size_t>(j)] == close && --depth == 0) {
            return j;
        }
    }
    return -1;
}

// text[from, to), clamped to the text.
std::string_view slice(std::string_view text, Pos from, Pos to) {
    from = std::clamp<Pos>(from, 0, std::ssize(text));
    to = std::clamp<Pos>(to, from, std::ssize(text));
    return text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
}

// The operator at p, with its operands l + 1 .. p - 1 and p + 1 .. r - 1, as the call name(left,right).
std::string asCall(std::string_view text, Pos l, Pos p, Pos r, std::string_view name) {
    std::string call;
    call.reserve(text.size() + name.size() + 1);
    call.append(slice(text, 0, l + 1)).append(name).append(slice(text, l + 1, p)).append(",");
    call.append(slice(text, p + 1, r)).append(")").append(slice(text, r, std::ssize(text)));
    return call;
}

// A number token: digits with at most one point ("5.", ".5"); a lone or second point gives NaN.
double toNumber(std::string_view digits) {
    double value = kNaN;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value, std::chars_format::fixed);
    if (stop != end) return kNaN;
    if (error == std::errc::result_out_of_range) {
        // Beyond a double: infinity when large, zero when small (the length cap keeps both away).
        return digits.find_first_of("123456789") < digits.find('.') ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return value;
}

std::string message(std::string_view text, Pos position, std::string_view end = ".") {
    return std::string(text) + std::to_string(position) + std::string(end);
}

} // namespace

MathParser::MathParser(const std::vector<std::string>& varArray) {
    aVarNames.reserve(varArray.size());
    for (const std::string& name : varArray) {
        std::string lowered;
        std::transform(name.begin(), name.end(), std::back_inserter(lowered), lower);
        aVarNames.push_back(std::move(lowered));
    }
}

CompiledObject MathParser::doCompile(std::string_view inputstring) {
    iserror = false;
    errorMes.clear();
    CompiledObject compiled;
    compiled.PolishArray = compile(inputstring);
    if (iserror) {
        compiled.PolishArray.clear();
        compiled.errorMes = errorMes;
        compiled.errorStatus = 1;
    }
    return compiled;
}

std::vector<PolishPair> MathParser::compile(std::string_view inputstring) {
    if (inputstring.size() > kMaxInputLength) {
        callError("Input too long.");
        return {};
    }
    std::string text = whiteSpaces(inputstring);
    if (text.empty()) return {};
    if (!checkLegal(text) || !checkPars(text)) return {};
    checkToks(text);
    if (iserror) return {};
    // A pass that fails gives the empty text, which the later passes leave as it is.
    text = conUnary(conCaret(std::move(text)));
    for (const char oper : std::string_view("/*-+")) text = conOper(std::move(text), oper);
    if (iserror) return {};
    return makeStack(text);
}

std::string MathParser::whiteSpaces(std::string_view inputstring) {
    std::string text;
    text.reserve(inputstring.size());
    for (const char c : inputstring) {
        if (c != ' ') text.push_back(lower(c));
    }
    return text;
}

bool MathParser::checkLegal(std::string_view text) {
    if (text.empty()) {
        callError("Empty input.");
        return false;
    }
    for (const char c : text) {
        if (c == '\0' || (!isNum(c) && !isLet(c) && !isOper(c))) {
            callError("Unknown characters.");
            return false;
        }
    }
    return true;
}

bool MathParser::checkPars(std::string_view text) {
    if (std::count(text.begin(), text.end(), '(') != std::count(text.begin(), text.end(), ')')) {
        callError("Mismatched parenthesis.");
        return false;
    }
    for (const char paren : {'(', ')'}) {
        for (Pos p = 0; p < std::ssize(text); ++p) {
            if (at(text, p) == paren && matching(text, p) < 0) {
                callError(message("Mismatched parenthesis at position number ", p + 1, ""));
                return false;
            }
        }
    }
    return true;
}

// The grammar, token by token from the left: the first broken rule reports, at the token on the left
// of the bad pair.
void MathParser::checkToks(std::string_view text) {
    if (text.find("---") != std::string_view::npos) return callError("No need for so many minuses.");
    const Pos length = std::ssize(text);
    Pos pos = 0;
    for (Pos count = 0; pos < length && count < 2 * length; ++count) {
        const std::optional<Token> token = nextToken(text, pos);
        if (!token) return;
        const Pos start = pos;
        const Pos next = pos + std::ssize(token->text);
        const char after = at(text, next);
        const char before = at(text, start - 1);
        const auto fail = [this](std::string_view what, Pos position) { callError(message(what, position)); };
        switch (token->type) {
        case TokenType::F1:
            if (after != '(') return fail("'(' expected at position ", next);
            break;
        case TokenType::F2: {
            if (token->text != "max" && token->text != "min") return fail("Unknown functions at position ", next);
            if (after != '(') return fail("'(' expected at position ", next);
            const Pos close = matching(text, next);
            if (slice(text, next + 1, close < 0 ? length : close).find(',') == std::string_view::npos) {
                return fail("Two arguments expected for function at position ", start);
            }
            break;
        }
        case TokenType::V:
            if (!isVar(token->text) && token->text != "pi" && token->text != "e") {
                return fail("Unknown entries at position ", start);
            }
            [[fallthrough]];
        case TokenType::N:
            if (next < length && !oneOf("^*+-/),", after)) return fail("Operator expected at position ", next);
            break;
        case TokenType::Oper: {
            const char oper = token->text.front();
            if (oper == '(' && next < length && oneOf("^*,)+/", after)) {
                return fail("Entries expected at position ", next);
            }
            if (oper == ')' && next < length && !oneOf("^*+-,/)", after)) {
                return fail("Entries expected at position ", next);
            }
            if (oper == ',' && (start == 0 || start == length - 1)) return fail("Stray comma at position ", start);
            if (oper == ',' && oneOf("^*+,/)", after)) return fail("Entries expected at position ", next);
            if (oneOf("^/*-+", oper) && (after == '\0' || oneOf("+*^/),", after))) {
                return fail("Entries expected at position ", next);
            }
            if (oneOf("^/*+", oper) && (before == '\0' || oneOf("+*^/(,", before))) {
                return fail("Entries expected at position ", next);
            }
            break;
        }
        }
        pos = next;
    }
}

// The longest run of letters (a function or a name), of number characters, or one operator.
std::optional<MathParser::Token> MathParser::nextToken(std::string_view text, Pos pos) const {
    const char first = at(text, pos);
    if (first == '\0') return std::nullopt;
    const auto run = [&](bool (*inClass)(char)) {
        Pos end = pos;
        while (end < std::ssize(text) && inClass(text[static_cast<std::size_t>(end)])) ++end;
        return slice(text, pos, end);
    };
    if (isLet(first)) {
        const std::string_view name = run(isLet);
        const std::optional<MathFunction> function = mathFunctionNamed(name);
        if (!function) return Token{.type = TokenType::V, .text = name};
        return Token{takesOneArgument(*function) ? TokenType::F1 : TokenType::F2, name, *function};
    }
    if (isNum(first)) return Token{.type = TokenType::N, .text = run(isNum)};
    if (isOper(first)) return Token{.type = TokenType::Oper, .text = slice(text, pos, pos + 1)};
    return std::nullopt;
}

bool MathParser::isVar(std::string_view name) const {
    return std::find(aVarNames.begin(), aVarNames.end(), name) != aVarNames.end();
}

// The tokens of the rewritten text (only calls, names, numbers, parentheses and commas), reversed, so
// that every argument comes before its function and the last argument first.
std::vector<PolishPair> MathParser::makeStack(std::string_view text) {
    std::vector<PolishPair> array;
    array.reserve(text.size() / 2);
    const Pos length = std::ssize(text);
    Pos pos = 0;
    for (Pos count = 0; pos < length && count < 2 * length; ++count) {
        const std::optional<Token> token = nextToken(text, pos);
        if (!token) {
            callError("Unknown characters.");
            return {};
        }
        using Kind = PolishPair::Kind;
        switch (token->type) {
        case TokenType::F1: array.push_back({.kind = Kind::Function1, .function = token->function}); break;
        case TokenType::F2: array.push_back({.kind = Kind::Function2, .function = token->function}); break;
        case TokenType::V: array.push_back({.kind = Kind::Variable, .name = std::string(token->text)}); break;
        case TokenType::N: array.push_back({.kind = Kind::Number, .number = toNumber(token->text)}); break;
        case TokenType::Oper: break;
        }
        pos += std::ssize(token->text);
    }
    std::reverse(array.begin(), array.end());
    checkEval(array);
    if (iserror) return {};
    return array;
}

// A trial run with every variable 1, every one-argument function the sine and every two-argument one
// the sum: proves the argument counts and catches malformed numbers (NaN).
void MathParser::checkEval(std::span<const PolishPair> compiledExpression) {
    std::vector<double> stack;
    for (const PolishPair& pair : compiledExpression) {
        switch (pair.kind) {
        case PolishPair::Kind::Number: stack.push_back(pair.number); break;
        case PolishPair::Kind::Variable: stack.push_back(1); break;
        case PolishPair::Kind::Function1:
            if (stack.empty()) return callError("Check number of arguments in your functions.");
            stack.back() = std::sin(stack.back());
            break;
        case PolishPair::Kind::Function2: {
            if (stack.size() < 2) return callError("Check number of arguments in your functions.");
            const double a = stack.back();
            stack.pop_back();
            stack.back() = a + stack.back();
            break;
        }
        default: return callError("Can't evaluate.");
        }
    }
    if (stack.size() != 1 || std::isnan(stack.front())) callError("");
}

void MathParser::callError(std::string_view mess) {
    errorMes = "Syntax error. ";
    errorMes += mess;
    iserror = true;
}

std::string MathParser::failed(std::string_view mess) {
    callError(mess);
    return {};
}

// Powers, from the last "^" to the first, so that they group to the right: 2^3^2 -> pow(2,pow(3,2)).
std::string MathParser::conCaret(std::string text) {
    const Pos start = std::ssize(text);
    if (text.find('^') == std::string::npos) return text;
    if (text.front() == '^') return failed("Error at the first ^.");
    if (text.back() == '^') return failed("Error at the last ^.");
    for (Pos n = 0; n < 6 * start;) {
        const std::size_t first = text.find('^');
        if (first == std::string::npos || first == 0) break;
        ++n;
        const Pos p = static_cast<Pos>(text.rfind('^'));
        const std::optional<Pos> l = goLeft(text, p);
        const std::optional<Pos> r = l ? goRight(text, p) : std::nullopt;
        if (!r) return failed(message("Error at ^ number ", n, " from the end."));
        text = asCall(text, *l, p, *r, "pow(");
        if (std::ssize(text) > 7 * start) return failed("Oooops!");
    }
    return text;
}

// Negations, from the left: a "-" at the start or after one of "+-,(/*^" becomes minus(0,operand).
// The scan goes on through what it inserted, so --3 -> minus(0,-3) -> minus(0,minus(0,3)).
std::string MathParser::conUnary(std::string text) {
    const Pos start = std::ssize(text);
    if (text.find('-') == std::string::npos) return text;
    if (text.back() == '-') return failed("Error at the last minus.");
    for (Pos i = 0; i < std::ssize(text); ++i) {
        if (at(text, i) == '-' && (i == 0 || oneOf("+-,(/*^", at(text, i - 1)))) {
            const std::optional<Pos> r = goRight(text, i);
            if (!r) return failed(message("Error at position ", i, ""));
            text = asCall(text, i - 1, i, *r, "minus(0");
        }
        if (std::ssize(text) > 9 * start) return failed("Ooops!");
    }
    return text;
}

// One of "/", "*", "-", "+", from the first to the last, so that it groups to the left.
std::string MathParser::conOper(std::string text, char oper) {
    const Pos start = std::ssize(text);
    const std::size_t first = text.find(oper);
    if (first == std::string::npos) return text;
    if (first == 0 && oper != '-') return failed(std::string("Error at the first ") + oper);
    if (text.back() == oper) return failed(std::string("Error at the last ") + oper + ".");
    const std::string_view name = oper == '/' ? "div(" : oper == '*' ? "mul(" : oper == '-' ? "minus(" : "plus(";
    for (Pos n = 0; n < 6 * start;) {
        const std::size_t found = text.find(oper);
        if (found == std::string::npos || found == 0) break;
        ++n;
        const Pos p = static_cast<Pos>(found);
        const std::optional<Pos> l = goLeft(text, p);
        const std::optional<Pos> r = l ? goRight(text, p) : std::nullopt;
        if (!r) return failed(std::string("Error at  ") + oper + "  number " + std::to_string(n) + ".");
        text = asCall(text, *l, p, *r, name);
        if (std::ssize(text) > 7 * start) return failed("Oooops!");
    }
    return text;
}

// Left operand: a number, a name, a parenthesized group or a call.
std::optional<MathParser::Pos> MathParser::goLeft(std::string_view text, Pos pos) {
    Pos j = pos - 1;
    const char c = at(text, j);
    const auto over = [&](bool (*inClass)(char)) {
        while (j >= 0 && inClass(at(text, j))) --j;
        return j;
    };
    if (isNum(c)) return over(isNum);
    if (isLet(c)) return over(isLet);
    if (c != ')' || j == 0) return std::nullopt;
    const Pos open = matching(text, j);
    if (open < 0) return std::nullopt;
    j = open - 1;
    if (j >= 0 && isNum(at(text, j))) return std::nullopt;                        // a number before "("
    if (j == 0 && at(text, 0) != '-' && at(text, 0) != '(') return std::nullopt; // one character before it
    if (j > 0 && isLet(at(text, j))) return over(isLet);                          // a function's name
    return j;
}

// Right operand: one "-" may lead it, then a number, a name, a call or a parenthesized group.
std::optional<MathParser::Pos> MathParser::goRight(std::string_view text, Pos pos) {
    const Pos length = std::ssize(text);
    Pos j = pos + 1;
    if (at(text, j) == '-' && ++j >= length) return std::nullopt;
    const char c = at(text, j);
    const auto over = [&](bool (*inClass)(char)) {
        while (j < length && inClass(at(text, j))) ++j;
    };
    if (isNum(c)) {
        over(isNum);
        return j;
    }
    if (isLet(c)) {
        over(isLet);
        if (at(text, j) != '(') return j;
    }
    if (at(text, j) != '(') return std::nullopt;
    const Pos close = matching(text, j);
    if (close < 0) return std::nullopt;
    return close + 1;
}

double MathParser::doEval(std::span<const PolishPair> compiledExpression, std::span<const double> aVarVals) const {
    if (aVarVals.size() != aVarNames.size()) return kNaN;
    std::vector<double> stack;
    stack.reserve(compiledExpression.size());
    const auto pop = [&stack] {
        if (stack.empty()) return kNaN;
        const double value = stack.back();
        stack.pop_back();
        return value;
    };
    for (const PolishPair& pair : compiledExpression) {
        switch (pair.kind) {
        case PolishPair::Kind::Number: stack.push_back(pair.number); break;
        case PolishPair::Kind::Variable:
            if (pair.name == "e") {
                stack.push_back(std::numbers::e);
            } else if (pair.name == "pi") {
                stack.push_back(std::numbers::pi);
            } else {
                for (std::size_t i = 0; i < aVarNames.size(); ++i) {
                    if (aVarNames[i] == pair.name) stack.push_back(aVarVals[i]);
                }
            }
            break;
        case PolishPair::Kind::Function1: {
            const double a = pop();
            stack.push_back(call(pair.function, a, kNaN));
            break;
        }
        case PolishPair::Kind::Function2: {
            const double a = pop();
            const double b = pop();
            stack.push_back(call(pair.function, a, b));
            break;
        }
        default: return kNaN;
        }
    }
    return stack.empty() ? kNaN : stack.front();
}

double MathParser::call(MathFunction function, double a, double b) {
    switch (function) {
    case MathFunction::Sin: return std::sin(a);
    case MathFunction::Cos: return std::cos(a);
    case MathFunction::Tan: return std::tan(a);
    case MathFunction::Ln: return std::log(a);
    case MathFunction::Sqrt: return std::sqrt(a);
    case MathFunction::Abs: return std::fabs(a);
    case MathFunction::Acos: return std::acos(a);
    case MathFunction::Asin: return std::asin(a);
    case MathFunction::Atan: return std::atan(a);
    case MathFunction::Ceil: return std::ceil(a);
    case MathFunction::Floor: return std::floor(a);
    case MathFunction::Round: {
        // Halfway goes up: 2.5 -> 3, -2.5 -> -2.
        const double below = std::floor(a);
        return a - below >= 0.5 ? below + 1 : below;
    }
    case MathFunction::Max:
        if (std::isnan(a) || std::isnan(b)) return kNaN;
        return a > b || (a == b && !std::signbit(a)) ? a : b;
    case MathFunction::Min:
        if (std::isnan(a) || std::isnan(b)) return kNaN;
        return a < b || (a == b && std::signbit(a)) ? a : b;
    case MathFunction::Plus: return a + b;
    case MathFunction::Minus: return a - b;
    case MathFunction::Mul: return a * b;
    case MathFunction::Div: return a / b;
    case MathFunction::Pow: return std::pow(a, b);
    }
    return kNaN;
}

} // namespace vantrel
