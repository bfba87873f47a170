/*
 * Compiles two instructions at construction; ft1 carries the sample into the multiply.
 */
#include "engine/shaders/fragment/TextureFragmentShader.h"

namespace vantrel {

TextureFragmentShader::TextureFragmentShader() {
    compileShader("fragment", "tex ft1, v1, fs0 <2d, repeat, linear> \nmul oc, ft1, fc0");
}

} // namespace vantrel
