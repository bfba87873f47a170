#pragma once

#include "engine/shaders/AbstractShader.h"

namespace vantrel {

// Texture 0 sampled at the texture coordinates (2D, repeating, linear, no mip levels) times
// the material's colour and alpha (fc0); the vertex colour is not used.
class TextureFragmentShader : public AbstractShader {
public:
    TextureFragmentShader();
};

} // namespace vantrel
