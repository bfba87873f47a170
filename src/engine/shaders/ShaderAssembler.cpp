/*
 * Translates shader-assembly text into the byte program that a Program3D takes for upload.
 * assemble writes a seven-byte header, rebuilds the register table for the version, then hands the
 * lines one by one to assembleLine, which looks up the opcode and passes its operands to
 * assembleOperand; a finished instruction fills 24 bytes. The first error, kept in _error, stops
 * the loop and empties the result. The opcode and sampler tables are built once, by the first
 * constructor. The tables are shared between instances and the register table is cleared on each
 * assemble, so calls must not overlap, even on different objects.
 */
#include "engine/shaders/ShaderAssembler.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/Context3D.h"
#include "platform/Log.h"

namespace vantrel {

namespace {

// ---- Small text scanners. Each one reproduces one pattern of the assembly format exactly. ----

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isWordChar(char c) { return isAsciiLetter(c) || isDigit(c) || c == '_'; }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool isComponent(char c) { return c == 'x' || c == 'y' || c == 'z' || c == 'w'; }
bool isComponentNoCase(char c) { return isComponent(lower(c)); }

// Runs of form feed, line feed, carriage return and vertical tab separate lines.
std::vector<std::string> splitLines(std::string_view source) {
    // Starting with one empty line means the result is never empty, which assemble needs when it
    // reads lines[i] for an error message. A run of breaks counts once, so two lines with an empty
    // one between them are numbered 0 and 1.
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < source.size(); ++i) {
        char c = source[i];
        if (c == '\f' || c == '\n' || c == '\r' || c == '\v') {
            while (i + 1 < source.size() &&
                   (source[i + 1] == '\f' || source[i + 1] == '\n' || source[i + 1] == '\r' || source[i + 1] == '\v'))
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

std::string trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b])) ++b;
    while (e > b && isSpace(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

// Every run of word characters, '.', '-' and '+'.
std::vector<std::string> optionWords(std::string_view s) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < s.size()) {
        // Other characters separate words, so the brackets, commas and spaces of "<2d, clamp,
        // -0.5>" fall away and leave 2d, clamp and -0.5. The dot and the signs belong to a word so
        // that a bias stays in one piece.
        auto inWord = [&](char c) { return isWordChar(c) || c == '.' || c == '-' || c == '+'; };
        if (!inWord(s[i])) {
            ++i;
            continue;
        }
        size_t b = i;
        while (i < s.size() && inWord(s[i])) ++i;
        words.emplace_back(s.substr(b, i - b));
    }
    return words;
}

// [vof][acostdip]? without regard to case; returns the position after it or npos.
size_t scanRegisterName(std::string_view s, size_t p) {
    if (p >= s.size()) return std::string_view::npos;
    char c = lower(s[p]);
    if (c != 'v' && c != 'o' && c != 'f') return std::string_view::npos;
    ++p;
    // The second letter is optional because "v0" is a valid operand. This scan only checks the
    // shape; whether such a register exists is decided by the table lookup in assembleOperand.
    if (p < s.size()) {
        char d = lower(s[p]);
        if (d == 'a' || d == 'c' || d == 'o' || d == 's' || d == 't' || d == 'd' || d == 'i' || d == 'p') ++p;
    }
    return p;
}

size_t scanDigits(std::string_view s, size_t p) {
    while (p < s.size() && isDigit(s[p])) ++p;
    return p;
}

// An optional "." with one to four components (any case); returns the position after it.
size_t scanComponents(std::string_view s, size_t p) {
    if (p + 1 < s.size() && s[p] == '.' && isComponentNoCase(s[p + 1])) {
        // The bound p + 5 covers the dot and four letters; a fifth letter stays outside the match.
        size_t q = p + 2;
        while (q < s.size() && q < p + 5 && isComponentNoCase(s[q])) ++q;
        return q;
    }
    return p;
}

// vc[ name digits (.c(+ddd)?)? ] (.cccc)?   -- the only form with relative addressing.
size_t matchRelativeOperand(std::string_view s, size_t p) {
    // The result is the length of the match, or 0 for none. In "vc[va0.x+12].xy" q stops at the
    // dot after va0, r at the plus sign and close at the bracket, and the trailing components
    // bring the length to 15.
    if (p + 3 > s.size() || lower(s[p]) != 'v' || lower(s[p + 1]) != 'c' || s[p + 2] != '[') return 0;
    size_t q = scanRegisterName(s, p + 3);
    if (q == std::string_view::npos) return 0;
    q = scanDigits(s, q);
    size_t close = std::string_view::npos;
    if (q + 1 < s.size() && s[q] == '.' && isComponentNoCase(s[q + 1])) {
        size_t r = q + 2;
        if (r + 1 < s.size() && s[r] == '+' && isDigit(s[r + 1])) {
            size_t t = r + 1;
            while (t < s.size() && t < r + 4 && isDigit(s[t])) ++t;
            if (t < s.size() && s[t] == ']') close = t;
        }
        // The forms are tried from longest to shortest: component with offset, component alone,
        // then the bare register. An offset of more than three digits fits none of them, so the
        // operand is not taken as relative.
        if (close == std::string_view::npos && r < s.size() && s[r] == ']') close = r;
    }
    if (close == std::string_view::npos && q < s.size() && s[q] == ']') close = q;
    if (close == std::string_view::npos) return 0;
    return scanComponents(s, close + 1) - p;
}

// name digits (.cccc)?
size_t matchDirectOperand(std::string_view s, size_t p) {
    size_t q = scanRegisterName(s, p);
    if (q == std::string_view::npos) return 0;
    return scanComponents(s, scanDigits(s, q)) - p;
}

// All operand matches, left to right; text between them is ignored.
std::vector<std::string> operandMatches(std::string_view s) {
    std::vector<std::string> found;
    size_t p = 0;
    while (p < s.size()) {
        // The relative form must be tried first: the direct form would accept just the "vc" in
        // front of the bracket, then find the index register as a further operand and upset the
        // operand count.
        size_t n = matchRelativeOperand(s, p);
        if (n == 0) n = matchDirectOperand(s, p);
        if (n == 0) {
            ++p;
            continue;
        }
        found.emplace_back(s.substr(p, n));
        p += n;
    }
    return found;
}

// The first run of decimal digits, read as an unsigned number (saturating, so a huge index stays huge).
bool firstNumber(std::string_view s, uint64_t& value) {
    size_t p = 0;
    while (p < s.size() && !isDigit(s[p])) ++p;
    // Without a digit, value keeps what the caller put there; assembleOperand presets 0, so "op"
    // means register 0.
    if (p == s.size()) return false;
    value = 0;
    for (; p < s.size() && isDigit(s[p]); ++p) {
        uint64_t d = static_cast<uint64_t>(s[p] - '0');
        // The test comes before the multiplication, because a product that wrapped round could
        // turn into a small index and pass the range check.
        value = value > (UINT64_MAX - d) / 10 ? UINT64_MAX : value * 10 + d;
    }
    return true;
}

// The first "." followed by 1..maxLetters of x, y, z, w (lower case only). Returns "" when none.
std::string firstComponents(std::string_view s, size_t maxLetters) {
    // The result keeps its dot, so "0.xy" gives ".xy" and callers read the letters from position
    // 1. An empty result therefore means that no component was named.
    for (size_t p = 0; p + 1 < s.size(); ++p) {
        if (s[p] != '.' || !isComponent(s[p + 1])) continue;
        size_t q = p + 1;
        while (q < s.size() && q < p + 1 + maxLetters && isComponent(s[q])) ++q;
        return std::string(s.substr(p, q - p));
    }
    return {};
}

// The first run of one or two ASCII letters.
std::string firstLetters(std::string_view s) {
    for (size_t p = 0; p < s.size(); ++p) {
        if (!isAsciiLetter(s[p])) continue;
        size_t n = (p + 1 < s.size() && isAsciiLetter(s[p + 1])) ? 2 : 1;
        return std::string(s.substr(p, n));
    }
    return {};
}

uint32_t componentValue(char c) {
    // x 0, y 1, z 2; w (and anything else) 3.
    uint32_t v = static_cast<uint32_t>(static_cast<unsigned char>(c)) - static_cast<uint32_t>('x');
    // For w the unsigned subtraction wraps to a huge number, which this test turns into 3.
    return v > 2 ? 3 : v;
}

// Reads a sampler option word as a number the way the option list defines it: a decimal literal
// (optional sign, fraction, exponent), a hexadecimal literal or Infinity; anything else is NaN.
double wordToNumber(std::string_view w) {
    const double nan = std::nan("");
    // Hexadecimal is tested before any sign is taken off, so "0x10" reads as 16 while "-0x10" ends
    // up as NaN.
    if (w.size() > 2 && w[0] == '0' && (w[1] == 'x' || w[1] == 'X')) {
        double v = 0;
        for (size_t i = 2; i < w.size(); ++i) {
            char c = lower(w[i]);
            int d = isDigit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
            if (d < 0) return nan;
            v = v * 16 + d;
        }
        return v;
    }
    bool negative = false;
    size_t p = 0;
    if (p < w.size() && (w[p] == '+' || w[p] == '-')) negative = w[p++] == '-';
    std::string_view body = w.substr(p);
    if (body == "Infinity") return negative ? -HUGE_VAL : HUGE_VAL;
    size_t q = 0, digits = 0;
    while (q < body.size() && isDigit(body[q])) ++q, ++digits;
    if (q < body.size() && body[q] == '.') {
        ++q;
        while (q < body.size() && isDigit(body[q])) ++q, ++digits;
    }
    // digits counts both sides of the point, so "5." and ".5" are numbers but a lone "." is not.
    if (digits == 0) return nan;
    if (q < body.size() && (body[q] == 'e' || body[q] == 'E')) {
        size_t r = q + 1;
        if (r < body.size() && (body[r] == '+' || body[r] == '-')) ++r;
        size_t expDigits = r;
        while (r < body.size() && isDigit(body[r])) ++r;
        if (r == expDigits) return nan;
        q = r;
    }
    // The whole word has to be used up: "2x" is NaN, not 2.
    if (q != body.size()) return nan;
    std::string text(body);
    if (!text.empty() && text[0] == '.') text.insert(0, "0");
    double v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (res.ec == std::errc::result_out_of_range) v = HUGE_VAL; // only very large exponents get here
    return negative ? -v : v;
}

// The low byte of the integer part (toward zero) of bias times 8; NaN and infinities give 0.
uint8_t biasByte(double bias) {
    // The bias is stored in eighths as a signed byte in two's complement: 0.3 becomes 2.4 and then
    // 2, while -0.5 becomes -4, which is written as 252. Values outside the byte's range wrap.
    double t = std::trunc(bias * 8.0);
    if (!std::isfinite(t)) return 0;
    double m = std::fmod(t, 256.0);
    if (m < 0) m += 256.0;
    return static_cast<uint8_t>(m);
}

std::string numberText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[40];
    // Whole numbers below 1e15 are printed without a fraction or exponent; the rest get up to 15
    // significant digits. The text is used in log messages, not in the program bytes.
    if (v == std::trunc(v) && std::fabs(v) < 1e15)
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

void putU8(std::vector<uint8_t>& out, uint32_t v) { out.push_back(static_cast<uint8_t>(v)); }
void putU16(std::vector<uint8_t>& out, uint32_t v) {
    // Low byte first, so 0x1234 is written as 34 12; putU32 keeps the same order. The cast in
    // putU8 drops the higher bits, so callers need not mask them.
    putU8(out, v);
    putU8(out, v >> 8);
}
void putU32(std::vector<uint8_t>& out, uint32_t v) {
    putU16(out, v);
    putU16(out, v >> 16);
}

} // namespace

