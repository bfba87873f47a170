// Vector shapes drawn by a running engine on the recording fake context.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/graphics/Fill.h"
#include "engine/display/graphics/Plane.h"
#include "engine/display/graphics/Stroke.h"
#include "engine/display/materials/Program3DCache.h"
#include "engine/display/materials/StandardMaterial.h"
#include "engine/errors/Errors.h"
#include "platform/fake/FakeHost.h"
#include "engine/textures/Texture.h"
#include "platform/fake/FakeIndexBuffer3D.h"
#include "platform/fake/FakeResource.h"
#include "platform/fake/FakeVertexBuffer3D.h"
#include "support/EachRow.h"

using namespace vantrel;
using platform::FakeContext3D;
using platform::FakeHost;
using platform::FakeIndexBuffer3D;
using platform::FakeVertexBuffer3D;
using platform::ProgramType;
using vantrel::testing::eachRow;

namespace {

using Points = std::vector<std::pair<double, double>>;

// Spans x 390 to 515 and y 238 to 355, so (450, 300) lies inside it and (380, 300) lies left of
// every corner.
const Points kRoomHotspot{{390, 249}, {509, 238}, {515, 324}, {505, 354}, {391, 355}};
// The corners run in order around the square; the upload test relies on this order for its vertex
// offsets and its index list.
const Points kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};

// A started engine on an 800 x 512 fake screen (stage points are pixels), with a context and
// lost-context handling on.
class ShapeOnStage : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::setHandleLostContext(true);
        engine = std::make_unique<Engine>(RootClass::of<Sprite>("Sprite"), &host.stage());
        context = host.grantContext();
        engine->start();
    }
    void TearDown() override {
        // Does nothing when a test has already reset the engine. The lost-context setting is
        // static and would outlive the test, so it is put back here.
        engine.reset();
        Engine::setHandleLostContext(false);
    }

    // Steps the host, not the `engine` member, so it also drives an engine that a test made for
    // itself on the same host.
    void frame() { host.advance(16); }

    // A shape holding one filled polygon, added to the stage.
    std::shared_ptr<Shape> polygon(const Points& corners, uint32_t color = 0xFF0000, double alpha = 1) {
        auto shape = std::make_shared<Shape>();
        shape->graphics().beginFill(color, alpha);
        // Each corner becomes one vertex of the fill, the first one included: no moveTo comes
        // before it.
        for (const auto& [x, y] : corners) shape->graphics().lineTo(x, y);
        shape->graphics().endFill(false);
        engine->stage().addChild(shape);
        return shape;
    }

    // Returns a copy of the call log from index `first`, a size taken earlier, so later frames do
    // not change it. It reads the fixture's `context`; calls on a context granted later have to be
    // counted on that one.
    std::vector<std::string> callsSince(size_t first) const {
        return {context->calls.begin() + static_cast<std::ptrdiff_t>(first), context->calls.end()};
    }

    // Declared before the engine so that it is destroyed after it: the engine is given a pointer
    // to this host's stage.
    FakeHost host{800, 512};
    std::unique_ptr<Engine> engine;
    std::shared_ptr<FakeContext3D> context;
};

// The first thing drawn through a shape's graphics is its child 0. The result is null if that
// child is not a Graphic.
std::shared_ptr<Graphic> nodeOf(Shape& shape) {
    return std::dynamic_pointer_cast<Graphic>(shape.getChildAt(0));
}

// rfind at position 0 matches only at the start of a call, so "drawTriangles(" counts every draw
// whatever its arguments.
int count(const std::vector<std::string>& calls, const std::string& prefix) {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

// A fan around vertex 0 with `rim` more vertices: every triangle uses the centre.
class Fan : public Graphic {
public:
    // Starts out invalid because the constructor builds nothing: the vertices appear once the
    // engine asks for them through buildGeometry().
    explicit Fan(uint32_t rim) : mRim(rim) { isInvalid = true; }
    void buildGeometry() override {
        vertices.clear();
        indices.clear();
        // Runs to mRim inclusive, which gives mRim + 1 vertices with the centre at 0. The position
        // encodes the index, so a vertex can be recognised after it was copied into another
        // buffer: 12345 sits at (345, 12).
        for (uint32_t i = 0; i <= mRim; ++i) {
            vertices.insert(vertices.end(), {double(i % 1000), double(i / 1000), 0, 1, 1, 1, 1, 0, 0});
        }
        // The fan stays open: the last triangle is (0, mRim - 1, mRim), so there are mRim - 1
        // triangles.
        for (uint32_t i = 1; i < mRim; ++i) indices.insert(indices.end(), {0, i, i + 1});
    }

private:
    uint32_t mRim;
};

} // namespace

