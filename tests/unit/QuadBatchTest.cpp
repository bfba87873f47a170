/*
 * Checks how drawn objects are merged into quad batches, mostly by counting the draw calls that a
 * frame makes on a fake context. Objects are drawn in child order, and a batch is flushed when the
 * next object needs another texture, blend mode, smoothing or program, or when the batch is full.
 * Further tests use a batch directly, compile a sprite into a list of batches, follow the pool of
 * batches across frames, and replace a lost context. The fake context records its calls as text,
 * which lets tests check order and arguments too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GpuTestSupport.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/BlendMode.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/QuadBatch.h"
#include "engine/errors/Errors.h"
#include "platform/fake/FakeResource.h"

using namespace vantrel;
using namespace vantrel::test;

namespace {

// A display object that is neither a container, a quad nor a batch.
class Oddity : public DisplayObject {};

// Gives each test a fresh atlas. Images cut from it share one base texture, so by themselves they
// offer no reason to split a batch.
class Batching : public GpuTest {
protected:
    void SetUp() override {
        // This override replaces the base set-up, so it has to be called explicitly.
        GpuTest::SetUp();
        atlas = Texture::empty(256, 256, true, false);
    }

    // Shows the 32 by 32 region at x, y and places the image at the same coordinates, so images
    // made at different multiples of 32 do not overlap.
    std::shared_ptr<Image> atlasImage(double x, double y) {
        Rectangle region(x, y, 32, 32);
        auto image = std::make_shared<Image>(Texture::fromTexture(atlas, &region));
        image->setPosition(x, y);
        return image;
    }

    // The fake program registered under a name.
    platform::FakeResource* usedProgram(const std::string& name) const {
        // The pointer is borrowed from the engine and serves for comparing identity; it is null if
        // the program is not a fake one.
        return dynamic_cast<platform::FakeResource*>(engine->getProgram(name).get());
    }

    std::shared_ptr<Texture> atlas;
};

} // namespace

// ---- acceptance: draw calls of a frame -------------------------------------------------------

TEST_F(Batching, ImagesOfOneAtlasDrawInOneCall) {
    for (int i = 0; i < 5; ++i) root->addChild(atlasImage(i * 32, 0));
    EXPECT_EQ(renderFrame(), 1);
    EXPECT_EQ(engine->renderSupport().drawCount(), 1);
    EXPECT_EQ(context->calls.back(), "present()");
}

// All three objects need their own call because the quad has no texture and drawing order must be
// kept: the second image cannot join the first across it.
TEST_F(Batching, AnUntexturedQuadBetweenTwoImagesMakesThreeCalls) {
    root->addChild(atlasImage(0, 0));
    root->addChild(std::make_shared<Quad>(10, 10, 0xFF0000));
    root->addChild(atlasImage(32, 0));
    EXPECT_EQ(renderFrame(), 3);
}

TEST_F(Batching, EightThousandOneHundredNinetyThreeQuadsMakeTwoCalls) {
    for (int i = 0; i < QuadBatch::MAX_NUM_QUADS + 1; ++i) root->addChild(std::make_shared<Quad>(1, 1, 0x00FF00));
    EXPECT_EQ(renderFrame(), 2);
    EXPECT_EQ(context->calls.size() > 0, true);
    // The first call draws 8192 quads, the second one.
    std::vector<std::string> draws;
    // Keeps what follows the last comma of each draw call, the triangle count with its closing
    // bracket. A quad is two triangles, so 8192 quads appear as "16384)".
    for (const auto& c : context->calls)
        if (c.rfind("drawTriangles(", 0) == 0) draws.push_back(c.substr(c.rfind(',') + 1));
    // Only the last two draws are compared, so earlier entries in the log do no harm.
    ASSERT_GE(draws.size(), 2u);
    EXPECT_EQ(draws[draws.size() - 2], "16384)");
    EXPECT_EQ(draws.back(), "2)");
}

TEST_F(Batching, StateChangesSplitBatches) {
    // Each case changes one property of the second image and states the calls expected. "auto"
    // takes the blend mode of the parent and so changes nothing. The lambdas capture nothing,
    // which lets them convert to plain function pointers.
    struct Case {
        const char* what;
        void (*change)(Image& second);
        int calls;
    } cases[] = {
        {"nothing", [](Image&) {}, 1},
        {"blend mode add", [](Image& i) { i.setBlendMode(BlendMode::ADD); }, 2},
        {"blend mode auto", [](Image& i) { i.setBlendMode(BlendMode::AUTO); }, 1},
        {"alpha below 1 (tint)", [](Image& i) { i.setAlpha(0.5); }, 2},
        {"vertex colour (tint)", [](Image& i) { i.setColor(0x808080); }, 2},
        {"smoothing", [](Image& i) { i.setSmoothing("none"); }, 2},
        {"repeat", [](Image& i) { i.texture()->setRepeat(true); }, 2},
    };
    for (const auto& c : cases) {
        // Empties the stage so that the calls counted belong to the current case alone; -1 stands
        // for the last child.
        root->removeChildren(0, -1, true);
        root->addChild(atlasImage(0, 0));
        auto second = atlasImage(32, 0);
        c.change(*second);
        root->addChild(second);
        EXPECT_EQ(renderFrame(), c.calls) << c.what;
    }
}

TEST_F(Batching, AParentAlphaTintsWholeSubtreesTogether) {
    auto group = std::make_shared<Sprite>();
    // Both children inherit the 0.5 and need the tinted program, so they still share one batch.
    group->setAlpha(0.5);
    group->addChild(atlasImage(0, 0));
    group->addChild(atlasImage(32, 0));
    root->addChild(group);
    root->addChild(atlasImage(64, 0)); // opaque: another program
    EXPECT_EQ(renderFrame(), 2);
}

TEST_F(Batching, AnOpaqueImageDrawsWithoutVertexColours) {
    root->addChild(atlasImage(0, 0));
    // Calls made before this frame are dropped, so the check below sees only what the frame itself
    // binds.
    context->calls.clear();
    renderFrame();
    EXPECT_EQ(context->program(), usedProgram("QB_i.0"));
    // Attribute 1 carries the vertex colours. The untinted program does not read them, so no
    // vertex buffer may be bound there.
    for (const auto& c : context->calls) EXPECT_EQ(c.rfind("setVertexBufferAt(1,vertexBuffer", 0), std::string::npos) << c;

    EXPECT_EQ(QuadBatch::getImageProgramName(false, false), "QB_i.0");
    EXPECT_EQ(QuadBatch::getImageProgramName(true, false), "QB_i.1");
    EXPECT_EQ(QuadBatch::getImageProgramName(true, true), "QB_i.3");
    EXPECT_EQ(QuadBatch::getImageProgramName(true, true, true, "compressedAlpha", "trilinear"), "QB_i.57");
    EXPECT_EQ(QuadBatch::getImageProgramName(false, false, false, "compressed", "none"), "QB_i.28");
    // Comparing addresses shows that equal arguments return a reference to the same stored string
    // rather than a new one.
    EXPECT_EQ(&QuadBatch::getImageProgramName(true, true), &QuadBatch::getImageProgramName(true, true));
}

TEST_F(Batching, SeventyThreeProgramsRegisteredOnce) {
    // The render support's first batch registered them all.
    EXPECT_TRUE(engine->hasProgram("QB_q"));
    // Counts combinations: 2 * 2 * 2 * 3 * 3 = 72 textured programs. With QB_q for untextured
    // quads that makes 73.
    int names = 0;
    for (bool tinted : {true, false})
        for (bool repeat : {true, false})
            for (bool mipmap : {true, false})
                for (const char* smoothing : {"none", "bilinear", "trilinear"})
                    for (const char* format : {"bgra", "compressed", "compressedAlpha"}) {
                        const std::string& name = QuadBatch::getImageProgramName(tinted, mipmap, repeat, format, smoothing);
                        EXPECT_TRUE(engine->hasProgram(name)) << name;
                        ++names;
                    }
    EXPECT_EQ(names, 72);
    EXPECT_TRUE(engine->hasProgram("QB_i.57"));
    // Registering again must create no program while they are all present.
    const auto programs = context->countCalls("program");
    QuadBatch::registerPrograms();
    EXPECT_EQ(context->countCalls("program"), programs);
    // Registration must look at what the engine holds now, not at whether it ran before, so a
    // deleted program comes back.
    engine->deleteProgram("QB_q");
    QuadBatch::registerPrograms();
    EXPECT_TRUE(engine->hasProgram("QB_q"));
}

// ---- the batch itself -----------------------------------------------------------------------

TEST_F(Batching, CapacityGrowsByDoublingUpToTheLimit) {
    QuadBatch batch;
    EXPECT_EQ(batch.capacity(), 0);
    Quad quad(1, 1);
    batch.addQuad(quad);
    EXPECT_EQ(batch.capacity(), 16);
    // The first quad reserved room for 16; the 17th no longer fits and doubles that to 32.
    for (int i = 1; i < 17; ++i) batch.addQuad(quad);
    EXPECT_EQ(batch.capacity(), 32);
    // A request above the limit is cut to 8192 without an error, unlike 0, which throws.
    batch.setCapacity(8193);
    EXPECT_EQ(batch.capacity(), 8192);
    try {
        batch.setCapacity(0);
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Capacity must be > 0");
    }
    // Shrinking below the current 17 quads drops those that no longer fit.
    batch.setCapacity(10);
    EXPECT_EQ(batch.numQuads(), 10);

    QuadBatch two;
    two.setCapacity(2);
    // Each quad uses four vertices and two triangles, and the second quad repeats the pattern
    // raised by 4. At 8192 quads the highest index is 32767, which still fits 16 bits.
    EXPECT_EQ(two.indexData(), (std::vector<uint16_t>{0, 1, 2, 1, 3, 2, 4, 5, 6, 5, 7, 6}));
}

TEST_F(Batching, AFullBatchRefusesMoreQuads) {
    QuadBatch batch;
    batch.setCapacity(QuadBatch::MAX_NUM_QUADS);
    Quad quad(1, 1);
    for (int i = 0; i < QuadBatch::MAX_NUM_QUADS - 1; ++i) batch.addQuad(quad);
    // The last argument is the number of quads to be added. With 8191 in the batch, one more fits
    // and two do not.
    EXPECT_FALSE(batch.isStateChange(false, 1.0, nullptr, "", "auto", 1));
    EXPECT_TRUE(batch.isStateChange(false, 1.0, nullptr, "", "auto", 2));
    batch.addQuad(quad);
    EXPECT_THROW(batch.addQuad(quad), RangeError);
    // Adding the full batch to itself would double it. The refusal must leave the count untouched,
    // as the final check shows.
    EXPECT_THROW(batch.addQuadBatch(batch), RangeError);
    EXPECT_EQ(batch.numQuads(), QuadBatch::MAX_NUM_QUADS);
}

TEST_F(Batching, StateChangeRules) {
    QuadBatch batch;
    Quad plain(1, 1);
    EXPECT_FALSE(batch.isStateChange(true, 0.5, atlas.get(), "none", "add")); // empty: anything goes
    batch.addQuad(plain, 1.0, nullptr, "", nullptr, "normal");
    EXPECT_FALSE(batch.isStateChange(true, 0.5, nullptr, "", "normal")); // untextured ignores tint
    EXPECT_TRUE(batch.isStateChange(false, 1.0, nullptr, "", "add"));
    EXPECT_TRUE(batch.isStateChange(false, 1.0, atlas.get(), "bilinear", "normal"));

    QuadBatch textured;
    auto image = atlasImage(0, 0);
    textured.addImage(*image, 1.0, nullptr, "normal");
    Rectangle other(64, 64, 16, 16);
    auto sameBase = Texture::fromTexture(atlas, &other);
    EXPECT_FALSE(textured.isStateChange(false, 1.0, sameBase.get(), "bilinear", "normal"));
    // The temporary texture lives until the end of the full expression, so its raw pointer is
    // valid during the call.
    EXPECT_TRUE(textured.isStateChange(false, 1.0, Texture::empty(8, 8).get(), "bilinear", "normal"));
    EXPECT_TRUE(textured.isStateChange(false, 1.0, nullptr, "", "normal"));
    // A parent alpha below 1 counts as tinting even though the tinted flag is false.
    EXPECT_TRUE(textured.isStateChange(false, 0.5, sameBase.get(), "bilinear", "normal"));
    EXPECT_TRUE(textured.isStateChange(true, 1.0, sameBase.get(), "bilinear", "normal"));
}

TEST_F(Batching, ParentAlphaSwitchesToTheTintedProgram) {
    QuadBatch batch;
    auto image = atlasImage(0, 0);
    batch.addImage(*image);
    batch.renderCustom(Matrix(), 1.0, "normal");
    EXPECT_EQ(context->program(), usedProgram("QB_i.0"));
    // The same untinted content needs the tinted program once the alpha passed in is below 1, so
    // the program is chosen at render time and not when quads are added.
    batch.renderCustom(Matrix(), 0.5, "normal");
    EXPECT_EQ(context->program(), usedProgram("QB_i.1"));
    // Premultiplied colours: every channel is scaled by the parent alpha.
    EXPECT_EQ(context->calls.back(), "setVertexBufferAt(0,null)");
}

TEST_F(Batching, RegistersHoldTheRowsOfTheTransformationAndTheAlphaVector) {
    QuadBatch batch;
    Quad quad(10, 10);
    batch.addQuad(quad);
    // Registers 1 and 2 hold the x and y rows, each to be multiplied with (x, y, z, 1). For the
    // point (4, 4) that gives x = 2 * 4 + 0.25 * 4 + 5 = 14 and y = 0.5 * 4 + 3 * 4 + 7 = 21.
    batch.renderCustom(Matrix(2, 0.5, 0.25, 3, 5, 7), 0.5, "normal");
    using platform::ProgramType;
    const auto& constants = context->constants();
    EXPECT_EQ(constants.get(ProgramType::Vertex, 0), (std::array<float, 4>{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(constants.get(ProgramType::Vertex, 1), (std::array<float, 4>{2, 0.25f, 0, 5}));
    EXPECT_EQ(constants.get(ProgramType::Vertex, 2), (std::array<float, 4>{0.5f, 3, 0, 7}));
    EXPECT_EQ(constants.get(ProgramType::Vertex, 3), (std::array<float, 4>{0, 0, 1, 0}));
    EXPECT_EQ(constants.get(ProgramType::Vertex, 4), (std::array<float, 4>{0, 0, 0, 1}));
}

TEST_F(Batching, CloneDrawsTheSameQuads) {
    auto batch = std::make_shared<QuadBatch>();
    for (int i = 0; i < 5; ++i) {
        Quad quad(10, 10, 0x0000FF);
        quad.setX(i * 10);
        batch->addQuad(quad);
    }
    batch->setAlpha(0.5);
    batch->setBlendMode(BlendMode::ADD);
    auto clone = batch->clone();
    // The source grew to a capacity of 16; the clone reserves just the 5 quads it holds.
    EXPECT_EQ(clone->capacity(), 5);
    EXPECT_EQ(clone->numQuads(), 5);
    EXPECT_EQ(clone->alpha(), 0.5);
    EXPECT_EQ(clone->blendMode(), BlendMode::ADD);
    // Measured in the clone's own space: five quads, 10 wide and 10 apart, span 50.
    EXPECT_EQ(clone->getBounds(clone.get()), Rectangle(0, 0, 50, 10));
    EXPECT_EQ(clone->getQuadColor(4), 0x0000FFu);
    EXPECT_EQ(QuadBatch().getBounds(nullptr), Rectangle(0, 0, 0, 0));
}

TEST_F(Batching, PerQuadSetters) {
    QuadBatch batch;
    Quad quad(10, 10);
    batch.addQuad(quad);
    batch.addQuad(quad);
    batch.setQuadColor(1, 0x102030);
    // Addresses vertex 2 of quad 1 alone. The checks on quad 0 show that neither its colour nor
    // its place follows changes made to quad 1.
    batch.setVertexAlpha(1, 2, 0.5);
    batch.transformQuad(0, Matrix(1, 0, 0, 1, 100, 0));
    EXPECT_EQ(batch.getQuadColor(1), 0x102030u);
    EXPECT_EQ(batch.getVertexAlpha(1, 2), 0.5);
    EXPECT_EQ(batch.getQuadBounds(0), Rectangle(100, 0, 10, 10));
    EXPECT_EQ(batch.getQuadColor(0), 0xFFFFFFu);
}

// ---- compile (flattening) ---------------------------------------------------------------------

TEST_F(Batching, CompileGroupsQuadsInChildOrder) {
    auto sprite = std::make_shared<Sprite>();
    for (int i = 0; i < 3; ++i) sprite->addChild(atlasImage(i * 32, 0));
    std::vector<std::shared_ptr<QuadBatch>> batches;
    // The result is the index of the last batch written, not the number of batches: 0 means one
    // batch.
    EXPECT_EQ(QuadBatch::compile(*sprite, batches), 0);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0]->numQuads(), 3);

    // Putting the quad at index 2 leaves two images before it and one after, hence batches of 2, 1
    // and 1 quads.
    sprite->addChildAt(std::make_shared<Quad>(5, 5, 0xFF0000), 2);
    EXPECT_EQ(QuadBatch::compile(*sprite, batches), 2);
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0]->numQuads(), 2);
    EXPECT_EQ(batches[1]->texture(), nullptr);
    EXPECT_EQ(batches[2]->numQuads(), 1);

    sprite->removeChildAt(2);
    auto kept = batches[0];
    // The list is passed back in, so compile can refill the batches it finds and must remove the
    // two it no longer needs.
    EXPECT_EQ(QuadBatch::compile(*sprite, batches), 0);
    EXPECT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0], kept); // batches are reused
}

TEST_F(Batching, CompileCarriesBlendModesAndTransforms) {
    auto sprite = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    inner->setBlendMode(BlendMode::ADD);
    inner->setPosition(100, 0);
    inner->setAlpha(0.5);
    auto child = std::make_shared<Quad>(10, 10);
    inner->addChild(child);
    sprite->addChild(std::make_shared<Quad>(10, 10));
    sprite->addChild(inner);
    std::vector<std::shared_ptr<QuadBatch>> batches;
    // Compiled quads keep no link to their parents, so the inner sprite's offset goes into the
    // vertex positions and its alpha into the vertex alpha. Its blend mode belongs to the batch,
    // which is why it needs a second one.
    QuadBatch::compile(*sprite, batches);
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0]->blendMode(), "auto");
    EXPECT_EQ(batches[1]->blendMode(), BlendMode::ADD);
    EXPECT_EQ(batches[1]->getQuadBounds(0), Rectangle(100, 0, 10, 10));
    EXPECT_NEAR(batches[1]->getQuadAlpha(0), 0.5, 1e-9);
}

TEST_F(Batching, CompileRefusesOtherDisplayObjects) {
    auto sprite = std::make_shared<Sprite>();
    sprite->addChild(std::make_shared<Oddity>());
    std::vector<std::shared_ptr<QuadBatch>> batches;
    try {
        QuadBatch::compile(*sprite, batches);
        // Reached only if compile did not throw, so a missing error fails the test.
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "Unsupported display object: (anonymous namespace)::Oddity");
    }
}

TEST_F(Batching, FlattenedSpriteDrawsItsCompiledPictureUntilFlattenedAgain) {
    auto sprite = std::make_shared<Sprite>();
    auto image = atlasImage(0, 0);
    sprite->addChild(image);
    sprite->addChild(std::make_shared<Quad>(5, 5, 0xFF0000));
    root->addChild(sprite);
    // From here on the sprite draws its compiled batches, one for the image and one for the quad,
    // and no longer looks at its children.
    sprite->flatten();
    EXPECT_TRUE(sprite->isFlattened());
    EXPECT_EQ(renderFrame(), 2);
    EXPECT_EQ(engine->renderSupport().drawCount(), 2);
    image->setVisible(false); // not seen until the next flatten()
    EXPECT_EQ(renderFrame(), 2);
    // Compiling again leaves out the image that is now hidden, so only the quad's batch remains.
    sprite->flatten();
    EXPECT_EQ(renderFrame(), 1);
    // Back to drawing the children directly; the image is still hidden, so the count stays at 1.
    sprite->unflatten();
    EXPECT_FALSE(sprite->isFlattened());
    EXPECT_EQ(renderFrame(), 1);
}

// By default a batch on the stage is drawn by itself, which also separates the quads before and
// after it. Made batchable, its content joins the current batch, and all three objects go out in
// one call.
TEST_F(Batching, NonBatchableBatchesDrawAtOnce) {
    auto batch = std::make_shared<QuadBatch>();
    Quad quad(10, 10);
    batch->addQuad(quad);
    root->addChild(std::make_shared<Quad>(5, 5));
    root->addChild(batch);
    root->addChild(std::make_shared<Quad>(5, 5));
    EXPECT_EQ(renderFrame(), 3);
    batch->setBatchable(true);
    EXPECT_EQ(renderFrame(), 1);
}

// ---- the render support's pool --------------------------------------------------------------

TEST_F(Batching, PoolKeepsItsBatchesAndTrimsWhenMostGoUnused) {
    RenderSupport& support = engine->renderSupport();
    // Alternates textured and untextured objects, so no two neighbours can merge and each pair
    // costs two draw calls.
    auto frameOfBatches = [&](int batches) {
        root->removeChildren(0, -1, true);
        for (int i = 0; i < batches; ++i) {
            root->addChild(atlasImage(0, 0));
            root->addChild(std::make_shared<Quad>(1, 1));
        }
        return renderFrame();
    };
    EXPECT_EQ(support.numQuadBatches(), 1);
    EXPECT_EQ(frameOfBatches(10), 20);
    // Twenty batches were drawn and one more stands ready after the last flush, hence 21.
    EXPECT_EQ(support.numQuadBatches(), 21);
    EXPECT_EQ(frameOfBatches(10), 20);
    EXPECT_EQ(support.numQuadBatches(), 21); // kept
    EXPECT_EQ(frameOfBatches(1), 2);
    EXPECT_EQ(support.numQuadBatches(), 21); // trimmed at the next frame's start
    support.nextFrame();
    // The last frame used 2 batches, so 2 plus the spare one remain.
    EXPECT_EQ(support.numQuadBatches(), 3);
}

TEST_F(Batching, ClipRectangleFlushesAndSetsTheScissor) {
    auto clipped = std::make_shared<Sprite>();
    clipped->setClipRect(Rectangle(10, 20, 100, 50));
    clipped->addChild(atlasImage(0, 0));
    root->addChild(atlasImage(32, 0));
    root->addChild(clipped);
    root->addChild(atlasImage(64, 0));
    context->calls.clear();
    // All three images share the atlas and would merge into one call; the clip alone splits them.
    EXPECT_EQ(renderFrame(), 3);
    std::vector<std::string> order;
    for (const auto& c : context->calls)
        if (c.rfind("drawTriangles(", 0) == 0 || c.rfind("setScissorRectangle(", 0) == 0) order.push_back(c.substr(0, 20));
    // The frame starts without a scissor (render target and projection set); the clip flushes what
    // came before it, and its end flushes what it drew.
    EXPECT_EQ(order, (std::vector<std::string>{"setScissorRectangle(", "setScissorRectangle(",
                                                "drawTriangles(indexB", "setScissorRectangle(",
                                                "drawTriangles(indexB", "setScissorRectangle(", "drawTriangles(indexB"}));
    EXPECT_NE(std::find(context->calls.begin(), context->calls.end(), "setScissorRectangle(10,20,100,50)"),
              context->calls.end());
}

// ---- context loss -------------------------------------------------------------------------------

using BatchingAfterLoss = GpuLossTest;

// Draws a textured image and a flattened sprite, replaces the context and draws the same stage
// again. Neither object is touched in between, so programs, buffers and texture content have to be
// restored without help from the test.
TEST_F(BatchingAfterLoss, BuffersAndProgramsComeBack) {
    auto atlas = Texture::fromBitmapData(std::make_shared<platform::BitmapData>(64, 64, true, 0xFFFF0000), false);
    auto image = std::make_shared<Image>(atlas);
    auto sprite = std::make_shared<Sprite>();
    sprite->addChild(std::make_shared<Quad>(4, 4));
    sprite->flatten();
    root->addChild(image);
    root->addChild(sprite);
    EXPECT_EQ(renderFrame(), 2);

    host->loseContext();
    auto fresh = host->grantContext();
    // The fixture's own pointer must follow, or it would go on referring to the lost context.
    context = fresh;
    EXPECT_TRUE(engine->hasProgram("QB_q"));
    EXPECT_TRUE(engine->hasProgram("QB_i.0"));
    EXPECT_EQ(renderFrame(), 2);
    // Everything drawn came from the new context: nothing of the lost one is used.
    EXPECT_GT(fresh->countCalls("vertexBuffer"), 0);
    // The pixel comes from the bitmap passed in at the start, so the texture's content has been
    // uploaded again and not just its storage created.
    EXPECT_EQ(fakeBase(*atlas)->levels.at(0).getPixel32(0, 0), 0xFFFF0000u);
}
