#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/geom/Matrix.h"

namespace vantrel {

class DisplayObjectContainer;
class Fill;
class Graphic;
class IGraphicsData;
class IMaterial;
class IShader;
class Stroke;
class Texture;

// Pen-and-style drawing: choose a fill or line style, move the pen and draw; every fill,
// stroke and primitive shape becomes a geometry node on top of the container's children.
//
// The hit test (shapeHitTest) asks the most recent fill: a hotspot keeps its fill whatever
// endFill is called with, and a hit test with no fill, a disposed fill or fewer than three
// corners is false.
class Graphics {
public:
    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    // Default curve tolerance.
    static constexpr double BEZIER_ERROR = 0.75;

    // Draws into the container (a Shape's own Graphics draws into the shape).
    explicit Graphics(DisplayObjectContainer* displayObjectContainer);

    // Disposes and removes every child of the container, forgets the pen and ends both styles.
    void clear();
    void beginFill(uint32_t color, double alpha = 1);
    // A white fill drawn with the texture; texture coordinates in texture sizes, then mapped by
    // uvMatrix. Throws ArgumentError "Texture cannot be null" (and changes nothing) for no texture.
    void beginTextureFill(std::shared_ptr<Texture> texture, std::optional<Matrix> uvMatrix = {});
    // The material replaces each fill node's own; uvMatrix (inverted) maps texture coordinates,
    // which are then in sizes of the material's first texture, when it has one.
    void beginMaterialFill(std::shared_ptr<IMaterial> material, std::optional<Matrix> uvMatrix = {});
    // Fill style off. A current fill of fewer than three corners is disposed and removed; with
    // nullFill false the fill stays current (precision settings still reach it).
    void endFill(bool nullFill = true);
    // The line style is on exactly when thickness is a number.
    void lineStyle(double thickness = NaN, uint32_t color = 0, double alpha = 1);
    // The line style is on when thickness is a number and there is a texture.
    void lineTexture(double thickness = NaN, std::shared_ptr<Texture> texture = nullptr);
    void lineMaterial(double thickness = NaN, std::shared_ptr<IMaterial> material = nullptr);
    // Line style off; a current stroke of fewer than two points is disposed and removed.
    void endStroke();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double a2x, double a2y, double error = BEZIER_ERROR);
    void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double a2x, double a2y,
                      double error = BEZIER_ERROR);
    void drawCircle(double x, double y, double radius);
    // (x, y) is the centre.
    void drawEllipse(double x, double y, double width, double height);
    void drawRect(double x, double y, double width, double height);
    void drawRoundRect(double x, double y, double width, double height, double radius);
    void drawRoundRectComplex(double x, double y, double width, double height, double topLeftRadius,
                              double topRightRadius, double bottomLeftRadius, double bottomRightRadius);
    // Throws std::out_of_range when a command reads past the end of `data`.
    void drawPath(const std::vector<int32_t>& commands, const std::vector<double>& data,
                  const std::string& winding = "evenOdd");
    void drawGraphicsData(const std::vector<std::shared_ptr<IGraphicsData>>& graphicsData);

    // A stage point against the most recent fill: taken into the fill's space through every
    // transformation of the fill and its parents, it hits when the outline's winding number
    // around it is not 0.
    bool shapeHitTest(double stageX, double stageY) const;
    bool precisionHitTest() const { return _precisionHitTest; }
    void setPrecisionHitTest(bool value);
    double precisionHitTestDistance() const { return _precisionHitTestDistance; }
    void setPrecisionHitTestDistance(double value);

    std::shared_ptr<Stroke> getStrokeInstance();
    std::shared_ptr<Fill> getFillInstance();
    // Throws "Current stroke should be disposed via endStroke() first." when one exists.
    void createStroke();
    // Throws when a current fill exists.
    void createFill();
    void applyStrokeStyleToGraphic(Graphic& graphic);
    void applyFillStyleToGraphic(Graphic& graphic);
    // Draws one path command; returns how many numbers of `data` it used.
    int32_t drawCommandInternal(int32_t command, const std::vector<double>& data, size_t dataCounter,
                                const std::string& winding);
    void handleGraphicsDataType(const std::shared_ptr<IGraphicsData>& data);

    const std::shared_ptr<Fill>& currentFill() const { return _currentFill; }
    const std::shared_ptr<Stroke>& currentStroke() const { return _currentStroke; }
    double penX() const { return _penPosX; }
    double penY() const { return _penPosY; }

    // The fragment shader of texture fills and texture lines, one for every Graphics.
    static const std::shared_ptr<IShader>& textureFragmentShader();

private:
    void addToContainer(const std::shared_ptr<Graphic>& node);
    void removeFromContainer(const std::shared_ptr<Graphic>& node);
    // The texture matrix of a primitive of the given size: scaled to it, then the fill matrix.
    Matrix primitiveUVMatrix(double width, double height) const;
    // Strokes an outline (x, y pairs; the first is moved to) with the current fill set aside.
    void strokeOutline(const std::vector<double>& points);
    // A material replaces the node's own; otherwise a texture goes into the node's material
    // with the texture fragment shader. Then the colour and alpha.
    static void applyStyle(Graphic& graphic, const std::shared_ptr<IMaterial>& material,
                           const std::shared_ptr<Texture>& texture, uint32_t color, double alpha);

    DisplayObjectContainer* _container;
    double _penPosX = NaN;
    double _penPosY = NaN;

    std::shared_ptr<Fill> _currentFill;
    // The fill that shapeHitTest asks: the most recently made one, until it is disposed or cleared.
    std::shared_ptr<Fill> mHitTestFill;
    bool _fillStyleSet = false;
    uint32_t _fillColor = 0;
    double _fillAlpha = NaN;
    std::shared_ptr<Texture> _fillTexture;
    std::shared_ptr<IMaterial> _fillMaterial;
    std::optional<Matrix> _fillMatrix;

    std::shared_ptr<Stroke> _currentStroke;
    bool _strokeStyleSet = false;
    double _strokeThickness = NaN;
    uint32_t _strokeColor = 0;
    double _strokeAlpha = NaN;
    std::shared_ptr<Texture> _strokeTexture;
    std::shared_ptr<IMaterial> _strokeMaterial;
    bool _strokeInterrupted = false;

    bool _precisionHitTest = false;
    double _precisionHitTestDistance = 0;
};

} // namespace vantrel