TEST_F(ShapeOnStage, HotspotThatIsNeverDrawnBuildsNoTrianglesOrBuffers) {
    struct Case {
        const char* name;
        double alpha;
        bool visible;
        bool onStage;
    };
    // Each row has just one reason for not being drawn, so a failure names the check that let the
    // shape through.
    const Case cases[] = {
        {"alpha 0", 0, true, true},
        {"invisible", 1, false, true},
        {"not on the stage", 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto hotspot = polygon(kRoomHotspot);
        hotspot->setTouchable(false);
        hotspot->setAlpha(c.alpha);
        hotspot->setVisible(c.visible);
        if (!c.onStage) hotspot->removeFromParent();
        const size_t before = context->calls.size();
        // Two frames, so that a build put off to the frame after the first would show as well.
        frame();
        frame();
        EXPECT_EQ(count(callsSince(before), "createVertexBuffer("), 0);
        EXPECT_EQ(count(callsSince(before), "createIndexBuffer("), 0);
        auto fill = std::static_pointer_cast<Fill>(nodeOf(*hotspot));
        EXPECT_TRUE(fill->vertices.empty());
        EXPECT_TRUE(fill->indices.empty());
        EXPECT_EQ(fill->numBufferParts(), 0u);
        // Hit testing has to work from the corners alone, since no triangles exist. It comes after
        // the emptiness checks, so those speak only of what the frames did.
        EXPECT_TRUE(hotspot->graphics().shapeHitTest(450, 300));
        EXPECT_FALSE(hotspot->graphics().shapeHitTest(380, 300));
        // The next row must not find this shape on the stage. In the last row it has no parent by
        // now.
        hotspot->removeFromParent(true);
    }
}

TEST_F(ShapeOnStage, FillIsUploadedOnceAndDrawnThroughItsMaterial) {
    auto shape = polygon(kSquare, 0xFF8000, 0.5);
    shape->setAlpha(0.5);
    auto fill = nodeOf(*shape);
    const size_t before = context->calls.size();
    frame();
    const std::vector<std::string> calls = callsSince(before);

    ASSERT_EQ(fill->numBufferParts(), 1u);
    // The cast to the fake type gives access to the uploaded data; the assertions below stop the
    // test if a buffer is missing.
    auto* vb = dynamic_cast<FakeVertexBuffer3D*>(fill->vertexBuffer());
    auto* ib = dynamic_cast<FakeIndexBuffer3D*>(fill->indexBuffer());
    ASSERT_NE(vb, nullptr);
    ASSERT_NE(ib, nullptr);
    // Copied now because the buffer is replaced further down, and its name is still needed there
    // to find its dispose call.
    const std::string vbName = vb->name();
    EXPECT_EQ(vb->numVertices(), 4);
    EXPECT_EQ(vb->data32PerVertex(), 9);
    // Corner 2: (10, 10), white, u, v = x / 256, y / 256.
    const std::vector<float> corner2(vb->data.begin() + 18, vb->data.begin() + 27);
    // Nine floats a vertex put corner 2 at offsets 18 to 26: x, y, z, then four colour values,
    // then u and v.
    EXPECT_EQ(corner2, (std::vector<float>{10, 10, 0, 1, 1, 1, 1, 10.0f / 256, 10.0f / 256}));
    // Two triangles, (3, 0, 1) and (2, 3, 1), split the square along the diagonal from corner 1 to
    // corner 3.
    EXPECT_EQ(ib->data, (std::vector<uint16_t>{3, 0, 1, 2, 3, 1}));
    // Both flags must be clear after the upload, or the next frame would upload again.
    EXPECT_FALSE(fill->isInvalid);
    EXPECT_FALSE(fill->uvsInvalid);

    // Straight alpha; the draw; everything the material bound is let go again.
    ASSERT_EQ(count(calls, "drawTriangles("), 1);
    const auto drawAt = std::find_if(calls.begin(), calls.end(),
                                     [](const std::string& c) { return c.rfind("drawTriangles(", 0) == 0; });
    // Compares the whole rest of the log, so an extra call after the draw, or another order of
    // unbinding, fails too.
    EXPECT_EQ(std::vector<std::string>(drawAt + 1, calls.end()),
              (std::vector<std::string>{"setTextureAt(0,null)", "setTextureAt(1,null)", "setVertexBufferAt(0,null)",
                                        "setVertexBufferAt(1,null)", "setVertexBufferAt(2,null)", "present()"}));
    // The search stops at the draw, so a result equal to drawAt means the factors were not set
    // before it.
    EXPECT_NE(std::find(calls.begin(), drawAt, "setBlendFactors(SourceAlpha,OneMinusSourceAlpha)"), drawAt);
    // fc0: the fill colour, and the fill style's alpha times the node's and the shape's.
    const std::array<float, 4> fc0 = context->constants().get(ProgramType::Fragment, 0);
    // 0xFF8000 gives 255 / 255, 128 / 255 and 0. The alpha is 0.5 from the fill style, 1 from the
    // node and 0.5 from the shape, which makes 0.25.
    EXPECT_EQ(fc0, (std::array<float, 4>{1, 128.0f / 255, 0, 0.25f}));
    // vc0..vc3: stage points to clip space, y down.
    EXPECT_EQ(context->constants().get(ProgramType::Vertex, 0), (std::array<float, 4>{2.0f / 800, 0, 0, -1}));
    // With the row above, the middle of the stage (400, 256) maps to (0, 0): 400 * 2 / 800 - 1 and
    // -256 * 2 / 512 + 1.
    EXPECT_EQ(context->constants().get(ProgramType::Vertex, 1), (std::array<float, 4>{0, -2.0f / 512, 0, 1}));

    // Unchanged: drawn again without an upload. Changed: the old buffers go, new ones come.
    const size_t second = context->calls.size();
    frame();
    EXPECT_EQ(count(callsSince(second), "createVertexBuffer("), 0);
    EXPECT_EQ(count(callsSince(second), "drawTriangles("), 1);
    // A fifth vertex added straight to the node must invalidate it by itself; the new buffer is
    // then made for 5 vertices.
    std::static_pointer_cast<Fill>(fill)->addVertex(-5, 5);
    const size_t third = context->calls.size();
    frame();
    EXPECT_EQ(count(callsSince(third), "createVertexBuffer(5,9)"), 1);
    EXPECT_EQ(count(callsSince(third), vbName + ".dispose()"), 1);
}

TEST_F(ShapeOnStage, BlendFactorsFollowTheNodeOrItsParentsMode) {
    struct Case {
        const char* nodeMode;
        const char* shapeMode;
        const char* factors;
    };
    // A node on "auto" takes its shape's mode, as the second row shows; any other mode of the node
    // wins, as in "add" inside "screen".
    const Case cases[] = {
        {"auto", "auto", "setBlendFactors(SourceAlpha,OneMinusSourceAlpha)"},
        {"auto", "screen", "setBlendFactors(SourceAlpha,One)"},
        {"add", "screen", "setBlendFactors(SourceAlpha,DestinationAlpha)"},
        {"none", "auto", "setBlendFactors(One,Zero)"},
    };
    eachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(std::string(c.nodeMode) + " in " + c.shapeMode);
        auto shape = polygon(kSquare);
        shape->setBlendMode(c.shapeMode);
        nodeOf(*shape)->setBlendMode(c.nodeMode);
        const size_t before = context->calls.size();
        frame();
        const std::vector<std::string> calls = callsSince(before);
        const auto drawAt = std::find_if(calls.begin(), calls.end(),
                                         [](const std::string& s) { return s.rfind("drawTriangles(", 0) == 0; });
        ASSERT_NE(drawAt, calls.end());
        // Searches backwards from the call just before the draw, so it finds the factors in force
        // at the draw and not some set earlier in the frame.
        const auto lastBlend = std::find_if(std::make_reverse_iterator(drawAt), calls.rend(), [](const std::string& s) {
            return s.rfind("setBlendFactors(", 0) == 0;
        });
        ASSERT_NE(lastBlend, calls.rend());
        EXPECT_EQ(*lastBlend, c.factors);
        // Taken away so that the first draw found for the next row is that row's own shape.
        shape->removeFromParent(true);
    });
}

