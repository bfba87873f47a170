#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DisplayTestSupport.h"
#include "FakeEngineScope.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/Quad.h"
#include "engine/display/QuadBatch.h"
#include "engine/display/Sprite.h"
#include "engine/errors/Errors.h"
#include "engine/filters/FragmentFilter.h"
#include "engine/filters/FragmentFilterMode.h"
#include "engine/textures/Texture.h"
#include "platform/fake/FakeResource.h"
#include "support/EachRow.h"

using namespace vantrel;
using vantrel::test::FakeEngineScope;
using vantrel::testing::eachRow;

namespace {

// Where the context draws at the moment: a texture's name, or "screen" for the back buffer.
std::string targetName(platform::FakeContext3D& context) {
    auto* target = context.renderTarget();
    return target ? target->name() : "screen";
}

std::string baseName(const std::shared_ptr<Texture>& texture) {
    return dynamic_cast<platform::FakeResource*>(texture->base())->name();
}

// A filter that exists only here: one standard copy program per pass; it logs each pass as
// "pass<i>:<input>-><output>".
class CopyFilter : public FragmentFilter {
public:
    CopyFilter(std::vector<std::string>* log, int numPasses = 1, double resolution = 1.0)
        : FragmentFilter(numPasses, resolution), mLog(log) {}

    using FragmentFilter::marginX;
    using FragmentFilter::passTextures;
    using FragmentFilter::setMarginX;
    using FragmentFilter::setMarginY;

    int programsCreated = 0;

protected:
    void createPrograms() override {
        ++programsCreated;
        mProgram = assembleShader();
    }
    void activate(int pass, platform::Context3D& context, const std::shared_ptr<Texture>& texture) override {
        context.setProgram(mProgram.get());
        auto& fake = dynamic_cast<platform::FakeContext3D&>(context);
        if (mLog) mLog->push_back("pass" + std::to_string(pass) + ":" + baseName(texture) + "->" + targetName(fake));
    }

private:
    std::vector<std::string>* mLog;
    std::shared_ptr<platform::Program3D> mProgram;
};

// A box that logs where it is drawn: "object-><target>".
class LoggingBox : public test::Box {
public:
    LoggingBox(double w, double h, std::vector<std::string>* log, FakeEngineScope* scope)
        : Box(w, h), mLog(log), mScope(scope) {}
    void render(RenderSupport&, double) override { mLog->push_back("object->" + targetName(mScope->context())); }

private:
    std::vector<std::string>* mLog;
    FakeEngineScope* mScope; // its context changes when a new one is granted
};

struct FragmentFilterTest : ::testing::Test {
    FakeEngineScope scope;
    std::vector<std::string> log;

    std::shared_ptr<LoggingBox> addBox(double w, double h, std::shared_ptr<FragmentFilter> filter) {
        auto box = std::make_shared<LoggingBox>(w, h, &log, &scope);
        box->setFilter(std::move(filter));
        scope.stage().addChild(box);
        return box;
    }
    // "object->screen" stays "object->screen"; texture names become their pass index or "cache".
    std::vector<std::string> frame(CopyFilter& filter) {
        log.clear();
        scope.renderFrame();
        std::vector<std::string> named;
        for (std::string line : log) {
            const auto& textures = filter.passTextures();
            for (size_t i = 0; i < textures.size(); ++i) {
                const std::string name = baseName(textures[i]);
                std::string alias = "T";
                alias += std::to_string(i);
                for (size_t at; (at = line.find(name)) != std::string::npos;) line.replace(at, name.size(), alias);
            }
            named.push_back(line);
        }
        return named;
    }
};

} // namespace

TEST_F(FragmentFilterTest, PassTexturesArePowersOfTwoOfTheBoundsAtTheResolution) {
    struct Case {
        double resolution;
        int pixelsWide, pixelsHigh;
        double pointsWide, pointsHigh;
    } cases[] = {{1.0, 128, 64, 128, 64}, {0.5, 64, 64, 128, 128}};
    eachRow(cases, [&](const auto& c) {
        auto filter = std::make_shared<CopyFilter>(nullptr, 1, c.resolution);
        addBox(100, 50, filter)->setPosition(10, 20);
        scope.renderFrame();
        ASSERT_EQ(filter->passTextures().size(), 1u);
        const auto& texture = filter->passTextures()[0];
        EXPECT_EQ(texture->nativeWidth(), c.pixelsWide) << c.resolution;
        EXPECT_EQ(texture->nativeHeight(), c.pixelsHigh) << c.resolution;
        EXPECT_EQ(texture->width(), c.pointsWide) << c.resolution;
        EXPECT_EQ(texture->height(), c.pointsHigh) << c.resolution;
        scope.stage().removeChildren(0, -1, true);
    });
}

