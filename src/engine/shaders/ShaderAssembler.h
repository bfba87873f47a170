#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/shaders/OpCode.h"
#include "engine/shaders/Register.h"
#include "engine/shaders/Sampler.h"

namespace vantrel::platform {
class Context3D;
class Program3D;
} // namespace vantrel::platform

namespace vantrel {

// Turns shader-assembly text into the program bytes that GPU programs are uploaded from.
// It never throws: a failed call returns an empty buffer and leaves the reason in error().
// The tables are shared by all assemblers; use them from the main thread only.
class ShaderAssembler {
public:
    // White space at either end of a line (the line is trimmed by an equivalent scan).
    static constexpr std::string_view REGEXP_OUTER_SPACES = "^\\s+|\\s+$";

    static constexpr uint32_t MAX_OPCODES = 2048;
    static constexpr std::string_view FRAGMENT = "fragment";
    static constexpr std::string_view VERTEX = "vertex";

    // Shifts of the fields inside the sampler bits.
    static constexpr uint32_t SAMPLER_TYPE_SHIFT = 8;
    static constexpr uint32_t SAMPLER_DIM_SHIFT = 12;
    static constexpr uint32_t SAMPLER_SPECIAL_SHIFT = 16;
    static constexpr uint32_t SAMPLER_REPEAT_SHIFT = 20;
    static constexpr uint32_t SAMPLER_MIPMAP_SHIFT = 24;
    static constexpr uint32_t SAMPLER_FILTER_SHIFT = 28;

    // Register flags.
    static constexpr uint32_t REG_WRITE = 0x1;
    static constexpr uint32_t REG_READ = 0x2;
    static constexpr uint32_t REG_FRAG = 0x20;
    static constexpr uint32_t REG_VERT = 0x40;

    // Opcode flags.
    static constexpr uint32_t OP_SCALAR = 0x1;
    static constexpr uint32_t OP_SPECIAL_TEX = 0x8;
    static constexpr uint32_t OP_SPECIAL_MATRIX = 0x10;
    static constexpr uint32_t OP_FRAG_ONLY = 0x20;
    static constexpr uint32_t OP_VERT_ONLY = 0x40;
    static constexpr uint32_t OP_NO_DEST = 0x80;
    static constexpr uint32_t OP_VERSION2 = 0x100;
    static constexpr uint32_t OP_INCNEST = 0x200;
    static constexpr uint32_t OP_DECNEST = 0x400;

    // Mnemonics.
    static constexpr std::string_view MOV = "mov";
    static constexpr std::string_view ADD = "add";
    static constexpr std::string_view SUB = "sub";
    static constexpr std::string_view MUL = "mul";
    static constexpr std::string_view DIV = "div";
    static constexpr std::string_view RCP = "rcp";
    static constexpr std::string_view MIN = "min";
    static constexpr std::string_view MAX = "max";
    static constexpr std::string_view FRC = "frc";
    static constexpr std::string_view SQT = "sqt";
    static constexpr std::string_view RSQ = "rsq";
    static constexpr std::string_view POW = "pow";
    static constexpr std::string_view LOG = "log";
    static constexpr std::string_view EXP = "exp";
    static constexpr std::string_view NRM = "nrm";
    static constexpr std::string_view SIN = "sin";
    static constexpr std::string_view COS = "cos";
    static constexpr std::string_view CRS = "crs";
    static constexpr std::string_view DP3 = "dp3";
    static constexpr std::string_view DP4 = "dp4";
    static constexpr std::string_view ABS = "abs";
    static constexpr std::string_view NEG = "neg";
    static constexpr std::string_view SAT = "sat";
    static constexpr std::string_view M33 = "m33";
    static constexpr std::string_view M44 = "m44";
    static constexpr std::string_view M34 = "m34";
    static constexpr std::string_view DDX = "ddx";
    static constexpr std::string_view DDY = "ddy";
    static constexpr std::string_view IFE = "ife";
    static constexpr std::string_view INE = "ine";
    static constexpr std::string_view IFG = "ifg";
    static constexpr std::string_view IFL = "ifl";
    static constexpr std::string_view ELS = "els";
    static constexpr std::string_view EIF = "eif";
    static constexpr std::string_view TED = "ted";
    static constexpr std::string_view KIL = "kil";
    static constexpr std::string_view TEX = "tex";
    static constexpr std::string_view SGE = "sge";
    static constexpr std::string_view SLT = "slt";
    static constexpr std::string_view SGN = "sgn";
    static constexpr std::string_view SEQ = "seq";
    static constexpr std::string_view SNE = "sne";