TEST_F(ShapeOnStage, AfterAContextLossShapesAreRebuiltAndDrawnAgain) {
    auto shape = polygon(kSquare);
    // The line style starts a second node, the stroke, next to the fill: child 1 of the shape, and
    // the second of the two draws counted below.
    shape->graphics().lineStyle(2, 0x00FF00);
    shape->graphics().moveTo(0, 20);
    shape->graphics().lineTo(30, 20);
    frame();
    ASSERT_EQ(context->countCalls("drawTriangles("), 2);
    auto fill = nodeOf(*shape);
    auto material = std::static_pointer_cast<StandardMaterial>(fill->material());
    auto oldProgram = material->program();
    ASSERT_NE(oldProgram, nullptr);

    host.loseContext();
    frame();  // nothing can be drawn on a lost context
    auto fresh = host.grantContext();
    ASSERT_NE(fresh, context);
    // Checked before the next frame: the grant of the new context alone must invalidate the node
    // and drop its program.
    EXPECT_TRUE(fill->isInvalid);
    EXPECT_EQ(material->program(), nullptr);
    EXPECT_EQ(Program3DCache::cacheSize(), 0u);

    frame();
    // One vertex buffer each for the fill and the stroke, both made on the new context.
    EXPECT_EQ(fresh->countCalls("createVertexBuffer("), 2);
    EXPECT_EQ(fresh->countCalls("drawTriangles("), 2);
    EXPECT_NE(material->program(), oldProgram);
    // Fill and stroke share the default pair, and so one program of the new context.
    auto stroke = std::dynamic_pointer_cast<Graphic>(shape->getChildAt(1));
    EXPECT_EQ(std::static_pointer_cast<StandardMaterial>(stroke->material())->program(), material->program());
    EXPECT_EQ(Program3DCache::cacheSize(), 1u);
}

