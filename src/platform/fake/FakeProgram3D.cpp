/*
 * Stores the two byte arrays of a program without compiling them; the upload count is what later
 * lets drawTriangles accept the program.
 */
#include "platform/fake/FakeProgram3D.h"

#include <stdexcept>
#include <string>

namespace vantrel::platform {

void FakeProgram3D::upload(const std::vector<uint8_t>& vertex, const std::vector<uint8_t>& fragment) {
    checkUsable();
    // Both arrays are tested before either is stored, so a failed upload keeps the previous pair.
    if (vertex.empty()) throw std::runtime_error("Program upload failed: the vertex program is empty");
    if (fragment.empty()) throw std::runtime_error("Program upload failed: the fragment program is empty");
    vertexProgram = vertex;
    fragmentProgram = fragment;
    ++uploadCount;
    if (recording()) record("upload(" + std::to_string(vertex.size()) + "," + std::to_string(fragment.size()) + ")");
}

} // namespace vantrel::platform