// What one assemble call carries from line to line.
struct ShaderAssembler::LineState {
    bool isFrag = false;
    uint32_t version = 1;
    // Instructions emitted so far, checked against MAX_OPCODES.
    uint32_t nops = 0;
    std::vector<std::string> opts; // the sampler options in force
};

bool ShaderAssembler::initialized = false;

ShaderAssembler::OpMap& ShaderAssembler::OPMAP() {
    // A static inside the function is created on first use, so an assembler made during static
    // initialization still finds its table. The other two tables work the same way.
    static OpMap map;
    return map;
}

ShaderAssembler::RegMap& ShaderAssembler::REGMAP() {
    static RegMap map;
    return map;
}

ShaderAssembler::SampleMap& ShaderAssembler::SAMPLEMAP() {
    static SampleMap map;
    return map;
}

ShaderAssembler::ShaderAssembler(bool debugging) : debugEnabled(debugging) {
    if (!initialized) init();
}

void ShaderAssembler::init() {
    initialized = true;
    OpMap& ops = OPMAP();
    auto op = [&](std::string_view name, uint32_t numRegister, uint32_t emitCode, uint32_t flags) {
        ops[std::string(name)] = std::make_shared<const OpCode>(std::string(name), numRegister, emitCode, flags);
    };
    // The operand count includes the destination, so MOV has 2, while the OP_NO_DEST rows count
    // sources alone. Names must be three characters long, because assembleLine looks up exactly
    // the first three of a line. A row without a destination can have two operands at most: a
    // third would need more than the 160 operand bits and wrap the pad counter.
    op(MOV, 2, 0x00, 0);
    op(ADD, 3, 0x01, 0);
    op(SUB, 3, 0x02, 0);
    op(MUL, 3, 0x03, 0);
    op(DIV, 3, 0x04, 0);
    op(RCP, 2, 0x05, 0);
    op(MIN, 3, 0x06, 0);
    op(MAX, 3, 0x07, 0);
    op(FRC, 2, 0x08, 0);
    op(SQT, 2, 0x09, 0);
    op(RSQ, 2, 0x0a, 0);
    op(POW, 3, 0x0b, 0);
    op(LOG, 2, 0x0c, 0);
    op(EXP, 2, 0x0d, 0);
    op(NRM, 2, 0x0e, 0);
    op(SIN, 2, 0x0f, 0);
    op(COS, 2, 0x10, 0);
    op(CRS, 3, 0x11, 0);
    op(DP3, 3, 0x12, 0);
    op(DP4, 3, 0x13, 0);
    op(ABS, 2, 0x14, 0);
    op(NEG, 2, 0x15, 0);
    op(SAT, 2, 0x16, 0);
    op(M33, 3, 0x17, OP_SPECIAL_MATRIX);
    op(M44, 3, 0x18, OP_SPECIAL_MATRIX);
    op(M34, 3, 0x19, OP_SPECIAL_MATRIX);
    op(DDX, 2, 0x1a, OP_VERSION2 | OP_FRAG_ONLY);
    op(DDY, 2, 0x1b, OP_VERSION2 | OP_FRAG_ONLY);
    op(IFE, 2, 0x1c, OP_NO_DEST | OP_VERSION2 | OP_INCNEST | OP_SCALAR);
    op(INE, 2, 0x1d, OP_NO_DEST | OP_VERSION2 | OP_INCNEST | OP_SCALAR);
    op(IFG, 2, 0x1e, OP_NO_DEST | OP_VERSION2 | OP_INCNEST | OP_SCALAR);
    op(IFL, 2, 0x1f, OP_NO_DEST | OP_VERSION2 | OP_INCNEST | OP_SCALAR);
    op(ELS, 0, 0x20, OP_NO_DEST | OP_VERSION2 | OP_INCNEST | OP_DECNEST | OP_SCALAR);
    op(EIF, 0, 0x21, OP_NO_DEST | OP_VERSION2 | OP_DECNEST | OP_SCALAR);
    op(TED, 3, 0x26, OP_FRAG_ONLY | OP_SPECIAL_TEX | OP_VERSION2);
    op(KIL, 1, 0x27, OP_NO_DEST | OP_FRAG_ONLY);
    op(TEX, 3, 0x28, OP_FRAG_ONLY | OP_SPECIAL_TEX);
    op(SGE, 3, 0x29, 0);
    op(SLT, 3, 0x2a, 0);
    op(SGN, 2, 0x2b, 0);
    op(SEQ, 3, 0x2c, 0);
    op(SNE, 3, 0x2d, 0);

    SampleMap& samplers = SAMPLEMAP();
    auto sampler = [&](std::string_view name, uint32_t flag, uint32_t mask) {
        samplers[std::string(name)] = std::make_shared<const Sampler>(std::string(name), flag, mask);
    };
    // Words with the same shift share one field and replace each other, as REPEAT and CLAMP do.
    // Those at SAMPLER_SPECIAL_SHIFT are separate bits that add up, so CENTROID with SINGLE gives
    // 3.
    sampler(RGBA, SAMPLER_TYPE_SHIFT, 0);
    sampler(DXT1, SAMPLER_TYPE_SHIFT, 1);
    sampler(DXT5, SAMPLER_TYPE_SHIFT, 2);
    sampler(VIDEO, SAMPLER_TYPE_SHIFT, 3);
    sampler(D2, SAMPLER_DIM_SHIFT, 0);
    sampler(D3, SAMPLER_DIM_SHIFT, 2);
    sampler(CUBE, SAMPLER_DIM_SHIFT, 1);
    sampler(MIPNEAREST, SAMPLER_MIPMAP_SHIFT, 1);
    sampler(MIPLINEAR, SAMPLER_MIPMAP_SHIFT, 2);
    sampler(MIPNONE, SAMPLER_MIPMAP_SHIFT, 0);
    sampler(NOMIP, SAMPLER_MIPMAP_SHIFT, 0);
    sampler(NEAREST, SAMPLER_FILTER_SHIFT, 0);
    sampler(LINEAR, SAMPLER_FILTER_SHIFT, 1);
    sampler(CENTROID, SAMPLER_SPECIAL_SHIFT, 1);
    sampler(SINGLE, SAMPLER_SPECIAL_SHIFT, 2);
    sampler(IGNORESAMPLER, SAMPLER_SPECIAL_SHIFT, 4);
    sampler(REPEAT, SAMPLER_REPEAT_SHIFT, 1);
    sampler(WRAP, SAMPLER_REPEAT_SHIFT, 1);
    sampler(CLAMP, SAMPLER_REPEAT_SHIFT, 0);
}

