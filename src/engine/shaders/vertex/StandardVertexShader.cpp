/*
 * Compiles three instructions at construction; fragment programs read v0 and v1.
 */
#include "engine/shaders/vertex/StandardVertexShader.h"

namespace vantrel {

StandardVertexShader::StandardVertexShader() {
    compileShader("vertex", "m44 op, va0, vc0 \nmov v0, va1 \nmov v1, va2 \n");
}

} // namespace vantrel
