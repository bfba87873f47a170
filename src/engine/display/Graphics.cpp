/*
 * Turns pen moves, curves, shapes and recorded commands into geometry nodes that become children
 * of one container. A fill or line style call only stores the style; the first lineTo after it
 * makes the node, and later points go into that same node until the style ends or changes. Curves,
 * outlines and paths all come down to moveTo and lineTo, while filled primitives build a node of
 * their own. The pen, both styles and the current nodes are shared state, so a style must be set
 * before the drawing it applies to.
 */
#include "engine/display/Graphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/graphics/Fill.h"
#include "engine/display/graphics/GraphicsEndFill.h"
#include "engine/display/graphics/GraphicsLine.h"
#include "engine/display/graphics/GraphicsMaterialFill.h"
#include "engine/display/graphics/GraphicsPath.h"
#include "engine/display/graphics/GraphicsPathCommands.h"
#include "engine/display/graphics/GraphicsTextureFill.h"
#include "engine/display/graphics/NGon.h"
#include "engine/display/graphics/Plane.h"
#include "engine/display/graphics/RoundedRectangle.h"
#include "engine/display/graphics/Stroke.h"
#include "engine/display/materials/IMaterial.h"
#include "engine/shaders/fragment/TextureFragmentShader.h"
#include "engine/display/util/CurveUtil.h"
#include "engine/errors/Errors.h"
#include "engine/textures/Texture.h"