TEST_F(FragmentFilterTest, PassesTakeTurnsWithTwoTexturesAndTheLastOneGoesToTheScreen) {
    auto one = std::make_shared<CopyFilter>(&log, 1);
    addBox(100, 50, one);
    EXPECT_EQ(frame(*one), (std::vector<std::string>{"object->T0", "pass0:T0->screen"}));
    scope.stage().removeChildren(0, -1, true);

    auto three = std::make_shared<CopyFilter>(&log, 3);
    addBox(100, 50, three);
    EXPECT_EQ(frame(*three),
              (std::vector<std::string>{"object->T0", "pass0:T0->T1", "pass1:T1->T0", "pass2:T0->screen"}));
    EXPECT_EQ(scope.engine.renderSupport().drawCount(), 3);
}

TEST_F(FragmentFilterTest, TheModeDecidesWhereTheObjectGoesRelativeToTheOutput) {
    struct Case {
        std::string mode;
        std::vector<std::string> expected;
    } cases[] = {
        {FragmentFilterMode::REPLACE, {"object->T0", "pass0:T0->screen"}},
        {FragmentFilterMode::ABOVE, {"object->screen", "object->T0", "pass0:T0->screen"}},
        {FragmentFilterMode::BELOW, {"object->T0", "pass0:T0->screen", "object->screen"}},
        {"sideways", {"object->T0", "pass0:T0->screen"}},
    };
    for (const auto& c : cases) {
        auto filter = std::make_shared<CopyFilter>(&log);
        filter->setMode(c.mode);
        addBox(100, 50, filter);
        EXPECT_EQ(frame(*filter), c.expected) << c.mode;
        scope.stage().removeChildren(0, -1, true);
    }
}

TEST_F(FragmentFilterTest, AnObjectOffTheStageDrawsNothingAndFreesThePassTextures) {
    auto filter = std::make_shared<CopyFilter>(&log);
    auto box = addBox(100, 50, filter);
    scope.renderFrame();
    ASSERT_EQ(filter->passTextures().size(), 1u);

    box->setPosition(900, 600);
    EXPECT_TRUE(frame(*filter).empty());
    EXPECT_TRUE(filter->passTextures().empty());
}

TEST_F(FragmentFilterTest, FilteringTheRootCoversTheWholeStageAndIgnoresTheMargins) {
    auto filter = std::make_shared<CopyFilter>(&log);
    filter->setMarginX(30);
    filter->setMarginY(30);
    auto root = scope.engine.root();
    ASSERT_NE(root, nullptr);
    root->setFilter(filter);
    scope.renderFrame();
    ASSERT_EQ(filter->passTextures().size(), 1u);
    EXPECT_EQ(filter->passTextures()[0]->nativeWidth(), 1024);
    EXPECT_EQ(filter->passTextures()[0]->nativeHeight(), 512);

    // Elsewhere the margins count: 100 + 2 * 30 = 160 becomes 256.
    auto other = std::make_shared<CopyFilter>(&log);
    other->setMarginX(30);
    addBox(100, 10, other);
    scope.renderFrame();
    EXPECT_EQ(other->passTextures()[0]->nativeWidth(), 256);
    EXPECT_EQ(other->passTextures()[0]->nativeHeight(), 64);
    root->setFilter(nullptr);
}

TEST_F(FragmentFilterTest, ACachedOutputIsDrawnWithoutPassesUntilTheCacheIsCleared) {
    auto filter = std::make_shared<CopyFilter>(&log);
    auto box = addBox(100, 50, filter);
    filter->cache();
    EXPECT_TRUE(filter->isCached());

    // The passes write into a texture of their own; the pass textures go afterwards.
    log.clear();
    scope.renderFrame();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].rfind("object->texture", 0), 0u) << log[0];
    const std::string passTexture = log[0].substr(std::string("object->").size());
    EXPECT_EQ(log[1].rfind("pass0:" + passTexture + "->texture", 0), 0u) << log[1];
    EXPECT_NE(log[1], "pass0:" + passTexture + "->" + passTexture);
    EXPECT_TRUE(filter->passTextures().empty());

    box->setPosition(50, 60);
    const int draws = scope.context().countCalls("drawTriangles(");
    EXPECT_TRUE(frame(*filter).empty());
    EXPECT_EQ(scope.context().countCalls("drawTriangles("), draws + 1); // the cached image

    filter->clearCache();
    EXPECT_FALSE(filter->isCached());
    EXPECT_EQ(frame(*filter), (std::vector<std::string>{"object->T0", "pass0:T0->screen"}));
}