TEST_F(ShapeOnStage, NodesOfOneEngineShareItsDefaultShaders) {
    Fill a, b;
    EXPECT_EQ(a.material()->vertexShader(), b.material()->vertexShader());
    EXPECT_EQ(a.material()->fragmentShader(), b.material()->fragmentShader());
    // Only the shaders are shared; each node has a material of its own, so changing one leaves the
    // other alone.
    EXPECT_NE(a.material(), b.material());
    const auto shaders = std::make_pair(a.material()->vertexShader(), a.material()->fragmentShader());

    // The first engine has to be gone before the second is made, so that `c` can take its shaders
    // only from the second.
    engine.reset();
    host.loseContext();
    Engine second(RootClass::of<Sprite>("Sprite"), &host.stage());
    Fill c;
    EXPECT_NE(c.material()->vertexShader(), shaders.first);
    EXPECT_NE(c.material()->fragmentShader(), shaders.second);
}

TEST_F(ShapeOnStage, NodeMadeWithoutAnEngineJoinsTheOneThatDrawsIt) {
    engine.reset();
    auto plane = std::make_shared<Plane>(20, 20);  // no engine runs
    Engine later(RootClass::of<Sprite>("Sprite"), &host.stage());
    auto fresh = host.grantContext();
    later.start();
    later.stage().addChild(plane);
    frame();
    EXPECT_EQ(fresh->countCalls("createVertexBuffer(4,9)"), 1);
    // Clear after the draw, so the flag seen at the end can only come from the new context.
    EXPECT_FALSE(plane->isInvalid);
    host.loseContext();
    host.grantContext();
    EXPECT_TRUE(plane->isInvalid);  // told of the new context like any other node
}

TEST_F(ShapeOnStage, DisposedOrDroppedNodesLeaveTheEngineAlone) {
    auto plane = std::make_shared<Plane>(20, 20);
    engine->stage().addChild(plane);
    frame();
    auto* vb = dynamic_cast<FakeVertexBuffer3D*>(plane->vertexBuffer());
    ASSERT_NE(vb, nullptr);
    // Copied before dispose(), after which the buffer behind `vb` must not be used.
    const std::string vbName = vb->name();
    plane->dispose();
    EXPECT_EQ(context->countCalls(vbName + ".dispose()"), 1);
    EXPECT_EQ(plane->numBufferParts(), 0u);
    EXPECT_EQ(plane->material(), nullptr);
    {
        Fill dropped;  // never disposed: its destruction leaves the engine's listeners too
    }
    // A loss and a grant reach every node still listening, so a listener left behind by `dropped`
    // would be called here on a destroyed object.
    host.loseContext();
    host.grantContext();
    EXPECT_FALSE(plane->isInvalid);  // no longer told of new contexts
}

TEST_F(ShapeOnStage, DrawingWithoutAContextFailsAndKeepsTheUploadPending) {
    engine.reset();
    Engine waiting(RootClass::of<Sprite>("Sprite"), &host.stage());  // asked for a context, none yet
    Fill fill;
    for (const auto& [x, y] : kSquare) fill.addVertex(x, y);
    RenderSupport support;
    // Rendered directly and not through a frame, so that the exception reaches the test.
    EXPECT_THROW(fill.render(support, 1), MissingContextError);
    EXPECT_TRUE(fill.isInvalid);
    // The failed upload leaves no partly made buffer behind, and the node stays invalid so that a
    // later draw can try again.
    EXPECT_EQ(fill.numBufferParts(), 0u);
}

