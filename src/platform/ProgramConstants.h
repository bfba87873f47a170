#pragma once
#include <array>

#include "platform/Context3D.h"

namespace vantrel::platform {

// The constant registers of a GPU context as the CPU sees them: 128 vertex and 28 fragment
// registers of four floats. A context keeps one and hands the values to its program at draw time.
class ProgramConstants {
public:
    static constexpr int kVertexRegisters = 128;
    static constexpr int kFragmentRegisters = 28;

    static int registerCount(ProgramType type) {
        return type == ProgramType::Vertex ? kVertexRegisters : kFragmentRegisters;
    }

    // Copies numRegisters registers (4 floats each) from data. Throws std::invalid_argument for a
    // negative count or missing data and std::out_of_range when the registers do not exist.
    void setFromVector(ProgramType type, int firstRegister, const float* data, int numRegisters);
    // A 4x4 matrix given row-major (matrix16[row * 4 + column]) into four registers. Transposed, the
    // registers hold the rows (so four dot products give matrix * vector); otherwise the columns.
    void setFromMatrix(ProgramType type, int firstRegister, const float* matrix16, bool transposed);

    // All registers of the type, 4 floats each.
    const float* data(ProgramType type) const;
    std::array<float, 4> get(ProgramType type, int reg) const;
    void reset();

private:
    float* mutableData(ProgramType type);
    std::array<float, kVertexRegisters * 4> mVertex{};
    std::array<float, kFragmentRegisters * 4> mFragment{};
};

} // namespace vantrel::platform
