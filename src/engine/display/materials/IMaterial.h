#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace vantrel::platform {
class Context3D;
class VertexBuffer3D;
class IndexBuffer3D;
}

namespace vantrel {

class IShader;
class Texture;

// What draws a geometry node: a shader pair, a tint colour and an alpha, and the textures its
// fragment shader samples.
class IMaterial {
public:
    using TextureList = std::vector<std::shared_ptr<Texture>>;

    virtual ~IMaterial() = default;

    virtual void dispose() = 0;
    virtual void setAlpha(double value) = 0;
    virtual double alpha() const = 0;
    // 0xRRGGBB.
    virtual void setColor(uint32_t value) = 0;
    virtual uint32_t color() const = 0;
    virtual void setVertexShader(std::shared_ptr<IShader> value) = 0;
    virtual const std::shared_ptr<IShader>& vertexShader() const = 0;
    virtual void setFragmentShader(std::shared_ptr<IShader> value) = 0;
    virtual const std::shared_ptr<IShader>& fragmentShader() const = 0;
    // Texture i is bound to sampler i (the first 8 only). The list itself, to fill in place.
    virtual TextureList& textures() = 0;
    virtual const TextureList& textures() const = 0;
    virtual void setTextures(TextureList value) = 0;
    // Draws every triangle of `indexBuffer`; `matrix` is the model-view-projection matrix,
    // 16 floats row by row. The caller sets the blend factors and unbinds afterwards.
    virtual void drawTriangles(platform::Context3D& context, const std::array<float, 16>& matrix,
                               platform::VertexBuffer3D* vertexBuffer, platform::IndexBuffer3D* indexBuffer,
                               double alpha = 1) = 0;
    // Called when a new GPU context has been created: programs of the old one are let go.
    virtual void restoreOnLostContext() = 0;
};

} // namespace vantrel
