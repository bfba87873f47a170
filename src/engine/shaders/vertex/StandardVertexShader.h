#pragma once

#include "engine/shaders/AbstractShader.h"

namespace vantrel {

// The vertex program of every geometry node: the position through the model-view-projection
// matrix in vc0 to vc3; the vertex colour (va1) and texture coordinates (va2) passed on in v0
// and v1.
class StandardVertexShader : public AbstractShader {
public:
    StandardVertexShader();
};

} // namespace vantrel