namespace vantrel {

Graphics::Graphics(DisplayObjectContainer* displayObjectContainer) : _container(displayObjectContainer) {}

// The node goes in at the end of the child list, so it is drawn over what is already there. A null
// container is accepted by the constructor and only reported here, when something is first drawn.
void Graphics::addToContainer(const std::shared_ptr<Graphic>& node) {
    if (_container == nullptr) throw std::invalid_argument("Graphics: no container to draw into");
    _container->addChild(node);
}

// The caller's shared_ptr keeps the node alive after the container lets it go, so it can still be
// disposed. Without a container only the disposal runs.
void Graphics::removeFromContainer(const std::shared_ptr<Graphic>& node) {
    if (_container != nullptr) _container->removeChild(node.get());
    node->dispose();
}

// --- styles ----------------------------------------------------------------------------------

void Graphics::clear() {
    if (_container != nullptr) {
        while (_container->numChildren() > 0) _container->removeChildAt(0, true);
    }
    // NaN in the pen's x means there is no pen position; lineTo and the curves test x alone, so
    // both are set together.
    _penPosX = NaN;
    _penPosY = NaN;
    endStroke();
    endFill(true);
    // endFill leaves a fill of three or more corners as the hit test's target, so it has to be
    // dropped here as well.
    mHitTestFill = nullptr;
}

void Graphics::beginFill(uint32_t color, double alpha) {
    // Ends the previous fill first: endFill resets every style field, so it has to run before the
    // new values are stored. The next lineTo then starts a new node instead of adding to one with
    // the old colour.
    endFill(true);
    _fillStyleSet = true;
    _fillColor = color;
    _fillAlpha = alpha;
    _fillTexture = nullptr;
    _fillMaterial = nullptr;
    _fillMatrix.reset();
}

void Graphics::beginTextureFill(std::shared_ptr<Texture> texture, std::optional<Matrix> uvMatrix) {
    // Checked before endFill, so a failed call leaves the running fill and its style as they were.
    if (!texture) throw ArgumentError("Texture cannot be null");
    endFill(true);
    _fillStyleSet = true;
    _fillColor = 0xFFFFFF;
    _fillAlpha = 1;
    Matrix m;
    // Turns lengths in texture units into texture coordinates, e.g. 128 on a texture 256 wide
    // becomes 0.5. The caller's matrix is applied after this.
    m.scale(1.0 / texture->width(), 1.0 / texture->height());
    if (uvMatrix) m.concat(*uvMatrix);
    _fillMatrix = m;
    _fillTexture = std::move(texture);
    _fillMaterial = nullptr;
}

// A null material is accepted: the style is still on, and applyStyle then leaves a node its own
// material and sets it to white with alpha 1.
void Graphics::beginMaterialFill(std::shared_ptr<IMaterial> material, std::optional<Matrix> uvMatrix) {
    endFill(true);
    _fillStyleSet = true;
    _fillColor = 0xFFFFFF;
    _fillAlpha = 1;
    _fillTexture = nullptr;
    _fillMaterial = std::move(material);
    Matrix m;
    if (uvMatrix) {
        m = *uvMatrix;
        // The caller's matrix is inverted before the scale to the first texture's size, whereas
        // beginTextureFill scales first and applies its matrix as given.
        m.invert();
    }
    if (_fillMaterial && !_fillMaterial->textures().empty() && _fillMaterial->textures()[0]) {
        const Texture& first = *_fillMaterial->textures()[0];
        m.scale(1.0 / first.width(), 1.0 / first.height());
    }
    _fillMatrix = m;
}

void Graphics::endFill(bool nullFill) {
    _fillStyleSet = false;
    _fillColor = 0;
    _fillAlpha = NaN;
    _fillTexture = nullptr;
    _fillMaterial = nullptr;
    _fillMatrix.reset();
    // Fewer than three corners enclose no area, so the node is taken out of the container. It is
    // moved out of the member first, so listeners to its removal already see no current fill, and
    // it is dropped whatever nullFill says.
    if (_currentFill && _currentFill->numVertices() < 3) {
        std::shared_ptr<Fill> fill = std::move(_currentFill);
        _currentFill = nullptr;
        if (mHitTestFill == fill) mHitTestFill = nullptr;
        removeFromContainer(fill);
    }
    // Only the reference goes; the finished fill stays in the container as a child and may still
    // be the hit test's target.
    if (nullFill) _currentFill = nullptr;
}

void Graphics::lineStyle(double thickness, uint32_t color, double alpha) {
    // Has to come first, since endStroke clears the fields set below. Each call thus closes the
    // current stroke, and the next line begins a new node even if the style is the same.
    endStroke();
    _strokeStyleSet = !std::isnan(thickness);
    _strokeThickness = thickness;
    _strokeColor = color;
    _strokeAlpha = alpha;
    _strokeTexture = nullptr;
    _strokeMaterial = nullptr;
}

void Graphics::lineTexture(double thickness, std::shared_ptr<Texture> texture) {
    endStroke();
    _strokeStyleSet = !std::isnan(thickness) && texture != nullptr;
    _strokeThickness = thickness;
    _strokeColor = 0xFFFFFF;
    _strokeAlpha = 1;
    _strokeTexture = std::move(texture);
    _strokeMaterial = nullptr;
}

void Graphics::lineMaterial(double thickness, std::shared_ptr<IMaterial> material) {
    endStroke();
    _strokeStyleSet = !std::isnan(thickness) && material != nullptr;
    _strokeThickness = thickness;
    _strokeColor = 0xFFFFFF;
    _strokeAlpha = 1;
    _strokeTexture = nullptr;
    _strokeMaterial = std::move(material);
}

void Graphics::endStroke() {
    _strokeStyleSet = false;
    _strokeThickness = NaN;
    _strokeColor = 0;
    _strokeAlpha = NaN;
    _strokeTexture = nullptr;
    _strokeMaterial = nullptr;
    // One point makes no line, so such a stroke is removed. A longer one stays in the container,
    // and only the reference to it is given up.
    if (_currentStroke && _currentStroke->numVertices() < 2) removeFromContainer(_currentStroke);
    _currentStroke = nullptr;
}

// --- pen -------------------------------------------------------------------------------------

void Graphics::moveTo(double x, double y) {
    // Nodes that already exist are told of the jump, so one node can hold several separate
    // outlines. Before the first lineTo there is no node, and only the pen is stored.
    if (_strokeStyleSet && _currentStroke) _currentStroke->addDegenerates(x, y);
    if (_fillStyleSet && _currentFill) _currentFill->addDegenerates(x, y, 0xFFFFFF, 1);
    _penPosX = x;
    _penPosY = y;
    _strokeInterrupted = true;
}

void Graphics::lineTo(double x, double y) {
    // With no pen position yet, drawing starts at the origin.
    if (std::isnan(_penPosX)) moveTo(0, 0);
    if (_strokeStyleSet) {
        if (!_currentStroke) createStroke();
        // A stroke needs the pen's position as its first point after a jump, or when the node is
        // new. The count covers a line style changed in mid-path: no moveTo took place, yet the
        // new stroke must begin where the old one stopped.
        if (_strokeInterrupted || _currentStroke->numVertices() == 0) {
            _currentStroke->addVertex(_penPosX, _penPosY, _strokeThickness, 0xFFFFFF, 1, 0xFFFFFF, 1);
            _strokeInterrupted = false;
        }
        // The vertices stay white and opaque; the line's own colour and alpha were put on the
        // material by createStroke.
        _currentStroke->addVertex(x, y, _strokeThickness, 0xFFFFFF, 1, 0xFFFFFF, 1);
    }
    if (_fillStyleSet) {
        if (!_currentFill) createFill();
        // The fill receives only the end of each line. For moveTo A, then lineTo B, C and A, its
        // corners are B, C and A, so the start enters when the path returns to it.
        _currentFill->addVertex(x, y, 0xFFFFFF, 1);
    }
    _penPosX = x;
    _penPosY = y;
}

// The curve is flattened into points that are drawn with lineTo, so it feeds stroke and fill
// alike. Without a pen position it starts at (0, 0), and the first point is a moveTo rather than a
// line.
void Graphics::curveTo(double cx, double cy, double a2x, double a2y, double error) {
    const bool hadPen = !std::isnan(_penPosX);
    const std::vector<double> points = CurveUtil::quadraticCurve(hadPen ? _penPosX : 0, hadPen ? _penPosY : 0, cx,
                                                                 cy, a2x, a2y, error);
    for (size_t i = 0; i + 1 < points.size(); i += 2) {
        if (i == 0 && !hadPen) moveTo(points[0], points[1]);
        else lineTo(points[i], points[i + 1]);
    }
    // Puts the pen exactly on the requested end point, whatever the last flattened point was.
    _penPosX = a2x;
    _penPosY = a2y;
}

// Works as curveTo does, with two control points.
void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double a2x, double a2y, double error) {
    const bool hadPen = !std::isnan(_penPosX);
    const std::vector<double> points = CurveUtil::cubicCurve(hadPen ? _penPosX : 0, hadPen ? _penPosY : 0, c1x, c1y,
                                                             c2x, c2y, a2x, a2y, error);
    for (size_t i = 0; i + 1 < points.size(); i += 2) {
        if (i == 0 && !hadPen) moveTo(points[0], points[1]);
        else lineTo(points[i], points[i + 1]);
    }
    _penPosX = a2x;
    _penPosY = a2y;
}

