/*
 * Checks that shader assembly text becomes exactly the expected bytes, and that bad text gives an
 * empty result plus an error naming the line. Expected bytes are written as hex text, turned into
 * vectors by small helpers and joined behind a seven-byte header; each instruction after it fills
 * 24 bytes, so offsets such as 7 + 11 count from the first instruction. Many tests run several
 * calls on one assembler and so also rely on each call starting afresh. The last test hands over a
 * stub rendering context, from which the two uploaded programs are read back.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Context3D.h"
#include "platform/Log.h"
#include "engine/shaders/ShaderAssembler.h"
#include "support/EachRow.h"
#include "support/LogCapture.h"

using vantrel::testing::LogCapture;
using vantrel::testing::eachRow;

using vantrel::OpCode;
using vantrel::Register;
using vantrel::Sampler;
using vantrel::ShaderAssembler;

namespace {

// "A0 01 | 00" -> bytes; '|' and blanks only separate.
std::vector<uint8_t> bytes(const std::string& text) {
    std::vector<uint8_t> out;
    // Holds the hex pair being built. Separators do not reset it, so digits pair up across blanks:
    // "A0 01" yields 0xA0 at the second digit and 0x01 at the fourth.
    std::string digits;
    for (char c : text) {
        // The cast is needed because isxdigit is undefined for negative values other than EOF,
        // which a plain char may hold. Characters that are no hex digit are skipped without
        // complaint.
        if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
        if (digits.size() == 2) {
            out.push_back(static_cast<uint8_t>(std::stoul(digits, nullptr, 16)));
            digits.clear();
        }
    }
    // A single digit left over at the end is dropped.
    return out;
}

// Parentheses select the count-and-value constructor; braces would ask for a list of two elements.
std::vector<uint8_t> zeros(size_t n) { return std::vector<uint8_t>(n, 0); }

std::vector<uint8_t> cat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// 0xA0, the version as four little-endian bytes (here 1), 0xA1, then the program type: 0 for
// vertex, 1 for fragment.
const std::vector<uint8_t> kVertexHeader = bytes("A0 01 00 00 00 A1 00");
const std::vector<uint8_t> kFragmentHeader = bytes("A0 01 00 00 00 A1 01");

} // namespace

// An empty source is valid and still yields a header, which sets it apart from a failed call,
// whose result has no bytes at all.
TEST(ShaderAssembler, EmptySourceGivesTheHeaderOnly) {
    ShaderAssembler a;
    EXPECT_EQ(a.assemble("vertex", ""), kVertexHeader);
    EXPECT_EQ(a.error(), "");
    EXPECT_EQ(a.assemble("fragment", "", 2), bytes("A0 02 00 00 00 A1 01"));
    // The version goes out as passed, little-endian.
    EXPECT_EQ(a.assemble("vertex", "", 0x12345678), bytes("A0 78 56 34 12 A1 00"));
    // shadercode() gives the bytes of the latest call, here the third.
    EXPECT_EQ(a.shadercode(), bytes("A0 78 56 34 12 A1 00"));
}

TEST(ShaderAssembler, ParticleVertexProgramIsByteExact) {
    ShaderAssembler a;
    auto code = a.assemble("vertex", "m44 op, va0, vc0 \nmul v0, va1, vc4 \nmov v1, va2      \n");
    EXPECT_EQ(a.error(), "");
    // Each row splits into opcode, destination and sources. A destination is a 16-bit index, a
    // write mask and a register type; a source is a 16-bit index, an offset, a swizzle and four
    // bytes led by the register type. So mul v0, va1, vc4 has destination index 0, mask 0F and
    // type 4, then index 1 of type 0 and index 4 of type 1. mov has one source, so eight zero
    // bytes fill the second slot.
    auto expected = cat({kVertexHeader,
                         bytes("18 00 00 00 | 00 00 0F 03 | 00 00 00 E4 00 00 00 00 | 00 00 00 E4 01 00 00 00"),
                         bytes("03 00 00 00 | 00 00 0F 04 | 01 00 00 E4 00 00 00 00 | 04 00 00 E4 01 00 00 00"),
                         bytes("00 00 00 00 | 01 00 0F 04 | 02 00 00 E4 00 00 00 00"), zeros(8)});
    // 7 + 3 * 24. This checks the hand-written table itself, so that a slip in it is not mistaken
    // for an assembler failure.
    ASSERT_EQ(expected.size(), 79u);
    EXPECT_EQ(code, expected);
}

// Register types share their numbers with vertex programs: 2 is ft here and vt there. A reader
// needs the type byte in the header to tell them apart.
TEST(ShaderAssembler, TexturedFragmentProgramIsByteExact) {
    ShaderAssembler a;
    auto code = a.assemble("fragment", "tex ft1, v1, fs0 <2d,linear,mipnone>\nmul oc, ft1, v0\nmov oc, v0");
    EXPECT_EQ(a.error(), "");
    auto expected = cat({kFragmentHeader,
                         // tex ft1, v1, fs0: sampler bits 5 | linear << 28
                         bytes("28 00 00 00 | 01 00 0F 02 | 01 00 00 E4 04 00 00 00 | 00 00 00 00 05 00 00 10"),
                         bytes("03 00 00 00 | 00 00 0F 03 | 01 00 00 E4 02 00 00 00 | 00 00 00 E4 04 00 00 00"),
                         bytes("00 00 00 00 | 00 00 0F 03 | 00 00 00 E4 04 00 00 00"), zeros(8)});
    EXPECT_EQ(code, expected);
}

// Instructions with fewer operands are padded to full size, so a reader can step by 24 bytes
// whatever the opcode. els and eif take no operands and consist of 4 opcode bytes and 20 zeros.
TEST(ShaderAssembler, ScalarAndBranchInstructionsKeepTheirTwentyFourBytes) {
    ShaderAssembler a;
    // kil has no destination: four zero bytes stand in for it before its source.
    EXPECT_EQ(a.assemble("fragment", "kil ft0.x"),
              cat({kFragmentHeader, bytes("27 00 00 00 | 00 00 00 00 | 00 00 00 00 02 00 00 00"), zeros(8)}));
    auto v2 = a.assemble("fragment", "ife ft0.x, fc0.x\nels\neif", 2);
    EXPECT_EQ(a.error(), "");
    EXPECT_EQ(v2, cat({bytes("A0 02 00 00 00 A1 01"),
                       bytes("1C 00 00 00 | 00 00 00 00 | 00 00 00 00 02 00 00 00 | 00 00 00 00 01 00 00 00"),
                       bytes("20 00 00 00"), zeros(20), bytes("21 00 00 00"), zeros(20)}));
}

// The mask has one bit per component (x 1, y 2, z 4, w 8), so the order of letters does not matter
// and .zyx gives 7. The swizzle uses two bits per lane, first lane lowest, and a short selector
// repeats its last letter: .yw is read as y, w, w, w, or 1 | 3 << 2 | 3 << 4 | 3 << 6 = 0xFD.
TEST(ShaderAssembler, WriteMasksAndSwizzles) {
    struct Case {
        const char* line;
        uint8_t mask;
        uint8_t swizzle;
    } cases[] = {
        {"mov vt0, va0", 0x0F, 0xE4},      {"mov vt0.x, va0.x", 0x01, 0x00},
        {"mov vt0.xy, va0.xy", 0x03, 0x54}, {"mov vt0.xz, va0.yw", 0x05, 0xFD},
        {"mov vt0.w, va0.wzyx", 0x08, 0x1B}, {"mov vt0.zyx, va0.zzzz", 0x07, 0xAA},
    };
    ShaderAssembler a;
    eachRow(cases, [&](const auto& c) {
        auto code = a.assemble("vertex", c.line);
        // ASSERT returns from the lambda, before the indexing below could run past an empty
        // result.
        ASSERT_EQ(code.size(), 31u) << c.line << ": " << a.error();
        // Within the instruction, 4 opcode bytes and 2 index bytes precede the mask at 6. The
        // first source starts at 8, and its index and offset put the swizzle at 11.
        EXPECT_EQ(code[7 + 6], c.mask) << c.line;
        EXPECT_EQ(code[7 + 11], c.swizzle) << c.line;
    });
}

TEST(ShaderAssembler, AliasesAssembleLikeTheirTargets) {
    ShaderAssembler a;
    struct Case {
        const char* mode;
        const char* alias;
        const char* plain;
    } cases[] = {
        {"vertex", "mov op, va0", "mov vo, va0"},
        {"vertex", "mov v3.xy, va0", "mov vi3.xy, va0"},
        {"fragment", "mov oc, v5", "mov fo, vi5"},
        {"fragment", "mov ft0, fi2.z", "mov ft0, vi2.z"},
    };
    for (const auto& c : cases) {
        auto alias = a.assemble(c.mode, c.alias);
        // Two failed calls would both return nothing and compare equal, so each error is checked
        // before the results are.
        EXPECT_EQ(a.error(), "") << c.alias;
        auto plain = a.assemble(c.mode, c.plain);
        EXPECT_EQ(a.error(), "") << c.plain;
        EXPECT_EQ(alias, plain) << c.alias;
    }
    // The index is the number that follows the alias.
    auto code = a.assemble("vertex", "mov v3, va0");
    // Bytes 4 and 7 of the instruction are the low byte of the destination index and the
    // destination type.
    EXPECT_EQ(code[7 + 4], 3);
    EXPECT_EQ(code[7 + 7], 4);
}

// In a relative operand the index bytes name the index register, not the constant. vc[va1.y+5]
// gives index 1 from va1, offset 5, swizzle E4, type 1 for vc, index type 0 for va, component 1
// for y, and a last byte of 0x80 that marks the operand as relative.
TEST(ShaderAssembler, RelativeSourceToken) {
    ShaderAssembler a;
    auto code = a.assemble("vertex", "mov vt0, vc[va1.y+5].xyzw");
    EXPECT_EQ(a.error(), "");
    EXPECT_EQ(code, cat({kVertexHeader, bytes("00 00 00 00 | 00 00 0F 02 | 01 00 05 E4 01 00 01 80"), zeros(8)}));
    // Without an offset, through a temporary, selecting w.
    code = a.assemble("vertex", "add vt0, va0, vc[vt3.w].x");
    EXPECT_EQ(a.error(), "");
    // The second source starts 16 bytes into the instruction. The w inside the bracket is stored
    // as component 3, while the .x behind it is the swizzle 00, meaning x in all four lanes.
    EXPECT_EQ(std::vector<uint8_t>(code.begin() + 7 + 16, code.end()), bytes("03 00 00 00 01 02 03 80"));
}

// The sampler operand holds its index, the bias at byte 2 and type 5 at byte 4. The options follow
// as nibbles, low one first: format and dimension, special and wrap, mipmap and filter.
// <cube,clamp,nearest,miplinear,dxt5> therefore ends in 12 00 02, with cube as 1 above dxt5 as 2,
// and miplinear as 2.
TEST(ShaderAssembler, SamplerOptionsBiasAndCarryOver) {
    ShaderAssembler a;
    // Returns the eight sampler bytes of the instruction with this zero-based number. The
    // assembler is captured by reference, so successive calls would show any option leaking from
    // one into the next.
    auto samplerToken = [&](const std::string& src, size_t instruction = 0) {
        auto code = a.assemble("fragment", src);
        EXPECT_EQ(a.error(), "") << src;
        size_t at = 7 + instruction * 24 + 16;
        // A failed or short assembly gives an empty vector here, so the comparison fails instead
        // of reading past the end.
        return code.size() >= at + 8 ? std::vector<uint8_t>(code.begin() + at, code.begin() + at + 8)
                                     : std::vector<uint8_t>{};
    };
    EXPECT_EQ(samplerToken("tex ft0, v0, fs3 <2d, linear, mipnone, repeat>"), bytes("03 00 00 00 05 00 10 10"));
    EXPECT_EQ(samplerToken("tex ft0, v0, fs0 <cube,clamp,nearest,miplinear,dxt5>"), bytes("00 00 00 00 05 12 00 02"));
    // Special options accumulate, other fields are replaced by the later word.
    EXPECT_EQ(samplerToken("tex ft0, v0, fs0 <centroid,single,linear,nearest>"), bytes("00 00 00 00 05 00 03 00"));
    // The bias is a signed byte counting eighths: -1 is -8, or F8; 2.5 is 20, or 14 in hex; 0.3
    // would be 2.4 and is stored as 2.
    EXPECT_EQ(samplerToken("tex ft0, v0, fs0 <2d,-1>"), bytes("00 00 F8 00 05 00 00 00"));
    EXPECT_EQ(samplerToken("tex ft0, v0, fs0 <2.5>"), bytes("00 00 14 00 05 00 00 00"));
    EXPECT_EQ(samplerToken("tex ft0, v0, fs0 <0.3, linear>"), bytes("00 00 02 00 05 00 00 10"));
    // A word that is no number counts as bias 0; the last numeric word wins.
    EXPECT_EQ(samplerToken("tex ft0, v0, fs0 <1, bogus>"), bytes("00 00 00 00 05 00 00 00"));
    // Options stay in force for following lines without a group of their own.
    EXPECT_EQ(samplerToken("tex ft0, v0, fs0 <2d,repeat,linear>\nmul ft0, ft0, v0\ntex ft1, v0, fs1", 2),
              bytes("01 00 00 00 05 00 10 10"));
    // A fresh call starts without options.
    EXPECT_EQ(samplerToken("tex ft1, v0, fs1"), bytes("01 00 00 00 05 00 00 00"));
}

// A line with nothing but an option group adds no bytes. The word ab is dropped without a log
// entry, unlike foo in the next test. The vc1 in the trailing comment must go before operands are
// counted, or mov would have three.
TEST(ShaderAssembler, LinesWithoutInstructionsProduceNothing) {
    ShaderAssembler a;
    LogCapture log;
    auto code = a.assemble("vertex",
                           "// only a comment\n   \t \n<2d,linear>\n  mov vt0, va0 // vc1 in a comment\nab\n");
    EXPECT_EQ(a.error(), "");
    EXPECT_EQ(code, cat({kVertexHeader, bytes("00 00 00 00 | 00 00 0F 02 | 00 00 00 E4 00 00 00 00"), zeros(8)}));
    EXPECT_TRUE(log.lines.empty());
}

// Mnemonics are case-sensitive, so MOV is as unknown as foo. Such a line is no error: the rest is
// still assembled and error() stays empty.
TEST(ShaderAssembler, UnknownMnemonicsAreSkippedWithAWarning) {
    ShaderAssembler a;
    LogCapture log;
    auto code = a.assemble("vertex", "MOV vt0, va0\r\n  foo bar\nmov vt0, va0");
    EXPECT_EQ(a.error(), "");
    EXPECT_EQ(code.size(), 7u + 24u);
    EXPECT_TRUE(log.mentions("warning: bad line 0: MOV vt0, va0"));
    // The text is logged with its leading blanks. Lines count from 0, and \r\n is one break.
    EXPECT_TRUE(log.mentions("warning: bad line 1:   foo bar"));
}

// Limits are counts, so index 8 against a limit of 8 is already too high. The very long index does
// not fit in 64 bits and must still be reported as too large, not wrap round to a valid number.
TEST(ShaderAssembler, ErrorsEmptyTheResultAndNameTheLine) {
    struct Case {
        const char* mode;
        const char* source;
        uint32_t version;
        const char* error;
    } cases[] = {
        {"vertex", "mov vt0, va8", 1, "error: register operand 1 (8) index exceeds limit of 8.\n  at line 0 mov vt0, va8"},
        {"vertex", "mov vt0, vc200", 1,
         "error: register operand 1 (200) index exceeds limit of 128.\n  at line 0 mov vt0, vc200"},
        {"vertex", "mov vt0.xy, vc99999999999999999999999.x", 1,
         "error: register operand 1 (99999999999999999999999.x) index exceeds limit of 128.\n  at line 0 mov vt0.xy, "
         "vc99999999999999999999999.x"},
        {"fragment", "ddx ft0, v0", 1, "error: opcode requires version 2.\n  at line 0 ddx ft0, v0"},
        {"vertex", "kil vt0.x", 1, "error: opcode is only allowed in fragment programs.\n  at line 0 kil vt0.x"},
        {"fragment", "mov ft0, va0", 1,
         "error: register operand 1 (va0) only allowed in vertex programs.\n  at line 0 mov ft0, va0"},
        {"vertex", "mov vt0, fc0", 1,
         "error: register operand 1 (fc0) only allowed in fragment programs.\n  at line 0 mov vt0, fc0"},
        {"vertex", "mov vt0, vt1, vt2", 1,
         "error: wrong number of operands. found 3 but expected 2.\n  at line 0 mov vt0, vt1, vt2"},
        {"vertex", "mov vt0", 1, "error: wrong number of operands. found 1 but expected 2.\n  at line 0 mov vt0"},
        {"vertex", "mov VT0, va0", 1,
         "error: could not find register name for operand 0 (VT0).\n  at line 0 mov VT0, va0"},
        {"vertex", "mov vt0, vc[va1.y+300]", 1,
         "error: index offset 300 out of bounds. [0..255]\n  at line 0 mov vt0, vc[va1.y+300]"},
        {"vertex", "mov vc[va0.x], va1", 1, "error: relative can not be destination\n  at line 0 mov vc[va0.x], va1"},
        {"vertex", "mov vt0, vc[va1]", 1, "error: bad index register select\n  at line 0 mov vt0, vc[va1]"},
        {"vertex", "mov vt0, vc[vs1.x]", 1, "error: bad index register\n  at line 0 mov vt0, vc[vs1.x]"},
        // An offset of four digits does not close the bracket: vc, va1.y and vt0 are three plain operands.
        {"vertex", "mov vt0, vc[va1.y+1234]", 1,
         "error: wrong number of operands. found 3 but expected 2.\n  at line 0 mov vt0, vc[va1.y+1234]"},
        // The bracket is matched without regard to case; the register name is then looked up as written.
        {"vertex", "mov vt0, VC[va1.x]", 1,
         "error: could not find register name for operand 1 (VC0).\n  at line 0 mov vt0, VC[va1.x]"},
        {"fragment", "mov fd1, ft0", 2,
         "error: register operand 0 (1) index exceeds limit of 1.\n  at line 0 mov fd1, ft0"},
        // Runs of line breaks count as one: the bad line is line 1.
        {"vertex", "mov vt0, va0\r\n\r\n  mov vt0, va9  ", 1,
         "error: register operand 1 (9) index exceeds limit of 8.\n  at line 1   mov vt0, va9  "},
        {"geometry", "mov oc, v0\nmov oc, v1", 1,
         "ERROR: mode needs to be \"fragment\" or \"vertex\" but is \"geometry\".\n  at line 0 mov oc, v0"},
    };
    ShaderAssembler a;
    for (const auto& c : cases) {
        // A fresh capture for each row keeps a message logged for an earlier row from satisfying
        // this check.
        LogCapture log;
        auto code = a.assemble(c.mode, c.source, c.version);
        EXPECT_TRUE(code.empty()) << c.source;
        EXPECT_TRUE(a.shadercode().empty()) << c.source;
        EXPECT_EQ(a.error(), c.error);
        EXPECT_TRUE(log.mentions(c.error)) << c.source;
    }
    // The same instruction is fine once the limits allow it.
    EXPECT_FALSE(a.assemble("vertex", "mov vt0, vc200", 2).empty());
    // A successful call clears the error left by the last failing row.
    EXPECT_EQ(a.error(), "");
}

// With limits ignored, 1024 is the highest index accepted, even for va, which otherwise ends at 7.
// Such indices need both bytes: 1000 is 0x03E8, written E8 03, and 1024 is 0x0400, written 00 04.
TEST(ShaderAssembler, IgnoringLimitsAcceptsIndicesUpTo1024) {
    ShaderAssembler a;
    auto code = a.assemble("vertex", "mov vt1000, vc1024", 1, true);
    EXPECT_EQ(a.error(), "");
    EXPECT_EQ(code, cat({kVertexHeader, bytes("00 00 00 00 | E8 03 0F 02 | 00 04 00 E4 01 00 00 00"), zeros(8)}));
    EXPECT_TRUE(a.assemble("vertex", "mov vt0, va1025", 1, true).empty());
    EXPECT_EQ(a.error(), "error: register operand 1 (1025) index exceeds limit of 1025.\n  at line 0 mov vt0, va1025");
    // The next call with limits on has the version-1 table again.
    EXPECT_TRUE(a.assemble("vertex", "mov vt0, vc1000").empty());
}

TEST(ShaderAssembler, AtMost2048Instructions) {
    std::string source;
    for (int i = 0; i < 2048; ++i) source += "mov vt0, va0\n";
    ShaderAssembler a;
    EXPECT_EQ(a.assemble("vertex", source).size(), 7u + 2048u * 24u);
    EXPECT_EQ(a.error(), "");
    source += "add vt0, vt0, va0\n";
    EXPECT_TRUE(a.assemble("vertex", source).empty());
    EXPECT_EQ(a.error(), "error: too many opcodes. maximum is 2048.\n  at line 2048 add vt0, vt0, va0");
}

TEST(ShaderAssembler, EachCallReturnsItsOwnBuffer) {
    ShaderAssembler a;
    auto vertex = a.assemble("vertex", "mov op, va0");
    auto fragment = a.assemble("fragment", "mov oc, v0");
    // Byte 6 is the program type. If the results shared storage, the second call would have turned
    // this 0 into 1.
    EXPECT_EQ(vertex[6], 0);
    EXPECT_EQ(fragment[6], 1);
    EXPECT_EQ(a.shadercode(), fragment);
}

TEST(ShaderAssembler, DebugOutputShowsRecordsAndAHexDump) {
    ShaderAssembler a(true);
    LogCapture log;
    a.assemble("vertex", "mov op, va0");
    EXPECT_TRUE(log.mentions("[OpCode name=\"mov\", numRegister=2, emitCode=0, flags=0]"));
    EXPECT_TRUE(log.mentions("[Register name=\"vo\", longName=\"vertex output\", emitCode=3, range=0, flags=65]"));
    // The dump shows 16 bytes per row in groups of four and does not break after the header:
    // 00a10000 is the last version byte, A1, the type and the first opcode byte.
    EXPECT_TRUE(log.mentions("\n a0010000 00a10000 00000000 000f0300\n 0000e400 00000000"));
}

TEST(ShaderAssembler, VerboseTracesTheSamplerAndRelativeOperands) {
    ShaderAssembler a;
    a.verbose = true;
    LogCapture log;
    a.assemble("fragment", "tex ft0, v0, fs0 <2d,repeat,-1>");
    EXPECT_TRUE(log.mentions("    opt: repeat"));
    EXPECT_TRUE(log.mentions("    bias: -1"));
    // repeat sets bit 20, and 1 << 20 is 1048576. 2d adds nothing, and neither the bias nor the
    // register type 5 is part of this value.
    EXPECT_TRUE(log.mentions("    bits: 1048576"));
    a.assemble("vertex", "mov vt0, vc[va1.y+5]");
    EXPECT_TRUE(log.mentions("RELATIVE: type=0==va sel=1==.y idx=1 offset=5"));
    EXPECT_TRUE(log.mentions("ShaderAssembler.assemble time: "));
}

TEST(ShaderAssembler, RecordTexts) {
    // The emit code is printed in decimal, so 0x18 appears as 24.
    EXPECT_EQ(OpCode("m44", 3, 0x18, 16).toString(), "[OpCode name=\"m44\", numRegister=3, emitCode=24, flags=16]");
    EXPECT_EQ(Register("va", "vertex attribute", 0, 7, 66).toString(),
              "[Register name=\"va\", longName=\"vertex attribute\", emitCode=0, range=7, flags=66]");
    EXPECT_EQ(Sampler("2d", 12, 0).toString(), "[Sampler name=\"2d\", flag=\"12\", mask=0]");
}

namespace {

// Only program creation matters here; everything else does nothing.
class ProgramOnlyContext : public vantrel::platform::Context3D {
public:
    // Keeps copies of both uploads, so they can be compared after assembling is over.
    struct Program : vantrel::platform::Program3D {
        void upload(const std::vector<uint8_t>& v, const std::vector<uint8_t>& f) override {
            vertex = v;
            fragment = f;
        }
        void dispose() override {}
        std::vector<uint8_t> vertex, fragment;
    };
    // last shares ownership under the concrete type, so a test can read the recorded arrays
    // without a cast. Each call replaces it.
    std::shared_ptr<vantrel::platform::Program3D> createProgram() override {
        last = std::make_shared<Program>();
        return last;
    }
    std::shared_ptr<Program> last;

    std::string driverInfo() const override { return "stand-in"; }
    bool enableErrorChecking() const override { return false; }
    void setEnableErrorChecking(bool) override {}
    void configureBackBuffer(int, int, int, bool, bool) override {}
    int backBufferWidth() const override { return 0; }
    int backBufferHeight() const override { return 0; }
    void clear(double, double, double, double, double, uint32_t, uint32_t) override {}
    void present() override {}
    void drawToBitmapData(vantrel::platform::BitmapData&) override {}
    void setDepthTest(bool, vantrel::platform::CompareMode) override {}
    void setCulling(vantrel::platform::TriangleFace) override {}
    void setBlendFactors(vantrel::platform::BlendFactor, vantrel::platform::BlendFactor) override {}
    void setScissorRectangle(std::optional<vantrel::platform::PixelRect>) override {}
    // The other factories return null, so this context suits code that creates programs and no
    // other resources.
    std::shared_ptr<vantrel::platform::VertexBuffer3D> createVertexBuffer(int, int) override { return nullptr; }
    std::shared_ptr<vantrel::platform::IndexBuffer3D> createIndexBuffer(int) override { return nullptr; }
    std::shared_ptr<vantrel::platform::Texture3D> createTexture(int, int, vantrel::platform::TextureFormat, bool,
                                                                int) override {
        return nullptr;
    }
    std::shared_ptr<vantrel::platform::RectangleTexture3D> createRectangleTexture(int, int,
                                                                                  vantrel::platform::TextureFormat,
                                                                                  bool) override {
        return nullptr;
    }
    void setProgram(vantrel::platform::Program3D*) override {}
    void setProgramConstantsFromVector(vantrel::platform::ProgramType, int, const float*, int) override {}
    void setProgramConstantsFromMatrix(vantrel::platform::ProgramType, int, const float*, bool) override {}
    void setVertexBufferAt(int, vantrel::platform::VertexBuffer3D*, int, vantrel::platform::VertexFormat) override {}
    void setTextureAt(int, vantrel::platform::TextureBase3D*) override {}
    void setRenderToTexture(vantrel::platform::TextureBase3D*, bool, int, int) override {}
    void setRenderToBackBuffer() override {}
    void drawTriangles(vantrel::platform::IndexBuffer3D*, int, int) override {}
    void dispose(bool) override {}
};

} // namespace

TEST(ShaderAssembler, Assemble2UploadsVertexThenFragmentIntoANewProgram) {
    ProgramOnlyContext context;
    ShaderAssembler a;
    auto program = a.assemble2(context, 2, "m44 op, va0, vc0", "mov oc, v0");
    // last stays null if no program was created, and the lines below dereference it.
    ASSERT_TRUE(context.last);
    EXPECT_EQ(program.get(), context.last.get());
    // Fresh assemblers supply the reference bytes, so state held in the tested one cannot
    // influence both sides.
    EXPECT_EQ(context.last->vertex, ShaderAssembler().assemble("vertex", "m44 op, va0, vc0", 2));
    EXPECT_EQ(context.last->fragment, ShaderAssembler().assemble("fragment", "mov oc, v0", 2));
    // The low byte of the version shows that the 2 passed in reached the header in place of the
    // default 1.
    EXPECT_EQ(context.last->vertex[1], 2);
}
