#pragma once

#include <memory>
#include <optional>

#include "engine/display/graphics/IGraphicsData.h"
#include "engine/geom/Matrix.h"

namespace vantrel {

class IMaterial;

// Starts a fill drawn with a caller's material; the matrix maps texture coordinates.
class GraphicsMaterialFill : public IGraphicsData {
public:
    explicit GraphicsMaterialFill(std::shared_ptr<IMaterial> material, std::optional<Matrix> uvMatrix = {})
        : mMaterial(std::move(material)), mMatrix(uvMatrix) {}

    const std::shared_ptr<IMaterial>& material() const { return mMaterial; }
    const std::optional<Matrix>& matrix() const { return mMatrix; }

private:
    std::shared_ptr<IMaterial> mMaterial;
    std::optional<Matrix> mMatrix;
};

} // namespace vantrel
