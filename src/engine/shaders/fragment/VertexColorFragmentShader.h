#pragma once

#include "engine/shaders/AbstractShader.h"

namespace vantrel {

// Vertex colour times the material's colour and alpha (fc0).
class VertexColorFragmentShader : public AbstractShader {
public:
    VertexColorFragmentShader();
};

} // namespace vantrel
