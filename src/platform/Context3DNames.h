#pragma once
#include <string>

#include "platform/Context3D.h"

namespace vantrel::platform {

// Names of the GPU context's enumerations as written in logs and recorded calls ("SourceAlpha").
const char* toString(ProgramType value);
const char* toString(BlendFactor value);
const char* toString(CompareMode value);
const char* toString(TriangleFace value);
const char* toString(VertexFormat value);
const char* toString(TextureFormat value);

} // namespace vantrel::platform
