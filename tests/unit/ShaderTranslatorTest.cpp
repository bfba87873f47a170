/*
 * Checks that assembled shader bytes become GLSL text together with the constant count, the
 * varyings in use and the sampler settings. Most inputs start as assembly text and run through the
 * assembler straight into the translator, so the two must agree on the byte layout. Generated text
 * is searched for single lines, which leaves the rest of its wording and order free. Rejection
 * tests overwrite bytes of a valid program or lift the assembler's index limits, then compare the
 * exact reason.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/ShaderTranslator.h"
#include "engine/shaders/ShaderAssembler.h"
#include "support/EachRow.h"

using vantrel::ShaderAssembler;
using vantrel::platform::ProgramType;
using vantrel::platform::ShaderTranslator;
using Flags = ShaderTranslator::SamplerFlags;
using vantrel::testing::eachRow;

namespace {

// Assembles as version 1, since the translator rejects version 2. ignorelimits lets through
// indices that the translator then has to refuse itself. A failed assembly is reported here, but
// EXPECT does not stop the test, so the empty code still goes back to the caller.
std::vector<uint8_t> assembled(const std::string& mode, const std::string& source, bool ignorelimits = false) {
    ShaderAssembler a;
    auto code = a.assemble(mode, source, 1, ignorelimits);
    EXPECT_EQ(a.error(), "") << source;
    return code;
}

ShaderTranslator::Result translated(const std::string& mode, const std::string& source, bool ignorelimits = false) {
    return ShaderTranslator::translate(assembled(mode, source, ignorelimits));
}

} // namespace

TEST(ShaderTranslator, ParticleVertexProgram) {
    auto r = translated("vertex", "m44 op, va0, vc0 \nmul v0, va1, vc4 \nmov v1, va2      \n");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.type, ProgramType::Vertex);
    // m44 reads four registers, vc0 to vc3, and mul reads vc4, so the highest index plus one is 5.
    // varyings has one bit per register: v0 and v1 give 1 | 2 = 3.
    EXPECT_EQ(r.numConstants, 5);
    EXPECT_EQ(r.varyings, 0x3u);
    for (const char* piece : {"attribute vec4 va0;\n", "attribute vec4 va1;\n", "attribute vec4 va2;\n",
                              "uniform vec4 vc[5];\n", "varying vec4 v0;\n", "varying vec4 v1;\n",
                              "    op = vec4(dot(va0, vc[0]), dot(va0, vc[1]), dot(va0, vc[2]), dot(va0, vc[3]));\n",
                              "    v0 = va1 * vc[4];\n", "    v1 = va2;\n", "    gl_Position = op;\n"})
        EXPECT_NE(r.glsl.find(piece), std::string::npos) << piece << "\n" << r.glsl;
    // Registers the program does not touch must not be declared.
    EXPECT_EQ(r.glsl.find("attribute vec4 va3"), std::string::npos);
    EXPECT_EQ(r.glsl.find("varying vec4 v2"), std::string::npos);
    // Varyings start at zero, so components a program leaves unwritten are defined.
    EXPECT_LT(r.glsl.find("    v0 = vec4(0.0);\n"), r.glsl.find("    v0 = va1 * vc[4];\n"));
}

TEST(ShaderTranslator, TexturedFragmentProgramAndItsSamplerFlags) {
    auto r = translated("fragment", "tex ft1,  v1, fs0 <2d,repeat,linear,mipnone>\nmul  oc, ft1,  v0       \n");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.type, ProgramType::Fragment);
    EXPECT_EQ(r.numConstants, 0);
    for (const char* piece : {"precision mediump float;", "uniform sampler2D fs0;\n", "varying vec4 v0;\n",
                              "varying vec4 v1;\n", "    vec4 ft1 = vec4(0.0);\n",
                              "    ft1 = texture2D(fs0, v1.xy);\n", "    oc = ft1 * v0;\n",
                              "    gl_FragColor = oc;\n"})
        EXPECT_NE(r.glsl.find(piece), std::string::npos) << piece << "\n" << r.glsl;
    // With no constant read, the array has to be left out altogether, because GLSL does not allow
    // arrays of size zero.
    EXPECT_EQ(r.glsl.find("uniform vec4 fc"), std::string::npos);
    // The whole struct is compared, so 2d and mipnone must come out equal to the defaults of the
    // fields not set here.
    Flags expected;
    expected.used = true;
    expected.filter = ShaderTranslator::SamplerFilter::Linear;
    expected.wrap = ShaderTranslator::SamplerWrap::Repeat;
    EXPECT_EQ(r.samplers[0], expected);
    for (int i = 1; i < ShaderTranslator::kMaxSamplers; ++i) EXPECT_FALSE(r.samplers[i].used);
}

TEST(ShaderTranslator, SamplerFlagsOfEveryField) {
    auto r = translated("fragment", "tex ft0, v0, fs1 <2d,clamp,nearest,mipnearest,dxt1>\n"
                                    "tex ft1, v0, fs5 <cube,wrap,linear,miplinear,dxt5,centroid,ignoresampler>\n"
                                    "add oc, ft0, ft1");
    ASSERT_TRUE(r.ok) << r.error;
    // samplers is indexed by register number, not by order of use, so fs1 and fs5 fill slots 1 and
    // 5.
    const Flags& a = r.samplers[1];
    EXPECT_TRUE(a.used);
    EXPECT_EQ(a.dimension, ShaderTranslator::SamplerDimension::TwoD);
    EXPECT_EQ(a.filter, ShaderTranslator::SamplerFilter::Nearest);
    EXPECT_EQ(a.mipmap, ShaderTranslator::SamplerMipmap::Nearest);
    EXPECT_EQ(a.wrap, ShaderTranslator::SamplerWrap::Clamp);
    EXPECT_EQ(a.format, ShaderTranslator::SamplerFormat::Dxt1);
    EXPECT_EQ(a.special, 0u);
    const Flags& b = r.samplers[5];
    EXPECT_TRUE(b.used);
    EXPECT_EQ(b.dimension, ShaderTranslator::SamplerDimension::Cube);
    EXPECT_EQ(b.filter, ShaderTranslator::SamplerFilter::Linear);
    EXPECT_EQ(b.mipmap, ShaderTranslator::SamplerMipmap::Linear);
    // The source says wrap, which means the same as repeat.
    EXPECT_EQ(b.wrap, ShaderTranslator::SamplerWrap::Repeat);
    EXPECT_EQ(b.format, ShaderTranslator::SamplerFormat::Dxt5);
    // Special options add up as bits: centroid is 1 and ignoresampler is 4.
    EXPECT_EQ(b.special, 5u);
    EXPECT_NE(r.glsl.find("uniform samplerCube fs5;"), std::string::npos);
    // A cube lookup takes a three-component direction, where a 2D lookup takes .xy.
    EXPECT_NE(r.glsl.find("ft1 = textureCube(fs5, v0.xyz);"), std::string::npos);
}

// The write mask decides which lanes are computed, and sources are cut to match: mul ft0.w, ft1,
// v0.x reads ft1.w and v0.x, since a single letter stands for every lane. A dot product is one
// value, widened by vec2 or vec4 to fit the mask. nrm and m34 give three components and leave w
// alone even under a full mask. nrm ft0.xz still normalizes x, y and z before selecting, because
// the length depends on all three.
TEST(ShaderTranslator, EachOpcodeTranslatesToItsMeaning) {
    // Matrix opcodes pair each written component with its own row: m44 vt0.y uses vc[1], and m44
    // op.zw on vc[vt1.x+2] uses offsets 2 + 2 and 2 + 3. The offset is added before the clamp, so
    // the final index stays within 0 to 127 for each row. Comparisons take two forms because GLSL
    // functions such as equal accept vectors only; slt on one component therefore uses the <
    // operator and float().
    struct Case {
        const char* mode;
        const char* source;
        const char* statement;
    } cases[] = {
        {"fragment", "mov ft0, fc0.wzyx", "ft0 = fc[0].wzyx;"},
        {"fragment", "add ft0, ft1, fc0", "ft0 = ft1 + fc[0];"},
        {"fragment", "sub ft0.xy, ft1.yx, fc2.z", "ft0.xy = ft1.yx - fc[2].zz;"},
        {"fragment", "mul ft0.w, ft1, v0.x", "ft0.w = ft1.w * v0.x;"},
        {"fragment", "div ft0.xz, ft1, fc1", "ft0.xz = ft1.xz / fc[1].xz;"},
        {"fragment", "rcp ft0, fc0.x", "ft0 = 1.0 / fc[0].xxxx;"},
        {"fragment", "min ft0, ft1, fc0", "ft0 = min(ft1, fc[0]);"},
        {"fragment", "max ft0.y, ft1, fc0", "ft0.y = max(ft1.y, fc[0].y);"},
        {"fragment", "frc ft0.x, fc0.y", "ft0.x = fract(fc[0].y);"},
        {"fragment", "sqt ft0, ft1", "ft0 = sqrt(ft1);"},
        {"fragment", "rsq ft0, ft1", "ft0 = inversesqrt(ft1);"},
        {"fragment", "pow ft0, ft1, fc0.x", "ft0 = pow(ft1, fc[0].xxxx);"},
        {"fragment", "log ft0, ft1", "ft0 = log2(ft1);"},
        {"fragment", "exp ft0, ft1", "ft0 = exp2(ft1);"},
        {"fragment", "nrm ft0.xyz, ft1", "ft0.xyz = normalize(ft1.xyz);"},
        {"fragment", "nrm ft0, ft1.zyxw", "ft0.xyz = normalize(ft1.zyx);"},
        {"fragment", "nrm ft0.xz, ft1", "ft0.xz = normalize(ft1.xyz).xz;"},
        {"fragment", "sin ft0, ft1", "ft0 = sin(ft1);"},
        {"fragment", "cos ft0, ft1", "ft0 = cos(ft1);"},
        {"fragment", "crs ft0.xyz, ft1, ft2", "ft0.xyz = cross(ft1.xyz, ft2.xyz);"},
        {"fragment", "dp3 ft0.x, ft1, ft2", "ft0.x = dot(ft1.xyz, ft2.xyz);"},
        {"fragment", "dp4 ft0, ft1, fc0", "ft0 = vec4(dot(ft1, fc[0]));"},
        {"fragment", "dp4 ft0.zw, ft1, fc0", "ft0.zw = vec2(dot(ft1, fc[0]));"},
        {"fragment", "abs ft0, ft1", "ft0 = abs(ft1);"},
        {"fragment", "neg ft0, ft1", "ft0 = -ft1;"},
        {"fragment", "sat ft0, ft1", "ft0 = clamp(ft1, 0.0, 1.0);"},
        {"vertex", "m33 vt0.xyz, va0, vc4",
         "vt0.xyz = vec3(dot(va0.xyz, vc[4].xyz), dot(va0.xyz, vc[5].xyz), dot(va0.xyz, vc[6].xyz));"},
        {"vertex", "m34 vt0, va0, vc0", "vt0.xyz = vec3(dot(va0, vc[0]), dot(va0, vc[1]), dot(va0, vc[2]));"},
        {"vertex", "m44 vt0.y, va0, vc0", "vt0.y = dot(va0, vc[1]);"},
        {"fragment", "sge ft0, ft1, fc0", "ft0 = vec4(greaterThanEqual(ft1, fc[0]));"},
        {"fragment", "slt ft0.x, ft1.x, fc0.x", "ft0.x = float(ft1.x < fc[0].x);"},
        {"fragment", "sgn ft0, ft1", "ft0 = sign(ft1);"},
        {"fragment", "seq ft0.xy, ft1, fc0", "ft0.xy = vec2(equal(ft1.xy, fc[0].xy));"},
        {"fragment", "sne ft0.xyz, ft1, fc0", "ft0.xyz = vec3(notEqual(ft1.xyz, fc[0].xyz));"},
        {"fragment", "kil ft0.w", "if (ft0.w < 0.0) discard;"},
        {"fragment", "tex ft0, v0, fs0 <2d,-1>", "ft0 = texture2D(fs0, v0.xy, -1.0);"},
        {"fragment", "tex ft0.xy, v0.zw, fs3 <2d,0.5>", "ft0.xy = texture2D(fs3, v0.zw, 0.5).xy;"},
        {"vertex", "mov vt0, vc[va1.y+5].xyzw", "vt0 = vc[int(clamp(va1.y + 5.0, 0.0, 127.0))];"},
        {"vertex", "m44 op.zw, va0, vc[vt1.x+2]",
         "op.zw = vec2(dot(va0, vc[int(clamp(vt1.x + 4.0, 0.0, 127.0))]), "
         "dot(va0, vc[int(clamp(vt1.x + 5.0, 0.0, 127.0))]));"},
    };
    eachRow(cases, [&](const auto& c) {
        auto r = translated(c.mode, c.source);
        ASSERT_TRUE(r.ok) << c.source << ": " << r.error;
        // The indent in front and the newline behind pin down the whole statement, so a longer
        // line that merely contains this text does not count.
        EXPECT_NE(r.glsl.find(std::string("    ") + c.statement + "\n"), std::string::npos)
            << c.source << "\n" << r.glsl;
    });
}

// Matrix opcodes count up to their last row: m44 at vc124 reaches vc127 and gives 128, while m33
// at vc10 reaches vc12 and gives 13.
TEST(ShaderTranslator, ConstantArraysAreSizedByTheHighestRegisterRead) {
    EXPECT_EQ(translated("fragment", "mov oc, fc3").numConstants, 4);
    EXPECT_EQ(translated("fragment", "mov oc, fc27").numConstants, 28);
    EXPECT_EQ(translated("vertex", "m44 op, va0, vc124").numConstants, 128);
    EXPECT_EQ(translated("vertex", "m33 op.xyz, va0, vc10").numConstants, 13);
    // Relative addressing may reach any of them.
    auto r = translated("vertex", "mov op, vc[va0.x]");
    // The index is known only when the shader runs, so the array gets its full size, in line with
    // the clamp to 127.
    EXPECT_EQ(r.numConstants, 128);
    EXPECT_NE(r.glsl.find("uniform vec4 vc[128];"), std::string::npos);
    // An index register that is a constant is read directly.
    EXPECT_NE(translated("vertex", "mov op, vc[vc2.w+1]").glsl.find("vc[int(clamp(vc[2].w + 1.0, 0.0, 127.0))]"),
              std::string::npos);
}

// nrm yields x, y and z, so a mask of w alone leaves no component in common and no statement to
// emit.
TEST(ShaderTranslator, ThreeComponentResultsNeverWriteW) {
    // Only w asked for: nothing to write, but the program still translates.
    auto r = translated("fragment", "nrm ft0.w, ft1\nmov oc, ft0");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.glsl.find("normalize"), std::string::npos);
}

// GLSL does not link a fragment shader that reads a varying its vertex shader never declares. This
// vertex program writes v1 alone, so v3 has to be declared and zeroed because of the fragment
// program, which is why both are translated as a pair.
TEST(ShaderTranslator, LinkedPairDeclaresEveryVaryingTheFragmentReads) {
    auto pair = ShaderTranslator::translateProgram(assembled("vertex", "mov op, va0\nmov v1, va0"),
                                                   assembled("fragment", "add oc, v1, v3"));
    ASSERT_TRUE(pair.ok) << pair.error;
    EXPECT_NE(pair.vertex.glsl.find("varying vec4 v3;"), std::string::npos);
    EXPECT_NE(pair.vertex.glsl.find("    v3 = vec4(0.0);"), std::string::npos);
    EXPECT_NE(pair.vertex.glsl.find("varying vec4 v1;"), std::string::npos);
    // v1 and v3 are bits 1 and 3: 2 | 8 = 0xA.
    EXPECT_EQ(pair.fragment.varyings, 0xAu);

    auto swapped = ShaderTranslator::translateProgram(assembled("fragment", "mov oc, v0"),
                                                      assembled("fragment", "mov oc, v0"));
    EXPECT_FALSE(swapped.ok);
    // The type byte in the header is compared with the slot the bytes were passed in, and the
    // prefix tells which of the two programs failed.
    EXPECT_EQ(swapped.error, "vertex program: the bytes hold a fragment program");
    auto bad = ShaderTranslator::translateProgram(assembled("vertex", "mov op, va0"), {});
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.error, "fragment program: empty program");
}

namespace {

// Overwrites bytes from the given offset. The program is taken by value, so one base can serve
// many rows. The length never changes, and at() throws if a patch would run past the end.
std::vector<uint8_t> patched(std::vector<uint8_t> bytes, size_t at, std::vector<uint8_t> with) {
    for (size_t i = 0; i < with.size(); ++i) bytes.at(at + i) = with[i];
    return bytes;
}

} // namespace

TEST(ShaderTranslator, MalformedProgramsAreRejectedWithAReason) {
    // Offsets patched below: 1 version, 6 program type, 7 opcode, 11 destination index, 13 write
    // mask, 14 destination type. The first source starts at 15, with its offset at 17, its type at
    // 19 and, for relative operands, index type, component and flag at 20 to 22. The second starts
    // at 23, with its type at 27 and the sampler options from 28 on.
    const auto vertex = assembled("vertex", "mov op, va0");
    const auto fragment = assembled("fragment", "tex oc, v0, fs0 <2d,linear>");
    // Setting byte 28 of the tex program to 0x30 turns the sampler word 0x10000005 into
    // 0x10003005, whose dimension 3 is unknown. m44 at vc125 reads up to vc128, so the error names
    // 128 although the operand as written is in range. A truncation error gives the start of the
    // incomplete instruction, byte 7, not the place where the data end.
    struct Case {
        std::vector<uint8_t> bytes;
        const char* error;
    } cases[] = {
        {{}, "empty program"},
        {{0xA0, 1, 0}, "truncated header (3 bytes)"},
        {patched(vertex, 0, {0xA1}), "not a shader-assembly program (bad header)"},
        {patched(vertex, 1, {2}), "unsupported version 2"},
        {patched(vertex, 6, {2}), "bad program type 2"},
        {std::vector<uint8_t>(vertex.begin(), vertex.end() - 1), "truncated instruction at byte 7"},
        {patched(vertex, 7, {0x22}), "instruction 0: unknown opcode 0x22"},
        {patched(vertex, 7, {0x1a}), "instruction 0: opcode 0x1a is not available in version 1"},
        {patched(fragment, 6, {0}), "instruction 0 (tex): only allowed in fragment programs"},
        {patched(vertex, 13, {0}), "instruction 0 (mov): bad write mask 0x00"},
        {patched(vertex, 13, {0x1F}), "instruction 0 (mov): bad write mask 0x1f"},
        {patched(vertex, 14, {1}), "instruction 0 (mov): register type 1 cannot be written"},
        {patched(vertex, 11, {1}), "instruction 0 (mov): output index 1 out of range"},
        {patched(vertex, 19, {7}), "instruction 0 (mov): unknown register type 7"},
        {patched(vertex, 19, {5}), "instruction 0 (mov): a sampler can only be the texture operand of tex"},
        {patched(vertex, 15, {8}), "instruction 0 (mov): attribute index 8 out of range"},
        {patched(vertex, 17, {3}), "instruction 0 (mov): malformed source operand"},
        {patched(vertex, 21, {0x00, 0x80}), "instruction 0 (mov): relative addressing is only possible on constants"},
        {patched(fragment, 28, {0x20}), "instruction 0 (tex): 3d textures are not supported"},
        {patched(fragment, 28, {0x30}), "instruction 0 (tex): bad sampler flags 0x10003005"},
        {patched(fragment, 28, {0x04}), "instruction 0 (tex): bad sampler flags 0x10000405"},
        {patched(fragment, 27, {0x04}), "instruction 0 (tex): texture operand is not a sampler"},
        {patched(fragment, 23, {0x09}), "instruction 0 (tex): sampler index 9 out of range"},
        {assembled("vertex", "mov op, vc128", true), "instruction 0 (mov): constant index 128 out of range"},
        {assembled("fragment", "mov oc, fc28", true), "instruction 0 (mov): constant index 28 out of range"},
        {assembled("vertex", "m44 op, va0, vc125"), "instruction 0 (m44): constant index 128 out of range"},
        {assembled("vertex", "mov op, va0\nm33 vt0.xyz, va0, vt6"),
         "instruction 1 (m33): temporary index 8 out of range"},
        {assembled("vertex", "mov vt8, va0", true), "instruction 0 (mov): temporary index 8 out of range"},
        {assembled("fragment", "mov v0, ft0"), "instruction 0 (mov): varyings cannot be written in fragment programs"},
        {assembled("fragment", "mov ft0, oc"), "instruction 0 (mov): output registers cannot be read"},
        {assembled("fragment", "mov fd0, ft0"), "instruction 0 (mov): depth output is not supported"},
        {assembled("vertex", "mov op, vc[va1.x]\nmov op, vc[va9.x]", true),
         "instruction 1 (mov): attribute index 9 out of range"},
        {assembled("fragment", "tex ft0, v0, fs0 <2d,linear>\ntex ft1, v0, fs0 <2d,nearest>\nadd oc, ft0, ft1"),
         "instruction 1 (tex): sampler fs0 is used with different flags"},
    };
    for (const auto& c : cases) {
        auto r = ShaderTranslator::translate(c.bytes);
        EXPECT_FALSE(r.ok) << c.error;
        EXPECT_EQ(r.error, c.error);
        // No partial text is handed out, even when the bad instruction follows a valid one.
        EXPECT_TRUE(r.glsl.empty());
    }
    // Relative addressing in a fragment program and a bad index component (hand-made: the assembler
    // never writes them).
    auto relative = assembled("vertex", "mov op, vc[va1.y]");
    // The unpatched bytes must translate, or the rejections below could have another cause than
    // the patch.
    EXPECT_TRUE(ShaderTranslator::translate(relative).ok);
    // Byte 21 selects the component, with 0 to 3 for x to w, so 5 is no component. The 0x80 merely
    // writes the relative flag again.
    EXPECT_EQ(ShaderTranslator::translate(patched(relative, 21, {0x05, 0x80})).error,
              "instruction 0 (mov): bad index register component");
    EXPECT_EQ(ShaderTranslator::translate(patched(relative, 20, {0x04})).error,
              "instruction 0 (mov): bad index register type 4");
    EXPECT_EQ(ShaderTranslator::translate(patched(relative, 6, {1})).error,
              "instruction 0 (mov): relative addressing is not allowed in fragment programs");
    // The same sampler with only a different bias is fine: the bias belongs to the lookup.
    EXPECT_TRUE(translated("fragment", "tex ft0, v0, fs0 <2d,linear>\ntex ft1, v0, fs0 <2d,linear,-2>\nadd oc, ft0, ft1")
                    .ok);
}

TEST(ShaderTranslator, DamagedBytesNeverReadOutOfBounds) {
    // Every prefix and every single-byte change of valid programs: each either translates or is
    // rejected with a reason, and the sanitizers see no stray read.
    const std::vector<std::vector<uint8_t>> programs = {
        assembled("vertex", "m44 op, va0, vc0\nmov v0, vc[va1.x+3]\nm33 vt0.xyz, va2, vc8\nmov v1, vt0"),
        assembled("fragment", "tex ft0, v0, fs1 <2d,repeat,linear,-1>\nkil ft0.w\nmul oc, ft0, fc1"),
    };
    // Values at the edges of the fields: 0x0F is the full write mask and 0x1F has one bit too
    // many, 5 is the sampler type, 7 an unknown register type and 0x80 the relative flag.
    const uint8_t values[] = {0x00, 0x01, 0x02, 0x05, 0x07, 0x0F, 0x1F, 0x80, 0xFF};
    int accepted = 0, rejected = 0;
    for (const auto& program : programs) {
        // The bound is inclusive, so both the empty input and the whole program are tried: 104
        // lengths for the first program, 80 for the second.
        for (size_t n = 0; n <= program.size(); ++n) {
            auto r = ShaderTranslator::translate(program.data(), n);
            (r.ok ? accepted : rejected)++;
            if (!r.ok) {
                EXPECT_FALSE(r.error.empty());
            }
        }
        for (size_t at = 0; at < program.size(); ++at) {
            for (uint8_t v : values) {
                // A new copy for each change keeps damage from piling up, so a result depends on
                // one byte. Where the value equals the original byte, the program stays valid.
                auto copy = program;
                copy[at] = v;
                auto r = ShaderTranslator::translate(copy);
                (r.ok ? accepted : rejected)++;
                if (!r.ok) {
                EXPECT_FALSE(r.error.empty());
            }
            }
        }
    }
    // Both outcomes must occur: the full-length programs have to be accepted and the empty prefix
    // rejected. A translator that gave one answer to everything would fail here.
    EXPECT_GT(accepted, 0);
    EXPECT_GT(rejected, 0);
}
