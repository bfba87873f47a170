/*
 * Stores shader constants in two flat float arrays, one per program type, where register r starts
 * at float r * 4. The setters and the single-register getter check the register range before
 * touching an array, so a rejected call changes nothing.
 */
#include "platform/ProgramConstants.h"

#include <algorithm>
#include <stdexcept>

namespace vantrel::platform {

namespace {
void checkRange(ProgramType type, int first, int count) {
    // For the 28 fragment registers, first 27 with count 1 passes (28), while count 2 throws (29).
    if (first < 0 || count < 0 || first + count > ProgramConstants::registerCount(type))
        throw std::out_of_range(std::string(type == ProgramType::Vertex ? "Vertex" : "Fragment") +
                                " constant registers " + std::to_string(first) + " to " +
                                std::to_string(first + count - 1) + " do not exist");
}
} // namespace

void ProgramConstants::setFromVector(ProgramType type, int firstRegister, const float* data, int numRegisters) {
    if (numRegisters < 0)
        throw std::invalid_argument("numRegisters -1 needs the data's size: pass the constants as a vector");
    if (numRegisters > 0 && !data) throw std::invalid_argument("No constant data");
    checkRange(type, firstRegister, numRegisters);
    // A count of 0 copies nothing, which is why null data is accepted for it.
    std::copy(data, data + numRegisters * 4, mutableData(type) + firstRegister * 4);
}

void ProgramConstants::setFromMatrix(ProgramType type, int firstRegister, const float* m, bool transposed) {
    if (!m) throw std::invalid_argument("No matrix");
    // A matrix fills four registers, so the last valid first register is 124 for vertex and 24 for
    // fragment.
    checkRange(type, firstRegister, 4);
    float* out = mutableData(type) + firstRegister * 4;
    // The value at row 0, column 3 (m[3]) lands in float 3 of the first register when transposed,
    // otherwise in float 0 of the fourth.
    for (int reg = 0; reg < 4; ++reg)
        for (int c = 0; c < 4; ++c) out[reg * 4 + c] = transposed ? m[reg * 4 + c] : m[c * 4 + reg];
}

const float* ProgramConstants::data(ProgramType type) const {
    return type == ProgramType::Vertex ? mVertex.data() : mFragment.data();
}

float* ProgramConstants::mutableData(ProgramType type) {
    return type == ProgramType::Vertex ? mVertex.data() : mFragment.data();
}

std::array<float, 4> ProgramConstants::get(ProgramType type, int reg) const {
    checkRange(type, reg, 1);
    const float* p = data(type) + reg * 4;
    return {p[0], p[1], p[2], p[3]};
}

void ProgramConstants::reset() {
    mVertex.fill(0.0f);
    mFragment.fill(0.0f);
}

} // namespace vantrel::platform