// --- primitive shapes ------------------------------------------------------------------------

Matrix Graphics::primitiveUVMatrix(double width, double height) const {
    // Takes the unit square to the primitive's size, then through the fill matrix. For a 100 by 50
    // rectangle and a 50 by 50 texture with no extra matrix, (1, 1) goes to (100, 50) and then to
    // (2, 1).
    Matrix m;
    m.scale(width, height);
    if (_fillMatrix) m.concat(*_fillMatrix);
    return m;
}

void Graphics::strokeOutline(const std::vector<double>& points) {
    // The outline is stroked only: with the fill style left on, its lineTo calls would start
    // a second fill of the same area over the primitive (doubling a translucent fill).
    std::shared_ptr<Fill> setAside = std::move(_currentFill);
    // Setting the fill aside also keeps the moveTo below from adding a jump to a path that is
    // still being filled.
    _currentFill = nullptr;
    const bool fillStyle = _fillStyleSet;
    _fillStyleSet = false;
    for (size_t i = 0; i + 1 < points.size(); i += 2) {
        if (i == 0) moveTo(points[0], points[1]);
        else lineTo(points[i], points[i + 1]);
    }
    // Both are put back, so a fill begun before the primitive goes on afterwards. The pen is not:
    // it stays at the outline's last point.
    _fillStyleSet = fillStyle;
    _currentFill = std::move(setAside);
}

void Graphics::drawRect(double x, double y, double width, double height) {
    if (_fillStyleSet) {
        auto plane = std::make_shared<Plane>(width, height, 2, 2);
        applyFillStyleToGraphic(*plane);
        plane->setUVMatrix(primitiveUVMatrix(width, height));
        plane->setX(x);
        plane->setY(y);
        addToContainer(plane);
    }
    if (_strokeStyleSet) {
        // The first corner is repeated at the end to close the outline.
        strokeOutline({x, y, x + width, y, x + width, y + height, x, y + height, x, y});
    }
}

