#pragma once

#include <memory>
#include <optional>

#include "engine/display/graphics/IGraphicsData.h"
#include "engine/geom/Matrix.h"

namespace vantrel {

class Texture;

// Starts a fill drawn with a texture; the matrix maps texture coordinates.
class GraphicsTextureFill : public IGraphicsData {
public:
    explicit GraphicsTextureFill(std::shared_ptr<Texture> texture, std::optional<Matrix> matrix = {})
        : mTexture(std::move(texture)), mMatrix(matrix) {}

    const std::shared_ptr<Texture>& texture() const { return mTexture; }
    const std::optional<Matrix>& matrix() const { return mMatrix; }

private:
    std::shared_ptr<Texture> mTexture;
    std::optional<Matrix> mMatrix;
};

} // namespace vantrel