void ShaderAssembler::initregmap(uint32_t version, bool ignorelimits) {
    RegMap& regs = REGMAP();
    // The limits depend on the version and on ignorelimits, so nothing may remain from the
    // previous program.
    regs.clear();
    const bool v1 = version == 1;
    auto range = [&](uint32_t forVersion1, uint32_t otherwise) {
        // This is the highest index allowed, not a count: 127 for vertex constants in version 1
        // admits vc0 to vc127.
        return ignorelimits ? 1024u : (v1 ? forVersion1 : otherwise);
    };
    auto reg = [&](std::string_view name, const char* longName, uint32_t emitCode, uint32_t r, uint32_t flags) {
        regs[std::string(name)] = std::make_shared<const Register>(std::string(name), longName, emitCode, r, flags);
    };
    reg(VA, "vertex attribute", 0, range(7, 7), REG_VERT | REG_READ);
    reg(VC, "vertex constant", 1, range(127, 250), REG_VERT | REG_READ);
    reg(VT, "vertex temporary", 2, range(7, 27), REG_VERT | REG_WRITE | REG_READ);
    reg(VO, "vertex output", 3, range(0, 0), REG_VERT | REG_WRITE);
    reg(VI, "varying", 4, range(7, 11), REG_VERT | REG_FRAG | REG_READ | REG_WRITE);
    reg(FC, "fragment constant", 1, range(27, 63), REG_FRAG | REG_READ);
    reg(FT, "fragment temporary", 2, range(7, 27), REG_FRAG | REG_READ | REG_WRITE);
    reg(FS, "texture sampler", 5, range(7, 7), REG_FRAG | REG_READ);
    reg(FO, "fragment output", 3, range(0, 3), REG_FRAG | REG_WRITE);
    reg(FD, "fragment depth output", 6, range(0xFFFFFFFFu, 0), REG_FRAG | REG_WRITE);
    // Alternative names share the record of their target.
    regs["op"] = regs[std::string(VO)];
    regs["i"] = regs[std::string(VI)];
    regs["v"] = regs[std::string(VI)];
    regs["oc"] = regs[std::string(FO)];
    regs["od"] = regs[std::string(FD)];
    regs["fi"] = regs[std::string(VI)];
}