void Graphics::drawEllipse(double x, double y, double width, double height) {
    const double rx = width * 0.5, ry = height * 0.5;
    // The side count grows with size and is never below 6. For a circle it is a quarter of the
    // circumference, so sides are about 4 units long: radius 100 gives 157 sides, radius 3 gives 4
    // and is raised to 6.
    const int n = std::max(6, static_cast<int>((rx + ry) * std::numbers::pi * 0.25));
    if (_fillStyleSet) {
        auto ngon = std::make_shared<NGon>(rx, n, 0, 0, 360);
        ngon->setX(x);
        ngon->setY(y);
        // The polygon is a circle of radius rx, squeezed into the ellipse: 200 by 100 gives radius
        // 100 and a vertical scale of 0.5.
        ngon->setScaleY(height / width);
        applyFillStyleToGraphic(*ngon);
        ngon->setUVMatrix(primitiveUVMatrix(width, height));
        addToContainer(ngon);
    }
    if (_strokeStyleSet) {
        const double step = 2 * std::numbers::pi / n;
        const double sinStep = std::sin(step), cosStep = std::cos(step);
        double s = 0, c = 1;
        std::vector<double> points;
        points.reserve(2 * (n + 1));
        // Runs to n inclusive, so the last point falls back on the first and closes the outline.
        // It starts at (x, y - ry).
        for (int i = 0; i <= n; ++i) {
            points.push_back(x + rx * s);
            points.push_back(y - ry * c);
            // Turns the angle by one step with the sine and cosine addition formulas, avoiding
            // trigonometric calls in the loop. The new sine waits in s2 because the cosine's line
            // still needs the old one.
            const double s2 = sinStep * c + cosStep * s;
            c = cosStep * c - sinStep * s;
            s = s2;
        }
        strokeOutline(points);
    }
}

void Graphics::drawCircle(double x, double y, double radius) {
    drawEllipse(x, y, 2 * radius, 2 * radius);
}

void Graphics::drawRoundRectComplex(double x, double y, double width, double height, double topLeftRadius,
                                    double topRightRadius, double bottomLeftRadius, double bottomRightRadius) {
    if (!_fillStyleSet && !_strokeStyleSet) return;
    // Built even when only a line is wanted, because the outline points come from it; without a
    // fill it never enters the container.
    auto rect = std::make_shared<RoundedRectangle>(width, height, topLeftRadius, topRightRadius, bottomLeftRadius,
                                                   bottomRightRadius);
    if (_fillStyleSet) {
        applyFillStyleToGraphic(*rect);
        rect->setUVMatrix(primitiveUVMatrix(width, height));
        rect->setX(x);
        rect->setY(y);
        addToContainer(rect);
    }
    if (_strokeStyleSet) {
        std::vector<double> points = rect->getStrokePoints();
        for (size_t i = 0; i + 1 < points.size(); i += 2) {
            // The outline is in the rectangle's own space. The filled node is moved by setX and
            // setY, but the stroke is not, so its points are shifted instead.
            points[i] += x;
            points[i + 1] += y;
        }
        strokeOutline(points);
    }
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double radius) {
    drawRoundRectComplex(x, y, width, height, radius, radius, radius, radius);
}

// --- paths and records -----------------------------------------------------------------------

void Graphics::drawPath(const std::vector<int32_t>& commands, const std::vector<double>& data,
                        const std::string& winding) {
    size_t dataCounter = 0;
    // Each command reports how many numbers it used, which places the next one: a move, a line and
    // a quadratic curve read from 0, 2 and 4, and leave the counter at 8.
    for (int32_t command : commands) dataCounter += drawCommandInternal(command, data, dataCounter, winding);
}

int32_t Graphics::drawCommandInternal(int32_t command, const std::vector<double>& data, size_t dataCounter,
                                      const std::string&) {
    // at() checks the range, so data that is too short throws; what earlier commands drew stays.
    auto d = [&](size_t n) { return data.at(dataCounter + n); };
    switch (command) {
        case GraphicsPathCommands::MOVE_TO:
            moveTo(d(0), d(1));
            return 2;
        case GraphicsPathCommands::LINE_TO:
            lineTo(d(0), d(1));
            return 2;
        case GraphicsPathCommands::CURVE_TO:
            curveTo(d(0), d(1), d(2), d(3), BEZIER_ERROR);
            return 4;
        case GraphicsPathCommands::WIDE_MOVE_TO:
            // The wide forms take four numbers but use only the last two.
            moveTo(d(2), d(3));
            return 4;
        case GraphicsPathCommands::WIDE_LINE_TO:
            lineTo(d(2), d(3));
            return 4;
        case GraphicsPathCommands::CUBIC_CURVE_TO:
            cubicCurveTo(d(0), d(1), d(2), d(3), d(4), d(5), BEZIER_ERROR);
            return 6;
        default:
            // An unknown command uses no data, so the next one reads from the same place.
            return 0;
    }
}

void Graphics::drawGraphicsData(const std::vector<std::shared_ptr<IGraphicsData>>& graphicsData) {
    for (const std::shared_ptr<IGraphicsData>& record : graphicsData) handleGraphicsDataType(record);
}

