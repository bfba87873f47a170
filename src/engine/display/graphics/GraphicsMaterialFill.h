#pragma once

#include <memory>
#include <optional>

#include "engine/display/graphics/IGraphicsData.h"
#include "engine/display/graphics/ShapeMatrix.h"

namespace vantrel {

class IMaterial;

// Starts a fill drawn with a caller's material; the matrix maps texture coordinates.
class GraphicsMaterialFill : public IGraphicsData {
public:
    explicit GraphicsMaterialFill(std::shared_ptr<IMaterial> material, std::optional<ShapeMatrix> uvMatrix = {})
        : mMaterial(std::move(material)), mMatrix(uvMatrix) {}

    const std::shared_ptr<IMaterial>& material() const { return mMaterial; }
    const std::optional<ShapeMatrix>& matrix() const { return mMatrix; }

private:
    std::shared_ptr<IMaterial> mMaterial;
    std::optional<ShapeMatrix> mMatrix;
};

} // namespace vantrel
