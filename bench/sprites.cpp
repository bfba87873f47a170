// Whole frames, like for like: moving sprites from one atlas drawn by the engine on the real host
// (headless, OpenGL ES 2 on the machine's driver) and by SDL's own 2D renderer on its OpenGL ES 2
// back end, both with bilinear filtering, at 0, 1k, 10k and 50k sprites; then the idle main menu of
// the game at 800 x 512.
//
// Per row and side: the drawing thread's CPU time from the start of the frame's drawing work up to
// the issued draw calls; the whole frame (the host's frame for ours: events, timers, the engine's
// frame, present and the window; clear, copies and present for SDL) as the process's CPU time (the
// driver's rasteriser threads included) and as wall time; allocations of the whole process (every
// malloc); minor page faults of the process; draw calls and bytes handed to GL (ours only: SDL's GL
// calls cannot be seen from here). The 0-sprite rows are the fixed cost of a frame; SDL's is a bare
// clear and present.
//
// Each frame ends with glFinish on both sides, so the rasterisation the frame asked for is inside it
// (a headless window's swap does not wait for it).
//
// The machine may be shared: run the program several times and quote medians.
//
//     vantrel_sprites_bench [frames]   (build in Release for figures worth reading)
#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "FrameMeter.h"
#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureAtlas.h"
#include "game/Game.h"
#include "game/Main.h"
#include "platform/BitmapData.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/MediaRoot.h"
#include "platform/sdl/GlContext3D.h"
#include "platform/sdl/SdlHost.h"

using namespace vantrel;
using bench::FrameMeter;

namespace {

constexpr int kWidth = 800, kHeight = 512;
constexpr int kAtlasSide = 256, kRegion = 32, kRegionsPerRow = kAtlasSide / kRegion;
constexpr double kStep = 1.0 / 60.0;
constexpr int kWarmUpFrames = 10;
constexpr int kCounts[] = {0, 1000, 10000, 50000};
constexpr int kRows = int(std::size(kCounts));

// The sprites' motion, the same for both renderers: a straight line bouncing off the edges, turning.
struct Mover {
    double x, y, vx, vy, angle, spin;
    int region;
};

std::vector<Mover> makeMovers(int count) {
    std::vector<Mover> movers(static_cast<size_t>(count));
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / double(1u << 24);
    };
    for (auto& m : movers) {
        m.x = next() * kWidth;
        m.y = next() * kHeight;
        m.vx = (next() - 0.5) * 200;
        m.vy = (next() - 0.5) * 200;
        m.angle = next() * 6.283;
        m.spin = (next() - 0.5) * 4;
        m.region = int(next() * kRegionsPerRow * kRegionsPerRow) % (kRegionsPerRow * kRegionsPerRow);
    }
    return movers;
}

void move(Mover& m) {
    m.x += m.vx * kStep;
    m.y += m.vy * kStep;
    if (m.x < 0 || m.x > kWidth) m.vx = -m.vx;
    if (m.y < 0 || m.y > kHeight) m.vy = -m.vy;
    m.angle += m.spin * kStep;
}

// A picture of distinct squares, one per region.
std::shared_ptr<platform::BitmapData> atlasPicture() {
    auto bitmap = std::make_shared<platform::BitmapData>(kAtlasSide, kAtlasSide, true, 0);
    for (int i = 0; i < kRegionsPerRow * kRegionsPerRow; ++i) {
        const int x = (i % kRegionsPerRow) * kRegion, y = (i / kRegionsPerRow) * kRegion;
        const uint32_t colour = 0xFF000000u | (uint32_t(40 + i * 3) << 16) | (uint32_t(255 - i * 3) << 8) | 0x80u;
        bitmap->fillRect({x + 2, y + 2, kRegion - 4, kRegion - 4}, colour);
    }
    return bitmap;
}

struct Row {
    FrameMeter::Figures frame;
    double drawCalls = 0;
    double bytesUploaded = 0;
};

platform::SdlHostOptions headless() {
    platform::SdlHostOptions options;
    options.screenWidth = kWidth;
    options.screenHeight = kHeight;
    options.headless = true;
    return options;
}