// Records act on the same pen and styles as direct calls, so their order matters. A null record or
// one of another type matches no cast and is passed over.
void Graphics::handleGraphicsDataType(const std::shared_ptr<IGraphicsData>& data) {
    if (auto path = std::dynamic_pointer_cast<GraphicsPath>(data)) {
        drawPath(*path->commands(), *path->data(), path->winding());
    } else if (std::dynamic_pointer_cast<GraphicsEndFill>(data)) {
        endFill(true);
    } else if (auto textureFill = std::dynamic_pointer_cast<GraphicsTextureFill>(data)) {
        beginTextureFill(textureFill->texture(), textureFill->matrix());
    } else if (auto fill = std::dynamic_pointer_cast<GraphicsMaterialFill>(data)) {
        beginMaterialFill(fill->material(), fill->matrix());
    } else if (auto line = std::dynamic_pointer_cast<GraphicsLine>(data)) {
        lineStyle(line->thickness(), static_cast<uint32_t>(line->color()), line->alpha());
    }
}

// --- hit test and nodes ----------------------------------------------------------------------

bool Graphics::shapeHitTest(double stageX, double stageY) const {
    // Asks mHitTestFill rather than the current fill, so hits are still found after endFill has
    // let the current one go.
    return mHitTestFill != nullptr && mHitTestFill->shapeHitTest(stageX, stageY);
}

void Graphics::setPrecisionHitTest(bool value) {
    _precisionHitTest = value;
    // Only the current nodes are updated. Later fills and strokes take the stored value when
    // created, and finished ones keep what they had.
    if (_currentFill) _currentFill->setPrecisionHitTest(value);
    if (_currentStroke) _currentStroke->setPrecisionHitTest(value);
}

void Graphics::setPrecisionHitTestDistance(double value) {
    _precisionHitTestDistance = value;
    if (_currentFill) _currentFill->setPrecisionHitTestDistance(value);
    if (_currentStroke) _currentStroke->setPrecisionHitTestDistance(value);
}

std::shared_ptr<Stroke> Graphics::getStrokeInstance() {
    return std::make_shared<Stroke>();
}

std::shared_ptr<Fill> Graphics::getFillInstance() {
    return std::make_shared<Fill>();
}

void Graphics::createStroke() {
    if (_currentStroke) throw std::logic_error("Current stroke should be disposed via endStroke() first.");
    _currentStroke = getStrokeInstance();
    _currentStroke->setPrecisionHitTest(_precisionHitTest);
    _currentStroke->setPrecisionHitTestDistance(_precisionHitTestDistance);
    applyStrokeStyleToGraphic(*_currentStroke);
    // Added only once its settings and style are complete, so listeners to the "added" event see a
    // finished node.
    addToContainer(_currentStroke);
}

void Graphics::createFill() {
    if (_currentFill) throw std::logic_error("Current fill should be ended via endFill() first.");
    _currentFill = getFillInstance();
    _currentFill->setPrecisionHitTest(_precisionHitTest);
    _currentFill->setPrecisionHitTestDistance(_precisionHitTestDistance);
    applyFillStyleToGraphic(*_currentFill);
    addToContainer(_currentFill);
    // From here on the hit test asks this fill, and the one before it is no longer tested.
    mHitTestFill = _currentFill;
}

const std::shared_ptr<IShader>& Graphics::textureFragmentShader() {
    // Made on the first call and shared from then on, so a change to it would reach every textured
    // fill and line.
    static const std::shared_ptr<IShader> s_textureFragmentShader = std::make_shared<TextureFragmentShader>();
    return s_textureFragmentShader;
}

void Graphics::applyStyle(Graphic& graphic, const std::shared_ptr<IMaterial>& material,
                          const std::shared_ptr<Texture>& texture, uint32_t color, double alpha) {
    // A material wins over a texture. With neither, the node keeps its own material and only
    // colour and alpha are set.
    if (material) {
        graphic.setMaterial(material);
    } else if (texture && graphic.material()) {
        graphic.material()->setFragmentShader(textureFragmentShader());
        IMaterial::TextureList& textures = graphic.material()->textures();
        // Only slot 0 is written; further textures the material holds are kept.
        if (textures.empty()) textures.resize(1);
        textures[0] = texture;
    }
    if (graphic.material()) {
        graphic.material()->setColor(color);
        graphic.material()->setAlpha(alpha);
    }
}

void Graphics::applyStrokeStyleToGraphic(Graphic& graphic) {
    applyStyle(graphic, _strokeMaterial, _strokeTexture, _strokeColor, _strokeAlpha);
}

void Graphics::applyFillStyleToGraphic(Graphic& graphic) {
    applyStyle(graphic, _fillMaterial, _fillTexture, _fillColor, _fillAlpha);
}

} // namespace vantrel
