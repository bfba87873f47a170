#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mathparser/CompiledObject.h"
#include "mathparser/MathFunction.h"
#include "mathparser/PolishPair.h"

namespace vantrel {

// Compiles one line of arithmetic into a Polish array and evaluates it. The language: unsigned
// decimal numbers ("5.", ".5"), the constants pi and e, the variables named at construction,
// + - * / ^ with parentheses, a "-" that negates at the start, after "(" or "," or after another
// operator, the functions of one argument (sin ... round, see MathFunction) and max(a,b), min(a,b).
// Letters may be in either case; spaces are ignored.
//
// Compiling checks the text, then rewrites it into calls, one operator kind at a time, which fixes
// precedence and grouping ("^" first, grouping to the right; then negation, "/", "*", "-", "+", each
// grouping to the left): 2*3+4 becomes plus(mul(2,3),4). The call's tokens in reverse order are the
// Polish array, which a trial run proves before it is returned.
//
// Nothing here throws on any text and nothing recurses: every problem comes back as a message in the
// CompiledObject, and evaluation gives NaN where it cannot compute. A text longer than
// kMaxInputLength is refused, which bounds the work of a compile. One thread, one compile at a time.
class MathParser {
public:
    static constexpr std::size_t kMaxInputLength = 256;

    // varArray: the names of the variables, distinct in any case.
    explicit MathParser(const std::vector<std::string>& varArray = {});

    CompiledObject doCompile(std::string_view inputstring);
    // aVarVals: one value per variable name, in the order of the names. NaN for a list of another
    // length and for an array this parser cannot have made (an unknown kind, a missing argument).
    double doEval(std::span<const PolishPair> compiledExpression, std::span<const double> aVarVals = {}) const;

private:
    using Pos = std::ptrdiff_t;
    enum class TokenType { F1, F2, V, N, Oper };
    struct Token {
        TokenType type;
        std::string_view text;
        MathFunction function = MathFunction::Sin; // F1, F2
    };

    std::vector<PolishPair> compile(std::string_view inputstring);
    static std::string whiteSpaces(std::string_view inputstring);
    bool checkLegal(std::string_view text);
    bool checkPars(std::string_view text);
    void checkToks(std::string_view text);
    std::optional<Token> nextToken(std::string_view text, Pos pos) const;
    bool isVar(std::string_view name) const;
    std::vector<PolishPair> makeStack(std::string_view text);
    void checkEval(std::span<const PolishPair> compiledExpression);
    void callError(std::string_view mess);
    // callError for a rewriting pass: gives the pass's empty result.
    std::string failed(std::string_view mess);

    // The rewriting passes: each gives the rewritten text, or the empty text after an error.
    std::string conCaret(std::string text);
    std::string conUnary(std::string text);
    std::string conOper(std::string text, char oper);
    // The operand left of the operator at pos runs from the result + 1 to pos - 1; the one on its right
    // from pos + 1 to the result - 1. Nothing when there is no operand.
    static std::optional<Pos> goLeft(std::string_view text, Pos pos);
    static std::optional<Pos> goRight(std::string_view text, Pos pos);

    static double call(MathFunction function, double a, double b);

    std::vector<std::string> aVarNames;
    bool iserror = false;
    std::string errorMes;
};

} // namespace vantrel