// The engine on the real host. The engine shares its context with the benchmark, which does the
// engine's frame itself inside the host's "enterFrame" (so that the issued draws can be marked
// before present); everything else of the frame is the host's own.
Row runEngine(platform::SdlHost& host, Engine& engine, int count, int frames) {
    auto root = std::dynamic_pointer_cast<Sprite>(engine.root());
    auto texture = Texture::fromBitmapData(atlasPicture(), false);
    auto atlas = std::make_shared<TextureAtlas>(texture);
    std::vector<std::shared_ptr<Texture>> regions;
    for (int i = 0; i < kRegionsPerRow * kRegionsPerRow; ++i) {
        std::string name = "r";
        name += std::to_string(i);
        atlas->addRegion(name, Rectangle((i % kRegionsPerRow) * kRegion, (i / kRegionsPerRow) * kRegion, kRegion, kRegion));
        regions.push_back(atlas->getTexture(name));
    }
    auto movers = makeMovers(count);
    std::vector<std::shared_ptr<Image>> images;
    images.reserve(movers.size());
    auto layer = std::make_shared<Sprite>();
    for (const auto& m : movers) {
        auto image = std::make_shared<Image>(regions[size_t(m.region)]);
        image->setPivotX(kRegion / 2.0);
        image->setPivotY(kRegion / 2.0);
        layer->addChild(image);
        images.push_back(image);
    }
    root->addChild(layer);

    auto* gl = dynamic_cast<platform::GlContext3D*>(Engine::context());
    FrameMeter meter;
    Row row;
    const auto listener = host.platform().stage().addEventListener("enterFrame", [&](platform::NativeEvent&) {
        for (size_t i = 0; i < movers.size(); ++i) {
            move(movers[i]);
            Image& image = *images[i];
            image.setX(movers[i].x);
            image.setY(movers[i].y);
            image.setRotation(movers[i].angle);
        }
        engine.advanceTime(kStep);
        RenderSupport::clear(0x202020, 1.0);
        engine.render();
        meter.drawsIssued();
        gl->present();
    });
    for (int frame = 0; frame < kWarmUpFrames + frames; ++frame) {
        const bool measured = frame >= kWarmUpFrames;
        const uint64_t bytesBefore = gl->bytesUploaded();
        meter.begin();
        host.runFrame();
        glFinish();
        meter.end(measured);
        if (measured) {
            row.drawCalls += engine.renderSupport().drawCount();
            row.bytesUploaded += double(gl->bytesUploaded() - bytesBefore);
        }
    }
    host.platform().stage().removeEventListener("enterFrame", listener);
    row.frame = meter.figures();
    row.drawCalls /= frames;
    row.bytesUploaded /= frames;
    layer->removeFromParent();
    layer->dispose();
    atlas->dispose();
    return row;
}

struct SdlRenderer {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* atlas = nullptr;
    std::string name;

    bool open() {
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        // The OpenGL ES 2 back end, as the engine uses, and bilinear filtering, as the engine's images.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        window = SDL_CreateWindow("sprites", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (!window) return false;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) return false;
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        name = info.name ? info.name : "?";
        if (name != "opengles2") return false;
        auto picture = atlasPicture();
        atlas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kAtlasSide, kAtlasSide);
        if (!atlas) return false;
        SDL_SetTextureScaleMode(atlas, SDL_ScaleModeLinear);
        SDL_UpdateTexture(atlas, nullptr, picture->data(), kAtlasSide * 4);
        // The picture is premultiplied: blend it as such.
        SDL_SetTextureBlendMode(atlas, SDL_ComposeCustomBlendMode(
                                           SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                           SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
        return true;
    }
    ~SdlRenderer() {
        if (atlas) SDL_DestroyTexture(atlas);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    Row run(int count, int frames) {
        auto movers = makeMovers(count);
        FrameMeter meter;
        for (int frame = 0; frame < kWarmUpFrames + frames; ++frame) {
            meter.begin();
            SDL_SetRenderDrawColor(renderer, 0x20, 0x20, 0x20, 0xFF);
            SDL_RenderClear(renderer);
            for (auto& m : movers) {
                move(m);
                const SDL_Rect src{(m.region % kRegionsPerRow) * kRegion, (m.region / kRegionsPerRow) * kRegion, kRegion,
                                   kRegion};
                const SDL_FRect dst{float(m.x - kRegion / 2.0), float(m.y - kRegion / 2.0), float(kRegion), float(kRegion)};
                SDL_RenderCopyExF(renderer, atlas, &src, &dst, m.angle * 180.0 / std::numbers::pi, nullptr, SDL_FLIP_NONE);
            }
            SDL_RenderFlush(renderer); // the draw calls are issued here
            meter.drawsIssued();
            SDL_RenderPresent(renderer);
            glFinish(); // SDL's context is current
            meter.end(frame >= kWarmUpFrames);
        }
        Row row;
        row.frame = meter.figures();
        return row;
    }
};

// The game started to its main menu (a first start: the title waits for a touch), then frames of the
// idle menu on a clock that advances one 60th of a second a frame.
FrameMeter::Figures runIdleMenu(int frames) {
    auto clock = std::make_unique<platform::ManualClock>();
    platform::ManualClock& time = *clock;
    platform::SdlHost host(headless(), std::move(clock));
    Main entry(host.platform().stage());
    auto step = [&] {
        time.advance(1000.0 / 60.0);
        host.runFrame();
        glFinish();
    };
    for (int i = 0; i < 3000; ++i) {
        step();
        auto game = std::dynamic_pointer_cast<Game>(entry.engine().root());
        if (game && game->mainMenu()) break;
    }
    for (int i = 0; i < 300; ++i) step(); // the title has faded in
    FrameMeter meter;
    for (int i = 0; i < frames; ++i) {
        meter.begin();
        step();
        meter.end();
    }
    auto game = std::dynamic_pointer_cast<Game>(entry.engine().root());
    if (!game || !game->mainMenu()) std::fprintf(stderr, "the main menu did not open\n");
    return meter.figures();
}

double ratio(double ours, double theirs) { return theirs > 0 ? ours / theirs : 0; }

} // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::setLogSink([](const std::string&) {});
    platform::MediaRoot::set(VANTREL_BUILD_DIR);
    Row ours[kRows], theirs[kRows];
    {
        platform::SdlHost host(headless());
        if (!host.hasGl()) {
            std::fprintf(stderr, "no GL: %s\n", host.glError().c_str());
            return 1;
        }
        Engine engine(RootClass::of<Sprite>("Sprite"), &host.platform().stage());
        host.runFrame(); // the context arrives
        host.runFrame();
        if (!Engine::context()) {
            std::fprintf(stderr, "no GPU context\n");
            return 1;
        }
        // From here the benchmark does the engine's frame (no clear, no present inside render()).
        engine.setShareContext(true);
        for (int i = 0; i < kRows; ++i) ours[i] = runEngine(host, engine, kCounts[i], frames);
    }
    {
        SdlRenderer sdl;
        if (!sdl.open()) {
            std::fprintf(stderr, "no OpenGL ES 2 SDL renderer (%s): %s\n", sdl.name.c_str(), SDL_GetError());
            return 1;
        }
        for (int i = 0; i < kRows; ++i) theirs[i] = sdl.run(kCounts[i], frames);
    }
    const FrameMeter::Figures menu = runIdleMenu(std::max(frames, 60));