std::shared_ptr<platform::Program3D> ShaderAssembler::assemble2(platform::Context3D& ctx3d, uint32_t version,
                                                                std::string_view vertexsrc,
                                                                std::string_view fragmentsrc) {
    // assemble returns its bytes by value, so the vertex program survives the fragment call, which
    // starts by replacing _shadercode.
    std::vector<uint8_t> vertex = assemble(VERTEX, vertexsrc, version);
    std::vector<uint8_t> fragment = assemble(FRAGMENT, fragmentsrc, version);
    std::shared_ptr<platform::Program3D> program = ctx3d.createProgram();
    program->upload(vertex, fragment);
    return program;
}

std::vector<uint8_t> ShaderAssembler::assemble(std::string_view mode, std::string_view source, uint32_t version,
                                               bool ignorelimits) {
    const auto start = std::chrono::steady_clock::now();
    _shadercode = std::vector<uint8_t>();
    _error.clear();

    LineState state;
    state.version = version;
    if (mode == FRAGMENT) {
        state.isFrag = true;
    } else if (mode != VERTEX) {
        // With an error already set, the line loop below does not run; the header written in
        // between is dropped again, and the caller gets the message with no bytes.
        _error = "ERROR: mode needs to be \"fragment\" or \"vertex\" but is \"" + std::string(mode) + "\".";
    }

    // The header is a marker byte, the version in four bytes, a second marker and the program
    // type. A version 1 fragment program starts with a0 01 00 00 00 a1 01.
    putU8(_shadercode, 0xa0);
    putU32(_shadercode, version);
    putU8(_shadercode, 0xa1);
    putU8(_shadercode, state.isFrag ? 1 : 0);

    initregmap(version, ignorelimits);

    const std::vector<std::string> lines = splitLines(source);
    size_t i = 0;
    for (; i < lines.size() && _error.empty(); ++i) {
        assembleLine(state, lines[i], i);
        // Leaving before the loop's ++i keeps i on the failing line, which the message below
        // quotes.
        if (!_error.empty()) break;
    }

    if (!_error.empty()) {
        _error += "\n  at line " + std::to_string(i) + " " + lines[i];
        // A failed line may already have written its opcode and some operands. Clearing everything
        // here is what lets assembleLine and assembleOperand return in the middle of an
        // instruction.
        _shadercode.clear();
        platform::log(_error);
    }

    if (debugEnabled) {
        std::string dump = "assembled program bytes:";
        static const char* hex = "0123456789abcdef";
        for (size_t index = 0; index < _shadercode.size(); ++index) {
            // Rows hold 16 bytes in groups of four, so each group is one 32-bit unit counted from
            // the start of the header; instructions begin at byte 7 and do not line up with the
            // groups.
            if (index % 16 == 0) dump += "\n";
            if (index % 4 == 0) dump += " ";
            dump += hex[_shadercode[index] >> 4];
            dump += hex[_shadercode[index] & 0xF];
        }
        platform::log(dump);
    }

    if (verbose) {
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Rounded down to whole milliseconds and then shown in seconds: 12.7 ms is logged as
        // 0.012s.
        platform::log("ShaderAssembler.assemble time: " + numberText(std::floor(ms) / 1000) + "s");
    }
    return _shadercode;
}

