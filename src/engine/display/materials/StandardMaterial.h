#pragma once

#include <array>
#include <memory>

#include "engine/display/materials/IMaterial.h"

namespace vantrel::platform {
class Program3D;
}

namespace vantrel {

// The material of every geometry node: a shader pair (shared, not owned), a tint colour, an
// alpha and up to 8 textures. Its GPU program comes from Program3DCache; the material only
// holds and releases it. Disposing it lets the program and the textures go.
class StandardMaterial : public IMaterial {
public:
    // The shaders are shared with other materials. One not given is made anew: a
    // StandardVertexShader and a VertexColorFragmentShader. A shader set to null later stops
    // the material from drawing.
    explicit StandardMaterial(std::shared_ptr<IShader> vertexShader = nullptr,
                              std::shared_ptr<IShader> fragmentShader = nullptr);
    ~StandardMaterial() override;

    void dispose() override;
    void setAlpha(double value) override { _alpha = value; }
    double alpha() const override { return _alpha; }
    void setColor(uint32_t value) override;
    uint32_t color() const override { return _color; }
    // Setting a shader (even the same one) lets go of the program held.
    void setVertexShader(std::shared_ptr<IShader> value) override;
    const std::shared_ptr<IShader>& vertexShader() const override { return _vertexShader; }
    void setFragmentShader(std::shared_ptr<IShader> value) override;
    const std::shared_ptr<IShader>& fragmentShader() const override { return _fragmentShader; }
    TextureList& textures() override { return _textures; }
    const TextureList& textures() const override { return _textures; }
    void setTextures(TextureList value) override { _textures = std::move(value); }
    void drawTriangles(platform::Context3D& context, const std::array<float, 16>& matrix,
                       platform::VertexBuffer3D* vertexBuffer, platform::IndexBuffer3D* indexBuffer,
                       double alpha = 1) override;
    void restoreOnLostContext() override;

    // The held program, or null.
    const std::shared_ptr<platform::Program3D>& program() const { return mProgram; }
    // Fragment constant fc0: colour factors and the draw alpha.
    const std::array<float, 4>& colorVector() const { return mColorVector; }

private:
    void releaseProgram();

    std::shared_ptr<platform::Program3D> mProgram;
    std::shared_ptr<IShader> _vertexShader;
    std::shared_ptr<IShader> _fragmentShader;
    TextureList _textures;
    double _alpha = 1;
    uint32_t _color = 0xFFFFFF;
    std::array<float, 4> mColorVector{1, 1, 1, 1};
};

} // namespace vantrel
