/*
 * Checks the parser from text to number: doCompile turns a text into a CompiledObject with a
 * status, a message and a Polish array, and doEval runs that array with the variables' values. A
 * table of fixed texts pins messages, values and grouping; render and expectedFor bring the
 * compiled array and a readable call form to the same spelling so that they can be compared as
 * strings. Further tests cover reuse after a failure, variable binding, hand-built bad arrays and
 * the length cap. Last, nearText feeds a seeded random run that checks the shape of results
 * instead of exact values.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "mathparser/MathParser.h"

using namespace vantrel;

namespace {

// Also the value of each failing row in kCases, because the array of a failed compile is empty and
// an empty array evaluates to NaN.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// NaN is unequal even to itself, so an expected NaN needs its own test. Everything else is
// compared exactly, without a tolerance: 0.1+0.2-0.3 must give the rounding residue of its
// grouping, not 0.
bool sameValue(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// Gives the shortest digits that read back as the same double. to_chars writes no terminator, so
// the returned end pointer sets the string's length; 32 characters hold any double in this form.
std::string shortest(double value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// The Polish array as the names and numbers of its pairs, "2 3 mul": a call form's tokens reversed.
std::string render(const std::vector<PolishPair>& array) {
    std::string text;
    for (const PolishPair& pair : array) {
        if (!text.empty()) text += ' ';
        switch (pair.kind) {
        case PolishPair::Kind::Number: text += shortest(pair.number); break;
        case PolishPair::Kind::Variable: text += pair.name; break;
        // Both function kinds land here. The enum value is the index into the name table, without
        // a range check, so render is only for arrays that doCompile made.
        default: text += kMathFunctionNames[static_cast<std::size_t>(pair.function)]; break;
        }
    }
    return text;
}

// What render gives for the Polish array of a call form such as plus(mul(2,3),4).
std::string expectedFor(std::string_view callForm) {
    // Collects names and numbers from left to right and joins them backwards: plus(mul(2,3),4)
    // gives the tokens plus, mul, 2, 3, 4 and so the text "4 3 2 mul plus". A function thus
    // follows its arguments, with its first argument nearest to it.
    std::vector<std::string> tokens;
    for (std::size_t i = 0; i < callForm.size();) {
        const auto isName = [&](std::size_t j) { return j < callForm.size() && std::isalpha(callForm[j]); };
        const auto isNumber = [&](std::size_t j) {
            return j < callForm.size() && (std::isdigit(callForm[j]) || callForm[j] == '.');
        };
        std::size_t end = i;
        if (isName(i)) {
            while (isName(end)) ++end;
            // pi and e stay names here, so a compiled array matches only if it holds them by name
            // and not as numbers.
            tokens.emplace_back(callForm.substr(i, end - i));
        } else if (isNumber(i)) {
            while (isNumber(end)) ++end;
            // Going through strtod and shortest gives a number the spelling render uses. The copy
            // into a string is needed because strtod wants a terminator, which a piece of a
            // string_view lacks.
            tokens.push_back(shortest(std::strtod(std::string(callForm.substr(i, end - i)).c_str(), nullptr)));
        } else {
            // Parentheses and commas are dropped: each function has a fixed number of arguments,
            // so the order of the tokens alone fixes the grouping, and (3) expects the same as 3.
            end = i + 1;
        }
        i = end;
    }
    std::string text;
    for (auto token = tokens.rbegin(); token != tokens.rend(); ++token) text += (text.empty() ? "" : " ") + *token;
    return text;
}

struct Case {
    std::string_view text;
    std::string_view message; // empty: compiles
    double value;             // of the compiled array, evaluated without variables
    // Left out, its data() is null and grouping is not checked. An explicit "" has non-null data
    // and demands an empty array, as the blank texts do.
    std::string_view callForm = {}; // the text after rewriting, when the case is about grouping
};

// Texts with their messages (status 1, empty array) or their values.
const Case kCases[] = {
    // Worked examples and grouping: the call form fixes the Polish array.
    {"2*3+4", "", 10, "plus(mul(2,3),4)"},
    {"(4-10)+5", "", -1, "plus((minus(4,10)),5)"},
    {"(30-10+5)*4", "", 100, "mul((plus(minus(30,10),5)),4)"},
    {"sin(pi/2)", "", 1, "sin(div(pi,2))"},
    {"8/4/2", "", 1, "div(div(8,4),2)"},
    {"10-2+3", "", 11, "plus(minus(10,2),3)"},
    {"10+2-3", "", 9, "plus(10,minus(2,3))"},
    {"2*3/4", "", 1.5, "mul(2,div(3,4))"},
    {"2^3^2", "", 512, "pow(2,pow(3,2))"},
    {"-2^2", "", -4, "minus(0,pow(2,2))"},
    {"2^-1", "", 0.5, "pow(2,minus(0,1))"},
    {"3*-2", "", -6, "mul(3,minus(0,2))"},
    {"5--3", "", 8, "minus(5,minus(0,3))"},
    {"-(2+3)", "", -5, "minus(0,(plus(2,3)))"},
    {"(1+2)^2", "", 9, "pow((plus(1,2)),2)"},
    {"ln(e)^2", "", 1, "pow(ln(e),2)"},
    {"max(1,2)*3", "", 6, "mul(max(1,2),3)"},
    {"(2)^(3)", "", 8, "pow((2),(3))"},
    {"--3", "", 3, "minus(0,minus(0,3))"},
    {"(3)", "", 3, "(3)"},
    {"0.1+0.2-0.3", "", 2.7755575615628914e-17, "plus(0.1,minus(0.2,0.3))"},
    // The circuits' texts.
    {"(96+32)/2+36", "", 100},
    {"(7*9)+(42-5)", "", 100},
    {"(4-10+5)+30", "", 29},
    {"(96*96)/2*96", "", 442368},
    // Clean-up, numbers and case.
    {"", "", kNaN, ""},
    {"   ", "", kNaN, ""},
    {"2 + 3 * 4", "", 14, "plus(2,mul(3,4))"},
    {"SIN(PI/2)", "", 1, "sin(div(pi,2))"},
    {"2--3", "", 5},
    {"1.5+.5", "", 2},
    {"5.*007", "", 35},
    // Functions and arithmetic.
    {"8/0", "", kInf},
    {"0/0", "", kNaN},
    {"ln(0)", "", -kInf},
    {"sqrt(0-1)", "", kNaN},
    {"-8^(1/3)", "", -2},
    {"(0-8)^(1/3)", "", kNaN},
    {"round(2.5)", "", 3},
    {"round(0-2.5)", "", -2},
    {"round(0.49999999999999994)", "", 0},
    {"e", "", 2.718281828459045},
    {"pi", "", 3.141592653589793},
    {"max(1,2)", "", 2},
    {"min(1,0-1)", "", -1},
    {"max(0/0,1)", "", kNaN},
    {"abs(0-2)+ceil(1.2)+floor(1.8)+cos(0)+tan(0)+acos(1)+asin(0)+atan(0)", "", 6},
    // Messages.
    {"2\t+3", "Syntax error. Unknown characters.", kNaN},
    {std::string_view("1\0" "2", 3), "Syntax error. Unknown characters.", kNaN},
    {"2%3", "Syntax error. Unknown characters.", kNaN},
    {"(2", "Syntax error. Mismatched parenthesis.", kNaN},
    {")(", "Syntax error. Mismatched parenthesis at position number 2", kNaN},
    {"1---2", "Syntax error. No need for so many minuses.", kNaN},
    {"sin2", "Syntax error. '(' expected at position 3.", kNaN},
    {"plus(1,2)", "Syntax error. Unknown functions at position 4.", kNaN},
    {"max(1)", "Syntax error. Two arguments expected for function at position 0.", kNaN},
    {"q+1", "Syntax error. Unknown entries at position 0.", kNaN},
    {"sinx", "Syntax error. Unknown entries at position 0.", kNaN},
    {"2x", "Syntax error. Operator expected at position 1.", kNaN},
    {"2(3)", "Syntax error. Operator expected at position 1.", kNaN},
    {"(2)3", "Syntax error. Entries expected at position 3.", kNaN},
    {"*3", "Syntax error. Entries expected at position 1.", kNaN},
    {"2+", "Syntax error. Entries expected at position 2.", kNaN},
    {"()", "Syntax error. Entries expected at position 1.", kNaN},
    {",1", "Syntax error. Stray comma at position 0.", kNaN},
    {"max(1,2,3)", "Syntax error. ", kNaN},
    {"sin(1,2)", "Syntax error. ", kNaN},
    {"1,2", "Syntax error. ", kNaN},
    {"max(max(1,2))", "Syntax error. Check number of arguments in your functions.", kNaN},
    {"1.2.3+1", "Syntax error. ", kNaN},
    {".", "Syntax error. ", kNaN},
    {"2^--3", "Syntax error. Error at ^ number 1 from the end.", kNaN},
};

TEST(MathParser, TextsGiveTheirMessagesOrValues) {
    MathParser parser;
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.text));
        const CompiledObject compiled = parser.doCompile(c.text);
        EXPECT_EQ(compiled.errorMes, c.message);
        EXPECT_EQ(compiled.errorStatus, c.message.empty() ? 0 : 1);
        // Reads as an implication: if a message is expected, the array must be empty.
        EXPECT_TRUE(c.message.empty() || compiled.PolishArray.empty());
        const double value = parser.doEval(compiled.PolishArray, {});
        EXPECT_TRUE(sameValue(value, c.value)) << shortest(value);
        // Tests data() and not empty(), which would also skip the rows whose call form is "".
        if (c.callForm.data()) {
            EXPECT_EQ(render(compiled.PolishArray), expectedFor(c.callForm));
        }
    }
}

// Both compiles use one parser, so an error, message or partial result kept from the first would
// show up in the second.
TEST(MathParser, AFailedCompileLeavesNothingForTheNext) {
    MathParser parser;
    EXPECT_EQ(parser.doCompile("2x").errorStatus, 1);
    const CompiledObject next = parser.doCompile("(30-10+5)*4");
    EXPECT_EQ(next.errorStatus, 0);
    EXPECT_EQ(next.errorMes, "");
    EXPECT_EQ(parser.doEval(next.PolishArray), 100);
}

TEST(MathParser, VariablesAreNamedAtConstructionInAnyCase) {
    // Without this name the same text fails, as the "q+1" row of kCases shows.
    MathParser q({"Q"});
    const CompiledObject withQ = q.doCompile("q+1");
    EXPECT_EQ(withQ.errorStatus, 0) << withQ.errorMes;
    EXPECT_EQ(q.doEval(withQ.PolishArray, std::vector<double>{4}), 5);

    MathParser xy({"X", "y"});
    const CompiledObject compiled = xy.doCompile("x*Y+1");
    ASSERT_EQ(compiled.errorStatus, 0) << compiled.errorMes;
    // Values are matched to names in constructor order: x is 2 and y is 3, so 2*3+1 is 7.
    EXPECT_EQ(xy.doEval(compiled.PolishArray, std::vector<double>{2, 3}), 7);
    // The number of values must equal the number of names; one too few or one too many gives NaN
    // and not a partial binding.
    EXPECT_TRUE(std::isnan(xy.doEval(compiled.PolishArray, std::vector<double>{2})));
    EXPECT_TRUE(std::isnan(xy.doEval(compiled.PolishArray, std::vector<double>{2, 3, 4})));
    // The constants come before the variables.
    MathParser e({"e"});
    EXPECT_EQ(e.doEval(e.doCompile("e").PolishArray, std::vector<double>{5}), 2.718281828459045);
}

TEST(MathParser, ArraysItCannotHaveMadeEvaluateToNaN) {
    const MathParser parser;
    using Kind = PolishPair::Kind;
    const PolishPair two{.kind = Kind::Number, .number = 2};
    const PolishPair plus{.kind = Kind::Function2, .function = MathFunction::Plus};
    // plus takes two arguments but finds a single value before it.
    const std::vector<PolishPair> missingArgument = {two, plus};
    const std::vector<PolishPair> unknownKind = {two, {.kind = static_cast<Kind>(9), .number = 1}};
    const std::vector<PolishPair> unknownFunction = {
        two, {.kind = Kind::Function1, .function = static_cast<MathFunction>(40)}};
    // This parser was built without variables, so z has no value to look up.
    const std::vector<PolishPair> unknownVariable = {two, {.kind = Kind::Variable, .name = "z"}, plus};
    EXPECT_TRUE(std::isnan(parser.doEval({})));
    EXPECT_TRUE(std::isnan(parser.doEval(missingArgument)));
    EXPECT_TRUE(std::isnan(parser.doEval(unknownKind)));
    EXPECT_TRUE(std::isnan(parser.doEval(unknownFunction)));
    EXPECT_TRUE(std::isnan(parser.doEval(unknownVariable)));
    EXPECT_TRUE(std::isnan(parser.doEval(missingArgument, std::vector<double>{1})));
}

TEST(MathParser, InputIsCappedAt256Characters) {
    // Each step adds two characters to the first "1", so the sum stops at 255 characters with 128
    // ones. The trailing space brings it to exactly 256, which must still pass.
    std::string sum = "1";
    while (sum.size() < MathParser::kMaxInputLength - 1) sum += "+1";
    sum += ' ';
    ASSERT_EQ(sum.size(), 256u);
    MathParser parser;
    const CompiledObject longest = parser.doCompile(sum);
    EXPECT_EQ(longest.errorStatus, 0) << longest.errorMes;
    EXPECT_EQ(parser.doEval(longest.PolishArray), 128);

    // The cap applies to the raw text and before other checks: 257 spaces would otherwise compile
    // as blank, and the open parentheses would be reported as mismatched.
    for (const std::string& over : {sum + "1", std::string(257, ' '), std::string(100000, '(')}) {
        const CompiledObject refused = parser.doCompile(over);
        EXPECT_EQ(refused.errorMes, "Syntax error. Input too long.");
        EXPECT_EQ(refused.errorStatus, 1);
        EXPECT_TRUE(refused.PolishArray.empty());
    }
}

// A random expression of the language, mostly short, sometimes with one character
// changed, added or removed: most compile or fail late, in the rewriting or the trial run.
std::string nearText(std::mt19937& random) {
    static constexpr std::string_view kOperands[] = {"0", "1", "2", "7", "10", "0.5", "5.", ".5", "pi", "e", "x"};
    static constexpr std::string_view kCalls[] = {"sin(", "ln(", "round(", "sqrt(", "max(", "min("};
    // Includes q, a name the random test's parser does not know, so a mutation can also produce an
    // unknown entry.
    static constexpr std::string_view kMutations = "0123456789.+-*/^(), xq";
    const std::size_t length = random() % (random() % 8 == 0 ? 280 : 60); // one in eight may pass the cap
    std::string text;
    std::vector<bool> needsComma; // one entry per open parenthesis: a max( or min( without its ","
    // True while an operand must come next, false once one is complete and an operator, comma or
    // closing parenthesis may follow.
    bool operand = true;
    while (text.size() < length) {
        if (operand) {
            // Five draws in eight end the operand. A minus, a parenthesis or a call leaves it
            // still due, so minuses can pile up beyond what the parser accepts.
            switch (random() % 8) {
            case 0: text += '-'; break;
            case 1: text += '('; needsComma.push_back(false); break;
            case 2: {
                const std::string_view call = kCalls[random() % std::size(kCalls)];
                text += call;
                needsComma.push_back(call.starts_with("max") || call.starts_with("min"));
                break;
            }
            default: text += kOperands[random() % std::size(kOperands)]; operand = false; break;
            }
        } else if (!needsComma.empty() && (needsComma.back() || random() % 3 == 0)) {
            // A max( or min( gets its comma as soon as its first argument has a complete operand;
            // after that, or in other parentheses, one draw in three closes.
            text += needsComma.back() ? ',' : ')';
            if (needsComma.back()) {
                needsComma.back() = false;
                operand = true;
            } else {
                // operand stays false, since a closed group is itself a complete operand.
                needsComma.pop_back();
            }
        } else {
            text += "+-*/^"[random() % 5];
            operand = true;
        }
    }
    // Completes a text that stopped where an operand was due, then closes the parentheses from the
    // innermost out: "max(" becomes "max(1" and then "max(1,2)".
    if (operand) text += '1';
    for (; !needsComma.empty(); needsComma.pop_back()) text += needsComma.back() ? ",2)" : ")";
    if (!text.empty() && random() % 3 == 0) {
        const std::size_t at = random() % text.size();
        const char c = kMutations[random() % kMutations.size()];
        switch (random() % 3) {
        case 0: text[at] = c; break;
        case 1: text.insert(at, 1, c); break;
        default: text.erase(at, 1); break;
        }
    }
    return text;
}