void ShaderAssembler::assembleLine(LineState& state, const std::string& text, size_t lineNumber) {
    std::string line = trim(text);

    size_t comment = line.find("//");
    // The comment goes before the option search, so a "<...>" inside a comment does not change the
    // options in force. A line that is only a comment becomes empty and is skipped below without a
    // warning.
    if (comment != std::string::npos) line.resize(comment);

    // A "<...>" group sets the sampler options from here on.
    size_t lastClose = line.rfind('>');
    if (lastClose != std::string::npos) {
        size_t open = line.find('<');
        if (open != std::string::npos && open < lastClose) {
            // For "tex oc, v0, fs0 <2d, clamp, linear, mipnone>" this keeps the four option words,
            // and the line shrinks to "tex oc, v0, fs0 ". The cut matters because operandMatches
            // would otherwise search the option words for register names.
            state.opts = optionWords(std::string_view(line).substr(open));
            line.resize(open);
        }
    }

    std::shared_ptr<const OpCode> op;
    bool hasWord = line.size() >= 3 && isWordChar(line[0]) && isWordChar(line[1]) && isWordChar(line[2]);
    if (hasWord) {
        auto it = OPMAP().find(std::string_view(line).substr(0, 3));
        if (it != OPMAP().end()) op = it->second;
        if (debugEnabled) platform::log(op ? op->toString() : "null");
    }
    if (!op) {
        // An unknown opcode is logged and skipped, not treated as an error, so the rest of the
        // program is still assembled. Shorter leftovers, such as blank lines, pass silently.
        if (line.size() >= 3) platform::log("warning: bad line " + std::to_string(lineNumber) + ": " + text);
        return;
    }

    // The mnemonic has to go before the operand search: in "mov op, va0" its letters o and v would
    // match as two more registers, making four operands where two are expected.
    line.erase(0, op->name().size());

    if ((op->flags() & OP_VERSION2) && state.version < 2) {
        _error = "error: opcode requires version 2.";
        return;
    }
    if ((op->flags() & OP_VERT_ONLY) && state.isFrag) {
        _error = "error: opcode is only allowed in vertex programs.";
        return;
    }
    if ((op->flags() & OP_FRAG_ONLY) && !state.isFrag) {
        _error = "error: opcode is only allowed in fragment programs.";
        return;
    }

    if (verbose) platform::log("emit opcode=" + op->toString());
    putU32(_shadercode, op->emitCode());
    // Exactly MAX_OPCODES instructions are accepted. ignorelimits does not lift this limit; it
    // only widens the register ranges.
    if (++state.nops > MAX_OPCODES) {
        _error = "error: too many opcodes. maximum is " + std::to_string(MAX_OPCODES) + ".";
        return;
    }

    std::vector<std::string> operands = operandMatches(line);
    // Text that matches no register form is ignored by the scanner, so a mistyped operand usually
    // shows up here as a wrong count.
    if (operands.size() != op->numRegister()) {
        _error = "error: wrong number of operands. found " + std::to_string(operands.size()) + " but expected " +
                 std::to_string(op->numRegister()) + ".";
        return;
    }

    // Operand space in bits: two sources of 64 and a destination of 32. assembleOperand subtracts
    // what it writes, and the remainder is filled with zeros so that instructions keep one fixed
    // size.
    uint32_t pad = 64 + 64 + 32;
    for (size_t j = 0; j < operands.size(); ++j) {
        assembleOperand(state, *op, j, operands[j], pad);
        if (!_error.empty()) return;
    }
    // mov uses 32 + 64 bits and leaves 64, which is eight zero bytes; an instruction without
    // operands gets all 20.
    for (uint32_t bits = 0; bits < pad; bits += 8) putU8(_shadercode, 0);
}