TEST_F(ShapeOnStage, TextureMatrixActsOnceOnTheBuiltCoordinatesPerChange) {
    auto plane = std::make_shared<Plane>(100, 50);
    engine->stage().addChild(plane);
    frame();
    Matrix twice;
    twice.scale(2, 2);
    plane->setUVMatrix(twice);
    // Mapping here and again in the draw would turn 1 into 4 rather than 2, and the final value
    // into 12.
    plane->validateNow();  // a look before the draw does not map them again
    frame();
    Matrix thrice;
    thrice.scale(3, 3);
    // The second matrix acts on the coordinates already mapped, not on those first built: 1 * 2 *
    // 3 gives 6, not 3.
    plane->setUVMatrix(thrice);
    frame();
    // The last corner's u, v were (1, 1) as built.
    EXPECT_EQ(plane->vertices[3 * 9 + 7], 6);
    EXPECT_EQ(plane->vertices[3 * 9 + 8], 6);
    auto* vb = dynamic_cast<FakeVertexBuffer3D*>(plane->vertexBuffer());
    ASSERT_NE(vb, nullptr);
    // The uploaded copy must agree with the node's own vertices.
    EXPECT_EQ(vb->data[3 * 9 + 7], 6);
}

TEST_F(ShapeOnStage, GeometryBeyondOneBufferIsDrawnInParts) {
    // Makes 70001 vertices, more than 16-bit indices can address, so the geometry has to be split.
    const uint32_t rim = 70000;
    auto fan = std::make_shared<Fan>(rim);
    engine->stage().addChild(fan);
    const size_t before = context->calls.size();
    frame();
    ASSERT_GE(fan->numBufferParts(), 2u);
    EXPECT_EQ(count(callsSince(before), "drawTriangles("), static_cast<int>(fan->numBufferParts()));

    // Every part fits its buffer, and the parts together draw the same triangles in order.
    std::vector<std::array<float, 2>> drawn;
    for (size_t part = 0; part < fan->numBufferParts(); ++part) {
        auto* vb = dynamic_cast<FakeVertexBuffer3D*>(fan->vertexBuffer(part));
        auto* ib = dynamic_cast<FakeIndexBuffer3D*>(fan->indexBuffer(part));
        ASSERT_NE(vb, nullptr);
        ASSERT_NE(ib, nullptr);
        EXPECT_LE(vb->numVertices(), 65535);
        // Indices count from the start of their own part, so each is checked against that part's
        // vertex count before it is used to read.
        for (uint16_t i : ib->data) {
            ASSERT_LT(i, vb->numVertices());
            drawn.push_back({vb->data[i * 9u], vb->data[i * 9u + 1]});
        }
    }
    ASSERT_EQ(drawn.size(), fan->indices.size());
    for (size_t k = 0; k < drawn.size(); ++k) {
        // The node's own list keeps the unsplit indices. Index 65536 must come out at (536, 65),
        // whichever part holds it; such small whole numbers are exact as floats.
        const uint32_t g = fan->indices[k];
        ASSERT_EQ(drawn[k], (std::array<float, 2>{float(g % 1000), float(g / 1000)})) << k;
    }
}

TEST_F(ShapeOnStage, TextureFillBindsItsTextureForTheDrawOnly) {
    auto texture = Texture::fromColor(4, 4, 0xFFFF0000);
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginTextureFill(texture);
    for (const auto& [x, y] : kSquare) shape->graphics().lineTo(x, y);
    engine->stage().addChild(shape);
    // Casting to a reference throws if the base is not a fake resource, so no null check is
    // needed.
    const std::string name = dynamic_cast<platform::FakeResource&>(*texture->base()).name();
    const size_t before = context->calls.size();
    frame();
    const std::vector<std::string> calls = callsSince(before);
    const auto drawAt = std::find_if(calls.begin(), calls.end(),
                                     [](const std::string& c) { return c.rfind("drawTriangles(", 0) == 0; });
    ASSERT_NE(drawAt, calls.end());
    EXPECT_NE(std::find(calls.begin(), drawAt, "setTextureAt(0," + name + ")"), drawAt);
    // Searched from the draw onwards, so the texture is known to be unbound after it was used.
    EXPECT_NE(std::find(drawAt, calls.end(), "setTextureAt(0,null)"), calls.end());
    EXPECT_EQ(context->textureAt(0), nullptr);
}
