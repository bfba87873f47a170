#pragma once
#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel::platform {

class BitmapData;

// Small helpers of the OpenGL ES 2 platform code.

// "GL_INVALID_OPERATION" etc.
std::string glErrorName(GLenum error);
// Throws std::runtime_error("<what>: GL error <name>") when GL reports an error (all are drained).
void throwOnGlError(const char* what);
bool hasGlExtension(const char* name);

// Premultiplied 0xAARRGGBB pixels to RGBA bytes, row order kept.
std::vector<uint8_t> argbToRgba(const BitmapData& bitmap);
// RGBA bytes (rows of width pixels, top row first) into the top-left corner of a bitmap.
void rgbaToArgb(const uint8_t* rgba, int width, int height, BitmapData& destination);

// A depth (and, where the driver has packed depth-stencil, stencil) renderbuffer, attached to the
// framebuffer now bound. Returns its name.
GLuint attachDepthStencil(int width, int height);

} // namespace vantrel::platform