void ShaderAssembler::assembleOperand(LineState& state, const OpCode& op, size_t j, std::string operand,
                                      uint32_t& pad) {
    const std::string jText = std::to_string(j);

    // Relative addressing: the bracketed part is remembered and stands as index 0 in the operand.
    std::string relative;
    bool isRelative = false;
    size_t open = operand.find('[');
    size_t close = operand.rfind(']');
    if (open != std::string::npos && close != std::string::npos && close > open) {
        relative = operand.substr(open, close - open + 1);
        // "vc[va0.x+12].xy" becomes "vc0.xy", with "[va0.x+12]" kept in relative. This way the
        // component of the index register is not mistaken for the swizzle of the operand itself.
        operand.replace(open, relative.size(), "0");
        isRelative = true;
        if (verbose) platform::log("IS REL");
    }

    size_t nameLength = 0;
    while (nameLength < 2 && nameLength < operand.size() && isAsciiLetter(operand[nameLength])) ++nameLength;
    if (nameLength == 0) {
        _error = "error: could not parse operand " + jText + " (" + operand + ").";
        return;
    }
    auto found = REGMAP().find(std::string_view(operand).substr(0, nameLength));
    std::shared_ptr<const Register> reg = found != REGMAP().end() ? found->second : nullptr;
    if (debugEnabled) platform::log(reg ? reg->toString() : "null");
    if (!reg) {
        _error = "error: could not find register name for operand " + jText + " (" + operand + ").";
        return;
    }

    if (state.isFrag) {
        if (!(reg->flags() & REG_FRAG)) {
            _error = "error: register operand " + jText + " (" + operand + ") only allowed in vertex programs.";
            return;
        }
        if (isRelative) {
            _error = "error: register operand " + jText + " (" + operand +
                     ") relative adressing not allowed in fragment programs.";
            return;
        }
    } else if (!(reg->flags() & REG_VERT)) {
        _error = "error: register operand " + jText + " (" + operand + ") only allowed in fragment programs.";
        return;
    }

    // Cut after the record's name; a name given by an alias loses just its first letter.
    size_t namePos = operand.find(reg->name());
    // An alias finds the record of its target, whose name need not occur in the text. What the
    // shorter cut leaves does no harm: "oc.xyz" becomes "c.xyz", and the number and component
    // searches step over the c.
    size_t cut = namePos == std::string::npos ? reg->name().size() - 1 : namePos + reg->name().size();
    operand.erase(0, std::min(cut, operand.size()));

    uint64_t index = 0;
    // For a relative operand the number comes from the brackets, so index is that of the index
    // register, 0 for va0. The constant offset after the plus sign is read separately below.
    firstNumber(isRelative ? std::string_view(relative) : std::string_view(operand), index);
    // The range is the last valid index, hence the comparison with < and the + 1 in the message:
    // in version 1, vc127 passes and vc128 exceeds the limit of 128. The sum is done in 64 bits
    // because 0xFFFFFFFF + 1 would wrap to 0 in 32.
    if (static_cast<uint64_t>(reg->range()) < index) {
        _error = "error: register operand " + jText + " (" + operand + ") index exceeds limit of " +
                 std::to_string(static_cast<uint64_t>(reg->range()) + 1) + ".";
        return;
    }

    const std::string components = firstComponents(operand, 4);
    const bool isDest = j == 0 && !(op.flags() & OP_NO_DEST);
    const bool isSampler = j == 2 && (op.flags() & OP_SPECIAL_TEX);
    // The 32 bits of a destination have no room for an index register, its component and an
    // offset; only the 64-bit source form does.
    if (isRelative && isDest) {
        _error = "error: relative can not be destination";
        return;
    }

    uint32_t maskOrSwizzle = 0;
    if (!components.empty()) {
        // A destination gets one bit per component, so .xyz is 1 + 2 + 4 = 7 and their order does
        // not matter. A source gets two bits per position, lowest first, so the order is kept.
        uint32_t cv = 0;
        size_t k = 1;
        for (; k < components.size(); ++k) {
            cv = componentValue(components[k]);
            if (isDest)
                maskOrSwizzle |= 1u << cv;
            else
                maskOrSwizzle |= cv << ((k - 1) << 1);
        }
        // A short swizzle repeats its last component up to four: .xy is read as xyyy, which gives
        // 0 + 4 + 16 + 64 = 0x54.
        if (!isDest)
            for (; k <= 4; ++k) maskOrSwizzle |= cv << ((k - 1) << 1);
    } else {
        // Without components a destination writes all four, and a source reads them in order: 0xE4
        // is 3, 2, 1, 0 in pairs of bits from the top, which is xyzw.
        maskOrSwizzle = isDest ? 0x0F : 0xE4;
    }

    uint32_t relType = 0, relSel = 0;
    int64_t relOffset = 0;
    if (isRelative) {
        const std::string indexName = firstLetters(relative);
        auto rel = indexName.empty() ? REGMAP().end() : REGMAP().find(indexName);
        if (rel == REGMAP().end()) {
            _error = "error: bad index register";
            return;
        }
        // The type code of the index register, 0 for a vertex attribute, is stored beside that of
        // the operand itself.
        relType = rel->second->emitCode();
        const std::string select = firstComponents(relative, 1);
        // The index is a single value, so one component must be named: "vc[va0]" matches as an
        // operand but fails here.
        if (select.empty()) {
            _error = "error: bad index register select";
            return;
        }
        relSel = componentValue(select[1]);
        size_t plus = 0;
        while ((plus = relative.find('+', plus)) != std::string::npos) {
            if (plus + 1 < relative.size() && isDigit(relative[plus + 1])) {
                // At most three digits are read, the same limit as in matchRelativeOperand.
                // Without an offset the value stays 0.
                for (size_t q = plus + 1; q < relative.size() && q < plus + 4 && isDigit(relative[q]); ++q)
                    relOffset = relOffset * 10 + (relative[q] - '0');
                break;
            }
            ++plus;
        }
        // The offset is written as one byte, so +255 is the largest that fits.
        if (relOffset < 0 || relOffset > 255) {
            _error = "error: index offset " + std::to_string(relOffset) + " out of bounds. [0..255]";
            return;
        }
        if (verbose)
            platform::log("RELATIVE: type=" + std::to_string(relType) + "==" + indexName +
                          " sel=" + std::to_string(relSel) + "==" + select + " idx=" + std::to_string(index) +
                          " offset=" + std::to_string(relOffset));
    }

    if (verbose)
        platform::log("  emit argcode=" + reg->toString() + "[" + std::to_string(index) + "][" +
                      std::to_string(maskOrSwizzle) + "]");

    const uint32_t index16 = static_cast<uint32_t>(index & 0xFFFF);
    if (isDest) {
        // Destination layout: index in two bytes, write mask, register type. A plain "op" is
        // written as 00 00 0f 03.
        putU16(_shadercode, index16);
        putU8(_shadercode, maskOrSwizzle);
        putU8(_shadercode, reg->emitCode());
        pad -= 32;
    } else if (isSampler) {
        if (verbose) platform::log("  emit sampler");
        // The low bits carry the register type, the same 5 that the register table gives to the
        // texture sampler; the options are placed above it. The log line further down subtracts it
        // to show the options alone.
        uint32_t samplerBits = 5;
        double bias = 0;
        for (const std::string& word : state.opts) {
            if (verbose) platform::log("    opt: " + word);
            auto option = SAMPLEMAP().find(word);
            if (option == SAMPLEMAP().end()) {
                // A word that is not in the table is taken as the bias, and the last such word
                // wins. One that is not a number either becomes NaN, which biasByte stores as 0.
                bias = wordToNumber(word);
                if (verbose) platform::log("    bias: " + numberText(bias));
            } else {
                const Sampler& s = *option->second;
                // Clearing the field first lets a later word replace an earlier one: "repeat,
                // clamp" ends with 0 there and "clamp, repeat" with 1. The special field is left
                // alone so that its bits can add up.
                if (s.flag() != SAMPLER_SPECIAL_SHIFT) samplerBits &= ~(0xFu << s.flag());
                samplerBits |= s.mask() << s.flag();
            }
        }
        putU16(_shadercode, index16);
        putU8(_shadercode, biasByte(bias));
        putU8(_shadercode, 0);
        putU32(_shadercode, samplerBits);
        if (verbose) platform::log("    bits: " + std::to_string(samplerBits - 5));
        pad -= 64;
    } else {
        if (j == 0) {
            // The two sources must start at the same place in each instruction, so the destination
            // slot is filled even when it has no meaning.
            putU32(_shadercode, 0); // the empty destination of an instruction without one
            pad -= 32;
        }
        putU16(_shadercode, index16);
        putU8(_shadercode, static_cast<uint32_t>(relOffset));
        putU8(_shadercode, maskOrSwizzle);
        putU8(_shadercode, reg->emitCode());
        putU8(_shadercode, relType);
        // The top bit marks relative addressing, and the low bits name the component of the index
        // register. "vc[va0.x+12].xy" is written in full as 00 00 0c 54 01 00 00 80.
        putU16(_shadercode, isRelative ? (relSel | (1u << 15)) : 0);
        pad -= 64;
    }
}

} // namespace vantrel
