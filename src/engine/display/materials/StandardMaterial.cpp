/*
 * Holds the state for drawing one geometry and issues the whole run of context calls for it. The
 * GPU program is fetched lazily: changing a shader, losing the context or disposing only gives the
 * held one back, and the next draw with both shaders present asks Program3DCache for another. The
 * shaders outlive dispose, so a draw after it takes a program again.
 */
#include "engine/display/materials/StandardMaterial.h"

#include <stdexcept>

#include "engine/display/materials/Program3DCache.h"
#include "engine/shaders/IShader.h"
#include "engine/shaders/fragment/VertexColorFragmentShader.h"
#include "engine/shaders/vertex/StandardVertexShader.h"
#include "engine/textures/Texture.h"
#include "platform/Context3D.h"

namespace vantrel {

namespace {
// Samplers a material can bind.
constexpr int NUM_SAMPLERS = 8;
}

StandardMaterial::StandardMaterial(std::shared_ptr<IShader> vertexShader, std::shared_ptr<IShader> fragmentShader) {
    _alpha = 1;
    setVertexShader(vertexShader ? std::move(vertexShader) : std::make_shared<StandardVertexShader>());
    setFragmentShader(fragmentShader ? std::move(fragmentShader) : std::make_shared<VertexColorFragmentShader>());
    setColor(0xFFFFFF);
}

StandardMaterial::~StandardMaterial() {
    // A material dropped without dispose() still gives its program back.
    if (mProgram) {
        // An exception leaving a destructor would end the process, so a failing release is
        // swallowed.
        try {
            releaseProgram();
        } catch (const std::exception&) {
            mProgram = nullptr;
        }
    }
}

void StandardMaterial::releaseProgram() {
    if (!mProgram) return;
    // The member is emptied before the cache is called, so even if the release throws, the program
    // is not given back twice.
    std::shared_ptr<platform::Program3D> held = std::move(mProgram);
    mProgram = nullptr;
    Program3DCache::releaseProgram3D(held);
}

void StandardMaterial::dispose() {
    releaseProgram();
    _textures = {};
}

void StandardMaterial::setColor(uint32_t value) {
    _color = value;
    // Each 8-bit channel becomes a factor from 0 to 1: 0xFF8000 gives 1, about 0.502 and 0. The
    // fourth element is filled in by drawTriangles.
    mColorVector[0] = static_cast<float>(((value >> 16) & 0xFF) / 255.0);
    mColorVector[1] = static_cast<float>(((value >> 8) & 0xFF) / 255.0);
    mColorVector[2] = static_cast<float>((value & 0xFF) / 255.0);
}

void StandardMaterial::setVertexShader(std::shared_ptr<IShader> value) {
    _vertexShader = std::move(value);
    releaseProgram();
}

void StandardMaterial::setFragmentShader(std::shared_ptr<IShader> value) {
    _fragmentShader = std::move(value);
    releaseProgram();
}

void StandardMaterial::restoreOnLostContext() {
    releaseProgram();
}

void StandardMaterial::drawTriangles(platform::Context3D& context, const std::array<float, 16>& matrix,
                                     platform::VertexBuffer3D* vertexBuffer, platform::IndexBuffer3D* indexBuffer,
                                     double alpha) {
    using platform::ProgramType;
    using platform::VertexFormat;
    // Position, colour and texture coordinates of the 9-float vertex.
    context.setVertexBufferAt(0, vertexBuffer, 0, VertexFormat::Float3);
    context.setVertexBufferAt(1, vertexBuffer, 3, VertexFormat::Float4);
    context.setVertexBufferAt(2, vertexBuffer, 7, VertexFormat::Float2);
    if (!mProgram && _vertexShader && _fragmentShader) {
        mProgram = Program3DCache::getProgram3D(context, *_vertexShader, *_fragmentShader);
    }
    context.setProgram(mProgram.get());
    // Slots without a texture are set to null too, or one bound by an earlier draw would stay.
    // Textures past the eighth are ignored.
    for (int i = 0; i < NUM_SAMPLERS; ++i) {
        const bool bound = static_cast<size_t>(i) < _textures.size() && _textures[static_cast<size_t>(i)];
        context.setTextureAt(i, bound ? _textures[static_cast<size_t>(i)]->base() : nullptr);
    }
    context.setProgramConstantsFromMatrix(ProgramType::Vertex, 0, matrix.data(), true);
    if (!_vertexShader) throw std::logic_error("StandardMaterial: no vertex shader");
    // The matrix fills vertex constants 0 to 3, four floats each, so the shader's own start at 4.
    _vertexShader->setConstants(context, 4);
    // The alphas multiply: 0.5 on the material and 0.5 for the draw give 0.25.
    mColorVector[3] = static_cast<float>(_alpha * alpha);
    context.setProgramConstantsFromVector(ProgramType::Fragment, 0, mColorVector.data(), 1);
    if (!_fragmentShader) throw std::logic_error("StandardMaterial: no fragment shader");
    _fragmentShader->setConstants(context, 1);
    context.drawTriangles(indexBuffer, 0, -1);
}

} // namespace vantrel