    // Register names.
    static constexpr std::string_view VA = "va";
    static constexpr std::string_view VC = "vc";
    static constexpr std::string_view VT = "vt";
    static constexpr std::string_view VO = "vo";
    static constexpr std::string_view VI = "vi";
    static constexpr std::string_view FC = "fc";
    static constexpr std::string_view FT = "ft";
    static constexpr std::string_view FS = "fs";
    static constexpr std::string_view FO = "fo";
    static constexpr std::string_view FD = "fd";

    // Sampler options.
    static constexpr std::string_view RGBA = "rgba";
    static constexpr std::string_view DXT1 = "dxt1";
    static constexpr std::string_view DXT5 = "dxt5";
    static constexpr std::string_view VIDEO = "video";
    static constexpr std::string_view D2 = "2d";
    static constexpr std::string_view D3 = "3d";
    static constexpr std::string_view CUBE = "cube";
    static constexpr std::string_view MIPNEAREST = "mipnearest";
    static constexpr std::string_view MIPLINEAR = "miplinear";
    static constexpr std::string_view MIPNONE = "mipnone";
    static constexpr std::string_view NOMIP = "nomip";
    static constexpr std::string_view NEAREST = "nearest";
    static constexpr std::string_view LINEAR = "linear";
    static constexpr std::string_view CENTROID = "centroid";
    static constexpr std::string_view SINGLE = "single";
    static constexpr std::string_view IGNORESAMPLER = "ignoresampler";
    static constexpr std::string_view REPEAT = "repeat";
    static constexpr std::string_view WRAP = "wrap";
    static constexpr std::string_view CLAMP = "clamp";

    explicit ShaderAssembler(bool debugging = false);

    // The error of the last assemble call, "" when it succeeded.
    const std::string& error() const { return _error; }
    // The bytes of the last assemble call (empty after a failure).
    const std::vector<uint8_t>& shadercode() const { return _shadercode; }

    // Assembles vertexsrc and fragmentsrc (limits on), creates a program on the context and uploads both.
    // The assembly results are not checked here; the upload reports what it rejects.
    std::shared_ptr<platform::Program3D> assemble2(platform::Context3D& ctx3d, uint32_t version,
                                                   std::string_view vertexsrc, std::string_view fragmentsrc);

    // mode is "vertex" or "fragment". Returns a copy of the new buffer, empty on any error.
    std::vector<uint8_t> assemble(std::string_view mode, std::string_view source, uint32_t version = 1,
                                  bool ignorelimits = false);

    // Rebuilds the shared register table for a version (every index limit 1024 with ignorelimits).
    void initregmap(uint32_t version, bool ignorelimits);

    // Fills the opcode and sampler tables; the first assembler constructed does it.
    static void init();

    bool verbose = false;

private:
    using OpMap = std::map<std::string, std::shared_ptr<const OpCode>, std::less<>>;
    using RegMap = std::map<std::string, std::shared_ptr<const Register>, std::less<>>;
    using SampleMap = std::map<std::string, std::shared_ptr<const Sampler>, std::less<>>;

    static OpMap& OPMAP();
    static RegMap& REGMAP();
    static SampleMap& SAMPLEMAP();
    static bool initialized;

    struct LineState;
    void assembleLine(LineState& state, const std::string& text, size_t lineNumber);
    void assembleOperand(LineState& state, const OpCode& op, size_t j, std::string operand, uint32_t& pad);

    std::vector<uint8_t> _shadercode;
    std::string _error;
    bool debugEnabled = false;
};

} // namespace vantrel
