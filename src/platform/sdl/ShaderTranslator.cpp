/*
 * Compiles version 1 shader bytes to GLSL in one pass over fixed-size instructions. The private
 * translate checks the header, then hands each instruction to a Builder, which decodes the
 * operands, notes the registers they touch and appends one statement to the body text. The
 * declarations depend on what the whole program used, so finish() writes them in front of the body
 * only after the last instruction. The first problem stops the pass and its reason travels back in
 * the Result. For a linked pair the fragment program goes first, because the varyings it reads
 * must be known when the vertex program is built.
 */
#include "platform/sdl/ShaderTranslator.h"

#include <algorithm>
#include <cstdio>

namespace vantrel::platform {

namespace {

// One byte 0xA0, four bytes of version, one byte 0xA1 and one byte of program type.
constexpr size_t kHeaderSize = 7;
// Four bytes of opcode, four of destination, then two source operands of eight bytes each: 4 + 4 +
// 8 + 8 = 24.
constexpr size_t kInstructionSize = 24;

// Register type codes in the program bytes.
constexpr uint8_t kAttribute = 0;
constexpr uint8_t kConstant = 1;
constexpr uint8_t kTemporary = 2;
constexpr uint8_t kOutput = 3;
constexpr uint8_t kVarying = 4;
constexpr uint8_t kSampler = 5;
constexpr uint8_t kDepthOutput = 6;

// Indexes are checked against this before they become bit positions in the register masks or an
// index into samplers_, which has kMaxSamplers (also 8) entries.
constexpr uint32_t kRegisterCount = 8; // attributes, temporaries, varyings, samplers

using SamplerFlags = ShaderTranslator::SamplerFlags;
using SamplerDimension = ShaderTranslator::SamplerDimension;

// Decides which operands are decoded and what form the expression takes. A new kind needs a case
// in Builder::instruction, and also a place in its `binary` or `matrix` test if it reads a second
// source.
enum class Kind {
    Unary,     // component-wise, one source
    Binary,    // component-wise, two sources
    Compare,   // component-wise comparison giving 1.0 or 0.0
    Dot3,
    Dot4,
    Normalize,
    Cross,
    Matrix33,
    Matrix34,
    Matrix44,
    Kill,
    Texture,
};

struct OpInfo {
    const char* name;
    Kind kind;
    const char* glsl; // function, operator or comparison, by kind
    bool fragmentOnly;
};

// Opcodes of version-1 programs, by code.
const OpInfo* opInfo(uint32_t code) {
    // The position in the table is the opcode, from mov at 0 to m34 at 0x19, so entries must not
    // be reordered.
    static const OpInfo table[] = {
        {"mov", Kind::Unary, "", false},         {"add", Kind::Binary, "+", false},
        {"sub", Kind::Binary, "-", false},       {"mul", Kind::Binary, "*", false},
        {"div", Kind::Binary, "/", false},       {"rcp", Kind::Unary, "rcp", false},
        {"min", Kind::Binary, "min", false},     {"max", Kind::Binary, "max", false},
        {"frc", Kind::Unary, "fract", false},    {"sqt", Kind::Unary, "sqrt", false},
        {"rsq", Kind::Unary, "inversesqrt", false}, {"pow", Kind::Binary, "pow", false},
        {"log", Kind::Unary, "log2", false},     {"exp", Kind::Unary, "exp2", false},
        {"nrm", Kind::Normalize, "", false},     {"sin", Kind::Unary, "sin", false},
        {"cos", Kind::Unary, "cos", false},      {"crs", Kind::Cross, "", false},
        {"dp3", Kind::Dot3, "", false},          {"dp4", Kind::Dot4, "", false},
        {"abs", Kind::Unary, "abs", false},      {"neg", Kind::Unary, "neg", false},
        {"sat", Kind::Unary, "sat", false},      {"m33", Kind::Matrix33, "", false},
        {"m44", Kind::Matrix44, "", false},      {"m34", Kind::Matrix34, "", false},
    };
    static const OpInfo kil{"kil", Kind::Kill, "", true};
    static const OpInfo tex{"tex", Kind::Texture, "", true};
    // Opcodes 0x29 to 0x2d in order. sgn takes one source but sits here because its code, 0x2b,
    // falls between the comparisons.
    static const OpInfo compares[] = {
        {"sge", Kind::Compare, ">=", false}, {"slt", Kind::Compare, "<", false}, {"sgn", Kind::Unary, "sign", false},
        {"seq", Kind::Compare, "==", false}, {"sne", Kind::Compare, "!=", false},
    };
    if (code < sizeof table / sizeof table[0]) return &table[code];
    if (code == 0x27) return &kil;
    if (code == 0x28) return &tex;
    if (code >= 0x29 && code <= 0x2d) return &compares[code - 0x29];
    return nullptr;
}

// These codes are rejected as well; knowing them only gives a more exact error message.
bool isVersion2Opcode(uint32_t code) { return (code >= 0x1a && code <= 0x21) || code == 0x26; }

// Little-endian, put together byte by byte so that the input needs no alignment: 0x34 0x12 gives
// 0x1234.
uint32_t rd16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t rd32(const uint8_t* p) {
    // The casts matter for the top byte: shifting a promoted int left by 24 could run into its
    // sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

std::string hex2(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%02x", v);
    return buf;
}

// GLSL ES 1.00 does not convert int to float implicitly, so a whole number needs a decimal point:
// 3 prints as "3" and becomes "3.0", while 0.125 stays as it is.
std::string floatLiteral(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    std::string s = buf;
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

const char kLetters[] = "xyzw";

struct Destination {
    uint32_t index;
    uint32_t mask;
    uint8_t type;
};

// One eight-byte source operand. When `relative` is set, `index` and `indexType` name the register
// that holds the run-time index, `select` picks its component, and `offset` is the constant to
// count from.
struct Source {
    uint32_t index;
    uint32_t offset;
    uint32_t swizzle;
    uint8_t type;
    uint8_t indexType;
    uint32_t select;
    bool relative;
};

// The texture operand of tex. `bias` is in eighths of a mipmap level; `bits` packs the register
// type and the sampler flags.
struct SamplerToken {
    uint32_t index;
    int8_t bias;
    uint32_t bits;
};

// Builds one shader; fails at the first problem with a reason.
class Builder {
public:
    // The extra varyings start out as used, so finish() declares and zeroes them even if no
    // instruction writes them.
    Builder(bool fragment, uint32_t extraVaryings) : fragment_(fragment), varyings_(extraVaryings) {}

    // Needs kInstructionSize readable bytes at p. On false the reason is in error() and the
    // builder may hold half-recorded state, so the caller must stop there.
    bool instruction(size_t number, const uint8_t* p) {
        number_ = number;
        const uint32_t code = rd32(p);
        const OpInfo* op = opInfo(code);
        if (!op) {
            if (isVersion2Opcode(code)) return fail("opcode " + hex2(code) + " is not available in version 1");
            return fail("unknown opcode " + hex2(code));
        }
        opName_ = op->name;
        if (op->fragmentOnly && !fragment_) return fail("only allowed in fragment programs");

        // kil has no destination, so it is handled before the destination bytes are decoded; those
        // bytes are ignored.
        if (op->kind == Kind::Kill) {
            Source a;
            if (!source(p + 8, a)) return false;
            // Only one component is tested, the one the swizzle puts in the x position.
            body_ += "    if (" + select(a, "x") + " < 0.0) discard;\n";
            return true;
        }

        Destination d;
        if (!destination(p + 4, d)) return false;
        Source a;
        if (!source(p + 8, a)) return false;
        // Zeroed because only some kinds fill them. The bytes from 16 on are not looked at for
        // operations with a single source.
        Source b{};
        SamplerToken s{};
        const bool binary = op->kind == Kind::Binary || op->kind == Kind::Compare || op->kind == Kind::Dot3 ||
                            op->kind == Kind::Dot4 || op->kind == Kind::Cross;
        const bool matrix =
            op->kind == Kind::Matrix33 || op->kind == Kind::Matrix34 || op->kind == Kind::Matrix44;
        if (binary && !source(p + 16, b)) return false;
        // The row count makes the range check cover every register of the matrix, even if the
        // write mask uses fewer rows.
        if (matrix && !matrixSource(p + 16, b, op->kind == Kind::Matrix44 ? 4 : 3)) return false;
        if (op->kind == Kind::Texture && !sampler(p + 16, s)) return false;

        // Operations that give three components leave w alone.
        std::string mask = maskLetters(d.mask);
        if (op->kind == Kind::Normalize || op->kind == Kind::Cross || op->kind == Kind::Matrix33 ||
            op->kind == Kind::Matrix34) {
            // maskLetters lists components in xyzw order, so w can only be the last letter.
            if (!mask.empty() && mask.back() == 'w') mask.pop_back();
            // A mask of w alone leaves nothing to write. The operands have still been checked and
            // their registers noted.
            if (mask.empty()) return true;
        }
        const size_t n = mask.size();
        std::string expr;
        switch (op->kind) {
        case Kind::Unary: {
            // Selecting by the write mask gives the source as many components as the destination:
            // mask xz with a plain swizzle reads .xz.
            const std::string x = select(a, mask);
            const std::string f = op->glsl;
            if (f.empty())
                expr = x;
            else if (f == "rcp")
                expr = "1.0 / " + x;
            else if (f == "neg")
                expr = "-" + x;
            else if (f == "sat")
                expr = "clamp(" + x + ", 0.0, 1.0)";
            else
                expr = f + "(" + x + ")";
            break;
        }
        case Kind::Binary: {
            const std::string x = select(a, mask), y = select(b, mask);
            const std::string f = op->glsl;
            // One character means an infix operator such as +; a longer name such as min is a
            // function call.
            if (f.size() == 1)
                expr = x + " " + f + " " + y;
            else
                expr = f + "(" + x + ", " + y + ")";
            break;
        }
        case Kind::Compare: {
            const std::string x = select(a, mask), y = select(b, mask);
            // The GLSL comparison functions accept only vectors, so a single component uses the
            // operator. Either way the conversion from bool gives 1.0 or 0.0.
            if (n == 1) {
                expr = "float(" + x + " " + op->glsl + " " + y + ")";
            } else {
                const std::string cmp = std::string(op->glsl) == ">="   ? "greaterThanEqual"
                                        : std::string(op->glsl) == "<"  ? "lessThan"
                                        : std::string(op->glsl) == "==" ? "equal"
                                                                        : "notEqual";
                expr = vecType(n) + "(" + cmp + "(" + x + ", " + y + "))";
            }
            break;
        }
        case Kind::Dot3:
        case Kind::Dot4: {
            const char* comps = op->kind == Kind::Dot3 ? "xyz" : "xyzw";
            const std::string dot = "dot(" + select(a, comps) + ", " + select(b, comps) + ")";
            // A dot product is a single number, so it is repeated in every written component: mask
            // xyz gives vec3(dot(...)).
            expr = n == 1 ? dot : vecType(n) + "(" + dot + ")";
            break;
        }
        case Kind::Normalize:
            // The length must come from all three components, so the mask is applied to the result
            // and not to the source.
            expr = pick("normalize(" + select(a, "xyz") + ")", mask, "xyz");
            break;
        case Kind::Cross:
            expr = pick("cross(" + select(a, "xyz") + ", " + select(b, "xyz") + ")", mask, "xyz");
            break;
        case Kind::Matrix33:
        case Kind::Matrix34:
        case Kind::Matrix44: {
            // Row k of the matrix is the register k after the second source; result component k is
            // the dot product of the first source with row k.
            const char* comps = op->kind == Kind::Matrix33 ? "xyz" : "xyzw";
            std::string parts;
            // Only the rows the mask asks for are computed. m44 with mask xy, first source va0 and
            // second vc[4] gives vec2(dot(va0, vc[4]), dot(va0, vc[5])).
            for (char c : mask) {
                const uint32_t row = static_cast<uint32_t>(c == 'w' ? 3 : c - 'x');
                if (!parts.empty()) parts += ", ";
                parts += "dot(" + select(a, comps) + ", " + select(b, comps, row) + ")";
            }
            expr = n == 1 ? parts : vecType(n) + "(" + parts + ")";
            break;
        }
        case Kind::Texture: {
            // sampler() has already checked the index and stored the flags for this slot.
            const SamplerFlags& f = samplers_[s.index];
            std::string call = f.dimension == SamplerDimension::Cube
                                   ? "textureCube(fs" + std::to_string(s.index) + ", " + select(a, "xyz")
                                   : "texture2D(fs" + std::to_string(s.index) + ", " + select(a, "xy");
            // The bias is an optional last argument that GLSL ES 1.00 allows only in fragment
            // shaders, where tex is confined anyway. A stored -4 becomes -0.5.
            if (s.bias != 0) call += ", " + floatLiteral(s.bias / 8.0);
            expr = pick(call + ")", mask, "xyzw");
            break;
        }
        // Already returned above; the case is here to keep the switch complete.
        case Kind::Kill:
            break;
        }
        // With mask 3 an add comes out as "vt0.xy = va0.xy + vc[1].xy;", which leaves z and w of
        // vt0 unchanged.
        body_ += "    " + destinationName(d) + (mask == "xyzw" ? "" : "." + mask) + " = " + expr + ";\n";
        return true;
    }

    // Call once, after every instruction has succeeded: it reports ok without checking, and the
    // declarations reflect only what has been recorded so far.
    ShaderTranslator::Result finish() {
        ShaderTranslator::Result r;
        r.ok = true;
        r.type = fragment_ ? ProgramType::Fragment : ProgramType::Vertex;
        r.samplers = samplers_;
        // A relative read can reach any constant at run time, so the whole array is declared.
        // Otherwise the length is the highest index read plus one: reading only vc[5] gives 6,
        // because registers index the array directly.
        r.numConstants = relativeConstants_ ? ShaderTranslator::kMaxVertexConstants : static_cast<int>(constants_);
        r.varyings = varyings_;

        std::string g = "#version 100\n";
        // Fragment shaders have no default float precision in GLSL ES 1.00 and highp is optional
        // there, hence the fallback to mediump.
        if (fragment_) {
            g += "#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\nprecision mediump float;\n#endif\n";
        } else {
            g += "precision highp float;\n";
        }
        for (uint32_t i = 0; i < kRegisterCount; ++i)
            if (attributes_ & (1u << i)) g += "attribute vec4 va" + std::to_string(i) + ";\n";
        // GLSL has no zero-length arrays, so the uniform is left out when no constant is read.
        if (r.numConstants > 0)
            g += std::string("uniform vec4 ") + (fragment_ ? "fc[" : "vc[") + std::to_string(r.numConstants) + "];\n";
        for (uint32_t i = 0; i < kRegisterCount; ++i) {
            if (!samplers_[i].used) continue;
            g += std::string("uniform ") +
                 (samplers_[i].dimension == SamplerDimension::Cube ? "samplerCube" : "sampler2D") + " fs" +
                 std::to_string(i) + ";\n";
        }
        for (uint32_t i = 0; i < kRegisterCount; ++i)
            if (varyings_ & (1u << i)) g += "varying vec4 v" + std::to_string(i) + ";\n";
        g += "void main() {\n";
        const std::string t = fragment_ ? "ft" : "vt";
        // Uninitialized GLSL locals are undefined. Zeroing them gives a fixed value to a temporary
        // that is read before it is written, or written only in part.
        for (uint32_t i = 0; i < kRegisterCount; ++i)
            if (temporaries_ & (1u << i)) g += "    vec4 " + t + std::to_string(i) + " = vec4(0.0);\n";
        const std::string out = fragment_ ? "oc" : "op";
        // Output writes go to this local and reach the built-in variable once, after the body, so
        // components that are not written stay 0.
        g += "    vec4 " + out + " = vec4(0.0);\n";
        // Must come before the body so that the program's own writes win. It also covers varyings
        // that only the fragment shader reads.
        if (!fragment_)
            for (uint32_t i = 0; i < kRegisterCount; ++i)
                if (varyings_ & (1u << i)) g += "    v" + std::to_string(i) + " = vec4(0.0);\n";
        g += body_;
        g += fragment_ ? "    gl_FragColor = oc;\n" : "    gl_Position = op;\n";
        g += "}\n";
        r.glsl = std::move(g);
        return r;
    }

    const std::string& error() const { return error_; }

private:
    // Returns false so that a check can record its reason and leave in one statement. Instruction
    // numbers count from 0.
    bool fail(const std::string& reason) {
        error_ = "instruction " + std::to_string(number_) + (opName_.empty() ? "" : " (" + opName_ + ")") + ": " +
                 reason;
        return false;
    }

    // GLSL has no vec1, so one component is a plain float.
    static std::string vecType(size_t n) { return n == 1 ? "float" : "vec" + std::to_string(n); }

    // Bit 0 is x and bit 3 is w, so 0x5 gives "xz".
    static std::string maskLetters(uint32_t mask) {
        std::string s;
        for (int c = 0; c < 4; ++c)
            if (mask & (1u << c)) s += kLetters[c];
        return s;
    }

    // Takes the components of a vector expression whose components are named by `full`.
    static std::string pick(const std::string& expr, const std::string& mask, const std::string& full) {
        return mask == full ? expr : expr + "." + mask;
    }

    // Applies to directly addressed constants; relative reads are held in range by the clamp in
    // registerName.
    uint32_t constantLimit() const {
        return fragment_ ? ShaderTranslator::kMaxFragmentConstants : ShaderTranslator::kMaxVertexConstants;
    }

    // Constants and outputs are not named here: registerName and destinationName deal with them
    // first.
    std::string registerPrefix(uint8_t type) const {
        switch (type) {
        case kAttribute: return "va";
        case kTemporary: return fragment_ ? "ft" : "vt";
        case kVarying: return "v";
        default: return "?";
        }
    }

    std::string destinationName(const Destination& d) const {
        if (d.type == kOutput) return fragment_ ? "oc" : "op";
        return registerPrefix(d.type) + std::to_string(d.index);
    }

    // The register a source reads, `row` registers after the one it names.
    std::string registerName(const Source& s, uint32_t row = 0) const {
        if (s.type == kConstant) {
            const std::string array = fragment_ ? "fc" : "vc";
            if (!s.relative) return array + "[" + std::to_string(s.index + row) + "]";
            // The index register is described as a direct source with the plain swizzle 0xE4, so
            // the recursive call ends after one level even when the index itself comes from a
            // constant.
            Source indexRegister{s.index, 0, 0xE4, s.indexType, 0, 0, false};
            // With offset 10, row 1 and index va0.x the result is vc[int(clamp(va0.x + 11.0, 0.0,
            // 127.0))]. The clamp keeps a run-time index inside the 128 declared constants.
            const std::string value = registerName(indexRegister) + "." + kLetters[s.select];
            return array + "[int(clamp(" + value + " + " + floatLiteral(s.offset + row) + ", 0.0, " +
                   floatLiteral(ShaderTranslator::kMaxVertexConstants - 1) + "))]";
        }
        return registerPrefix(s.type) + std::to_string(s.index + row);
    }

    // The source's swizzled components at the positions named by `positions` (letters of xyzw).
    std::string select(const Source& s, const std::string& positions, uint32_t row = 0) const {
        std::string letters;
        for (char c : positions) {
            // The letter w comes before x in ASCII, so it cannot use the subtraction.
            const uint32_t at = static_cast<uint32_t>(c == 'w' ? 3 : c - 'x');
            // The swizzle holds two bits per position, x lowest. 0xE4 reads xyzw; 0x1B reads wzyx,
            // so positions xz then select "wy".
            letters += kLetters[(s.swizzle >> (2 * at)) & 3];
        }
        const std::string reg = registerName(s, row);
        return letters == "xyzw" ? reg : reg + "." + letters;
    }

    // Decodes the four destination bytes, and marks a temporary or varying as used so that
    // finish() declares it.
    bool destination(const uint8_t* p, Destination& d) {
        d.index = rd16(p);
        d.mask = p[2];
        d.type = p[3];
        if (d.mask == 0 || d.mask > 0xF) return fail("bad write mask " + hex2(d.mask));
        switch (d.type) {
        case kTemporary:
            if (d.index >= kRegisterCount) return fail("temporary index " + std::to_string(d.index) + " out of range");
            temporaries_ |= 1u << d.index;
            return true;
        case kOutput:
            if (d.index != 0) return fail("output index " + std::to_string(d.index) + " out of range");
            return true;
        case kVarying:
            // Varyings are read-only in a GLSL ES fragment shader.
            if (fragment_) return fail("varyings cannot be written in fragment programs");
            if (d.index >= kRegisterCount) return fail("varying index " + std::to_string(d.index) + " out of range");
            varyings_ |= 1u << d.index;
            return true;
        case kDepthOutput:
            return fail("depth output is not supported");
        default:
            return fail("register type " + std::to_string(d.type) + " cannot be written");
        }
    }

    // Checks that a directly addressed register (and `extra` registers after it) exist and notes its use.
    bool useRegister(uint8_t type, uint32_t index, uint32_t extra) {
        // Cannot overflow: the index comes from 16 bits and `extra` is at most 3.
        const uint32_t last = index + extra;
        switch (type) {
        case kAttribute:
            if (fragment_) return fail("attributes cannot be read in fragment programs");
            if (last >= kRegisterCount) return fail("attribute index " + std::to_string(last) + " out of range");
            // Runs after the range check, which keeps the shift below 8.
            for (uint32_t i = index; i <= last; ++i) attributes_ |= 1u << i;
            return true;
        case kConstant:
            if (last >= constantLimit()) return fail("constant index " + std::to_string(last) + " out of range");
            // A high-water mark, not a count of reads: a four-row matrix at vc[4] ends at 7 and
            // makes this at least 8.
            constants_ = std::max(constants_, last + 1);
            return true;
        case kTemporary:
            if (last >= kRegisterCount) return fail("temporary index " + std::to_string(last) + " out of range");
            for (uint32_t i = index; i <= last; ++i) temporaries_ |= 1u << i;
            return true;
        case kVarying:
            if (last >= kRegisterCount) return fail("varying index " + std::to_string(last) + " out of range");
            // In a fragment program these bits end up in Result::varyings, which translateProgram
            // passes on to the vertex program.
            for (uint32_t i = index; i <= last; ++i) varyings_ |= 1u << i;
            return true;
        case kOutput:
        case kDepthOutput:
            return fail("output registers cannot be read");
        case kSampler:
            return fail("a sampler can only be the texture operand of tex");
        default:
            return fail("unknown register type " + std::to_string(type));
        }
    }

    // `rows` is the number of consecutive registers the operation reads, starting at the one
    // named.
    bool source(const uint8_t* p, Source& s, uint32_t rows = 1) {
        s.index = rd16(p);
        s.offset = p[2];
        s.swizzle = p[3];
        s.type = p[4];
        s.indexType = p[5];
        // The top bit of this field marks relative addressing; the low 15 bits are the component
        // of the index register.
        const uint32_t sel = rd16(p + 6);
        s.relative = (sel & 0x8000) != 0;
        s.select = sel & 0x7FFF;
        if (!s.relative) {
            // A direct operand has no use for these fields, so a value other than zero means
            // damaged bytes.
            if (s.offset != 0 || s.indexType != 0 || s.select != 0) return fail("malformed source operand");
            return useRegister(s.type, s.index, rows - 1);
        }
        if (fragment_) return fail("relative addressing is not allowed in fragment programs");
        if (s.type != kConstant) return fail("relative addressing is only possible on constants");
        if (s.select > 3) return fail("bad index register component");
        if (s.indexType != kAttribute && s.indexType != kConstant && s.indexType != kTemporary)
            return fail("bad index register type " + std::to_string(s.indexType));
        // Here `index` is the number of the index register, not of a constant, so it is checked
        // against that register's type. The matrix rows do not count, since they move the constant
        // and not the index.
        if (!useRegister(s.indexType, s.index, 0)) return false;
        relativeConstants_ = true;
        return true;
    }

    bool matrixSource(const uint8_t* p, Source& s, uint32_t rows) { return source(p, s, rows); }

    bool sampler(const uint8_t* p, SamplerToken& s) {
        s.index = rd16(p);
        // The byte is signed: 0xFC is -4, a bias of half a level towards the larger image.
        s.bias = static_cast<int8_t>(p[2]);
        s.bits = rd32(p + 4);
        if ((s.bits & 0xFF) != kSampler) return fail("texture operand is not a sampler");
        if (s.index >= kRegisterCount) return fail("sampler index " + std::to_string(s.index) + " out of range");
        using F = ShaderTranslator::SamplerFlags;
        F f;
        f.used = true;
        // Six four-bit fields above the type byte. 0x10101005 is a sampler (5) with format 0,
        // dimension 1 (cube), special 0, wrap 1 (repeat), mipmap 0 (none) and filter 1 (linear).
        const uint32_t format = (s.bits >> 8) & 0xF, dim = (s.bits >> 12) & 0xF, special = (s.bits >> 16) & 0xF,
                       wrap = (s.bits >> 20) & 0xF, mip = (s.bits >> 24) & 0xF, filter = (s.bits >> 28) & 0xF;
        // Tested before the general check, which would also refuse it but with a vaguer message.
        if (dim == 2) return fail("3d textures are not supported");
        // The limits match the enumerators in the header, so the casts below give only named
        // values. Extending an enum means changing its limit here.
        if (format > 3 || dim > 1 || special > 7 || wrap > 1 || mip > 2 || filter > 1)
            return fail("bad sampler flags " + hex2(s.bits));
        f.format = static_cast<ShaderTranslator::SamplerFormat>(format);
        f.dimension = dim == 1 ? ShaderTranslator::SamplerDimension::Cube : ShaderTranslator::SamplerDimension::TwoD;
        f.special = special;
        f.wrap = static_cast<ShaderTranslator::SamplerWrap>(wrap);
        f.mipmap = static_cast<ShaderTranslator::SamplerMipmap>(mip);
        f.filter = static_cast<ShaderTranslator::SamplerFilter>(filter);
        F& slot = samplers_[s.index];
        // The flags are applied to the texture bound to the sampler, so all lookups through one
        // sampler must agree. The bias may differ, because it is written into each call.
        if (slot.used && !(slot == f))
            return fail("sampler fs" + std::to_string(s.index) + " is used with different flags");
        slot = f;
        return true;
    }

    bool fragment_;
    size_t number_ = 0;
    std::string opName_;
    std::string error_;
    // The statements of main(), without the declarations and zeroing that finish() puts before
    // them.
    std::string body_;
    // One bit per register used, bit n for register n; the same holds for the next two masks.
    uint32_t attributes_ = 0;
    uint32_t temporaries_ = 0;
    uint32_t varyings_ = 0;
    uint32_t constants_ = 0;
    bool relativeConstants_ = false;
    std::array<ShaderTranslator::SamplerFlags, ShaderTranslator::kMaxSamplers> samplers_{};
};

// `ok` keeps its default of false, so setting the reason is enough.
ShaderTranslator::Result failure(std::string reason) {
    ShaderTranslator::Result r;
    r.error = std::move(reason);
    return r;
}

} // namespace

// With no extra varyings, the shader declares only those its own instructions use.
ShaderTranslator::Result ShaderTranslator::translate(const std::vector<uint8_t>& bytes) {
    return translate(bytes.data(), bytes.size(), 0);
}

ShaderTranslator::Result ShaderTranslator::translate(const uint8_t* data, size_t size) {
    return translate(data, size, 0);
}

ShaderTranslator::Result ShaderTranslator::translate(const uint8_t* data, size_t size, uint32_t extraVaryings) {
    if (data == nullptr || size == 0) return failure("empty program");
    // Must come before the header bytes are read, since the checks below reach up to data[6].
    if (size < kHeaderSize) return failure("truncated header (" + std::to_string(size) + " bytes)");
    if (data[0] != 0xA0 || data[5] != 0xA1) return failure("not a shader-assembly program (bad header)");
    const uint32_t version = rd32(data + 1);
    if (version != 1) return failure("unsupported version " + std::to_string(version));
    if (data[6] > 1) return failure("bad program type " + std::to_string(data[6]));
    const bool fragment = data[6] == 1;
    // Also ensures that each instruction has all its bytes. With 40 bytes, 33 follow the header,
    // one whole instruction fits, and the message names byte 7 + 24 = 31. A header alone passes
    // and gives a shader that outputs zeros.
    if ((size - kHeaderSize) % kInstructionSize != 0)
        return failure("truncated instruction at byte " +
                       std::to_string(kHeaderSize + (size - kHeaderSize) / kInstructionSize * kInstructionSize));

    // A fragment program can only read varyings, so extra ones matter only to a vertex program.
    Builder builder(fragment, fragment ? 0 : extraVaryings);
    const size_t count = (size - kHeaderSize) / kInstructionSize;
    for (size_t i = 0; i < count; ++i) {
        if (!builder.instruction(i, data + kHeaderSize + i * kInstructionSize)) {
            Result r = failure(builder.error());
            // The type is known by now, so a failed result carries it too.
            r.type = fragment ? ProgramType::Fragment : ProgramType::Vertex;
            return r;
        }
    }
    return builder.finish();
}

// Stops at the first failure, with the stage named in front of the reason. If the fragment program
// fails, `vertex` keeps its default values.
ShaderTranslator::ProgramResult ShaderTranslator::translateProgram(const std::vector<uint8_t>& vertexProgram,
                                                                   const std::vector<uint8_t>& fragmentProgram) {
    ProgramResult r;
    r.fragment = translate(fragmentProgram.data(), fragmentProgram.size(), 0);
    if (!r.fragment.ok) {
        r.error = "fragment program: " + r.fragment.error;
        return r;
    }
    // translate takes the type from the header and accepts either kind, so swapped programs are
    // caught here.
    if (r.fragment.type != ProgramType::Fragment) {
        r.error = "fragment program: the bytes hold a vertex program";
        return r;
    }
    // Passing the fragment shader's varyings makes the vertex shader declare them all; a varying
    // that is read but not declared there would stop the pair from linking.
    r.vertex = translate(vertexProgram.data(), vertexProgram.size(), r.fragment.varyings);
    if (!r.vertex.ok) {
        r.error = "vertex program: " + r.vertex.error;
        return r;
    }
    if (r.vertex.type != ProgramType::Vertex) {
        r.error = "vertex program: the bytes hold a fragment program";
        return r;
    }
    r.ok = true;
    return r;
}

} // namespace vantrel::platform