TEST_F(FragmentFilterTest, ArgumentsAndModesAreChecked) {
    try {
        CopyFilter none(nullptr, 0);
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "At least one pass is required.");
    }
    CopyFilter filter(nullptr, 1, 0.75);
    for (double bad : {0.0, -1.0}) {
        try {
            filter.setResolution(bad);
            FAIL();
        } catch (const ArgumentError& e) {
            EXPECT_STREQ(e.what(), "Resolution must be > 0");
        }
    }
    EXPECT_EQ(filter.resolution(), 0.75);
    EXPECT_EQ(filter.mode(), "replace");
    EXPECT_THROW(FragmentFilterMode(), AbstractClassError);
}

TEST_F(FragmentFilterTest, FiltersNeedTheStageAndCannotBeStacked) {
    auto filter = std::make_shared<CopyFilter>(&log);
    auto loose = std::make_shared<test::Box>(10, 10);
    RenderSupport& support = scope.engine.renderSupport();
    try {
        filter->render(*loose, support, 1.0);
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Filtered object must be on the stage.");
    }
    EXPECT_THROW(filter->compile(*loose), Error);

    auto box = addBox(10, 10, nullptr);
    support.setRenderTarget(Texture::empty(64, 64));
    try {
        filter->render(*box, support, 1.0);
        FAIL();
    } catch (const IllegalOperationError& e) {
        EXPECT_STREQ(e.what(), "It's currently not possible to stack filters! This limitation will be removed in a "
                               "future Stage3D version.");
    }
    support.setRenderTarget(nullptr);
}

TEST_F(FragmentFilterTest, ANewContextRecreatesProgramsAndTheNextDrawItsResources) {
    auto filter = std::make_shared<CopyFilter>(&log);
    addBox(100, 50, filter);
    scope.renderFrame();
    EXPECT_EQ(filter->programsCreated, 1);

    scope.host.loseContext();
    auto fresh = scope.host.grantContext();
    EXPECT_EQ(filter->programsCreated, 2);
    EXPECT_TRUE(filter->passTextures().empty());

    EXPECT_EQ(frame(*filter), (std::vector<std::string>{"object->T0", "pass0:T0->screen"}));
    EXPECT_EQ(fresh->countCalls("createVertexBuffer(4,8)"), 1);
    EXPECT_EQ(fresh->countCalls("createIndexBuffer(6)"), 1);
}

TEST_F(FragmentFilterTest, FlatteningCompilesTheOutputInTheObjectsPlace) {
    struct Case {
        std::string mode;
        int batches;   // the plain quad and the textured output differ in state
        bool textured; // the first batch shows the filter output
    } cases[] = {{FragmentFilterMode::REPLACE, 1, true},
                 {FragmentFilterMode::ABOVE, 2, false},
                 {FragmentFilterMode::BELOW, 2, true}};
    for (const auto& c : cases) {
        auto sprite = std::make_shared<Sprite>();
        scope.stage().addChild(sprite);
        auto quad = std::make_shared<Quad>(100, 50, 0xFF0000);
        quad->setPosition(10, 10);
        auto filter = std::make_shared<CopyFilter>(nullptr);
        filter->setMode(c.mode);
        quad->setFilter(filter);
        sprite->addChild(quad);

        std::vector<std::shared_ptr<QuadBatch>> batches;
        const int last = QuadBatch::compile(*sprite, batches);
        EXPECT_EQ(last + 1, c.batches) << c.mode;
        EXPECT_EQ(batches[0]->texture() != nullptr, c.textured) << c.mode;
        // The output covers the power-of-two area from the quad's corner.
        for (const auto& batch : batches) {
            if (!batch->texture()) continue;
            Rectangle bounds = batch->getQuadBounds(0);
            EXPECT_EQ(bounds.x, 10) << c.mode;
            EXPECT_EQ(bounds.y, 10) << c.mode;
            EXPECT_EQ(bounds.width, 128) << c.mode;
            EXPECT_EQ(bounds.height, 64) << c.mode;
        }
        for (auto& batch : batches) batch->dispose();
        sprite->removeFromParent(true);
    }
}
