/*
 * Compiles one component-wise multiply at construction, so alpha is scaled too.
 */
#include "engine/shaders/fragment/VertexColorFragmentShader.h"

namespace vantrel {

VertexColorFragmentShader::VertexColorFragmentShader() {
    compileShader("fragment", "mul oc, v0, fc0");
}

} // namespace vantrel