    std::printf("%d measured frames per row, %dx%d, headless; SDL renderer: opengles2, batching on, linear filtering\n",
                frames, kWidth, kHeight);
    std::printf("draws: CPU of the drawing thread up to the issued draw calls; frame: process CPU per frame (all "
                "threads), wall: median wall time per frame (ms)\n");
    std::printf("allocs: mallocs of the whole process per frame; faults: minor page faults of the process per frame\n\n");
    std::printf("%7s | %7s %7s %7s %7s %6s %9s %6s | %7s %7s %7s %7s %6s | %6s %6s\n", "sprites", "draws", "frame",
                "wall", "allocs", "faults", "bytes up", "calls", "draws", "frame", "wall", "allocs", "faults", "draws",
                "frame");
    std::printf("%7s | %58s | %38s | %13s\n", "", "ours", "SDL", "ours/SDL");
    for (int i = 0; i < kRows; ++i) {
        const auto& o = ours[i].frame;
        const auto& t = theirs[i].frame;
        std::printf("%7d | %7.3f %7.3f %7.3f %7.1f %6.1f %9.0f %6.1f | %7.3f %7.3f %7.3f %7.1f %6.1f | %6.2f %6.2f\n",
                    kCounts[i], o.drawsIssuedMs, o.processCpuMs, o.wallMs, o.allocations, o.pageFaults,
                    ours[i].bytesUploaded, ours[i].drawCalls, t.drawsIssuedMs, t.processCpuMs, t.wallMs, t.allocations,
                    t.pageFaults, ratio(o.drawsIssuedMs, t.drawsIssuedMs), ratio(o.processCpuMs, t.processCpuMs));
    }
    std::printf("\nidle main menu: process CPU %.3f ms per frame, wall %.3f ms, %.1f allocs, %.1f faults (%d frames)\n",
                menu.processCpuMs, menu.wallMs, menu.allocations, menu.pageFaults, menu.frames);
    if (ours[2].frame.frames > 0)
        std::printf("ours per sprite (10k, 50k rows, drawing thread up to the draws, less the 0-sprite row): %.0f ns, %.0f ns\n",
                    (ours[2].frame.drawsIssuedMs - ours[0].frame.drawsIssuedMs) * 1e6 / kCounts[2],
                    (ours[3].frame.drawsIssuedMs - ours[0].frame.drawsIssuedMs) * 1e6 / kCounts[3]);
    return 0;
}