// Random texts, half near the language, half any bytes: no compile throws or reads outside its text
// (the sanitizer build checks), and every result is either an error with an empty array or an array
// whose argument counts are right.
TEST(MathParser, RandomTextsNeverThrow) {
    // The fixed seed makes a failing text come back on the next run.
    std::mt19937 random(20240607);
    MathParser parser({"x"});
    int compiled = 0;
    for (int i = 0; i < 100000; ++i) {
        std::string text;
        if (i % 2 == 0) {
            text = nearText(random);
        } else {
            text.resize(random() % 300);
            // Any byte may occur, zero included; the string carries its length, so a zero does not
            // end the text.
            for (char& c : text) c = static_cast<char>(random() % 256);
        }
        CompiledObject result;
        ASSERT_NO_THROW(result = parser.doCompile(text)) << text;
        ASSERT_EQ(result.errorStatus == 1, !result.errorMes.empty()) << text;
        if (result.errorStatus == 1) {
            ASSERT_TRUE(result.PolishArray.empty()) << text;
            ASSERT_EQ(result.errorMes.rfind("Syntax error. ", 0), 0u) << text;
            continue;
        }
        ASSERT_LE(text.size(), MathParser::kMaxInputLength);
        // Follows the height of the evaluation stack without evaluating. A number or variable adds
        // one, a one-argument function changes nothing and a two-argument function takes one away:
        // "3 2 mul" goes 1, 2, 1.
        int depth = 0;
        for (const PolishPair& pair : result.PolishArray) {
            const int arguments = pair.kind == PolishPair::Kind::Function2   ? 2
                                  : pair.kind == PolishPair::Kind::Function1 ? 1
                                                                             : 0;
            ASSERT_GE(depth, arguments) << text;
            depth += 1 - arguments;
        }
        // A sound array leaves exactly one value. A blank text compiles to an empty array and
        // leaves none.
        ASSERT_EQ(depth, result.PolishArray.empty() ? 0 : 1) << text;
        ASSERT_NO_THROW(parser.doEval(result.PolishArray, std::vector<double>{2})) << text;
        compiled += result.PolishArray.empty() ? 0 : 1;
    }
    // Keeps the loop from passing emptily: if nearly all texts were refused, the checks on
    // compiled arrays would hardly run.
    EXPECT_GT(compiled, 10000) << "the near texts reach the rewriting";
}

} // namespace
