// Moving sprites from one atlas, headless on the real GL context: the engine's batched path against
// SDL's own 2D renderer (SDL_RenderCopyEx per sprite, with SDL's batching on). Prints, per sprite
// count, the CPU time of a frame up to the point where the draw calls have been issued (the GPU wait
// of present and glFinish is outside the measurement) as mean and median, the draw calls, the bytes
// uploaded, the heap allocations (operator new) and the page faults of the drawing thread in a
// steady frame, then the ratio of the two mean CPU times.
//
// On a software GL driver the window includes the driver's own CPU work: vertex processing and
// binning of the triangles happen in glDrawElements, on this thread. Page faults in the window mean
// memory handed back to the kernel and taken again every frame (see SdlHost on the heap top).
// The machine may be shared: the median is the steadier figure, the mean shows stalls.
//
//     vantrel_sprites_bench [frames]   (build in Release for figures worth reading)
#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <sys/resource.h>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureAtlas.h"
#include "platform/BitmapData.h"
#include "platform/Log.h"
#include "platform/sdl/GlContext3D.h"
#include "platform/sdl/SdlHost.h"

using namespace vantrel;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWidth = 800, kHeight = 512;
constexpr int kAtlasSide = 256, kRegion = 32, kRegionsPerRow = kAtlasSide / kRegion;
constexpr double kStep = 1.0 / 60.0;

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

// Minor page faults of the calling thread so far.
long threadPageFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

struct Figures {
    double cpuMs = 0;
    double medianMs = 0;
    double pageFaults = 0;
    double drawCalls = 0;
    double bytesUploaded = 0;
    double allocations = 0;
};

Figures runEngine(platform::SdlHost& host, Engine& engine, int count, int frames) {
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
    Figures f;
    const int warmUp = 10;
    double seconds = 0;
    std::vector<double> frameMs;
    frameMs.reserve(size_t(frames));
    for (int frame = 0; frame < warmUp + frames; ++frame) {
        const uint64_t bytesBefore = gl->bytesUploaded();
        const long faultsBefore = threadPageFaults();
        bench::AllocationCounter allocations;
        const auto start = Clock::now();
        for (size_t i = 0; i < movers.size(); ++i) {
            move(movers[i]);
            Image& image = *images[i];
            image.setX(movers[i].x);
            image.setY(movers[i].y);
            image.setRotation(movers[i].angle);
        }
        engine.advanceTime(kStep);
        RenderSupport::clear(0x202020, 1.0);
        engine.render(); // ends with the last batch drawn; present is the host's below
        const auto end = Clock::now();
        const auto allocated = allocations.count();
        const long faults = threadPageFaults() - faultsBefore;
        if (frame >= warmUp) {
            seconds += std::chrono::duration<double>(end - start).count();
            frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            f.pageFaults += double(faults);
            f.drawCalls += engine.renderSupport().drawCount();
            f.bytesUploaded += double(gl->bytesUploaded() - bytesBefore);
            f.allocations += double(allocated);
        }
        gl->present();
        glFinish();
    }
    (void)host;
    f.cpuMs = seconds * 1000 / frames;
    f.medianMs = median(std::move(frameMs));
    f.pageFaults /= frames;
    f.drawCalls /= frames;
    f.bytesUploaded /= frames;
    f.allocations /= frames;
    layer->removeFromParent();
    layer->dispose();
    atlas->dispose();
    return f;
}

struct SdlRenderer {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* atlas = nullptr;
    std::string name;

    bool open() {
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        window = SDL_CreateWindow("sprites", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        if (!window) return false;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
        if (!renderer) return false;
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        name = info.name ? info.name : "?";
        auto picture = atlasPicture();
        atlas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kAtlasSide, kAtlasSide);
        if (!atlas) return false;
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

    Figures run(int count, int frames) {
        auto movers = makeMovers(count);
        Figures f;
        const int warmUp = 10;
        double seconds = 0;
        uint32_t pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        std::vector<double> frameMs;
        frameMs.reserve(size_t(frames));
        for (int frame = 0; frame < warmUp + frames; ++frame) {
            const long faultsBefore = threadPageFaults();
            bench::AllocationCounter allocations;
            const auto start = Clock::now();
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
            const auto end = Clock::now();
            const auto allocated = allocations.count();
            const long faults = threadPageFaults() - faultsBefore;
            if (frame >= warmUp) {
                seconds += std::chrono::duration<double>(end - start).count();
                frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
                f.pageFaults += double(faults);
                f.allocations += double(allocated);
            }
            // Wait for the GPU outside the measurement.
            SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
            SDL_RenderPresent(renderer);
        }
        f.cpuMs = seconds * 1000 / frames;
        f.medianMs = median(std::move(frameMs));
        f.pageFaults /= frames;
        f.allocations /= frames;
        return f;
    }
};

} // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    const int counts[] = {1000, 10000, 50000};
    platform::setLogSink([](const std::string&) {});
    Figures ours[3], theirs[3];
    {
        platform::SdlHostOptions options;
        options.screenWidth = kWidth;
        options.screenHeight = kHeight;
        options.headless = true;
        platform::SdlHost host(options);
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
        // From here the benchmark drives the frames (no clear, no present inside render()).
        engine.setShareContext(true);
        for (int i = 0; i < 3; ++i) ours[i] = runEngine(host, engine, counts[i], frames);
    }
    std::string sdlName;
    {
        SdlRenderer sdl;
        if (!sdl.open()) {
            std::fprintf(stderr, "no SDL renderer: %s\n", SDL_GetError());
            return 1;
        }
        sdlName = sdl.name;
        for (int i = 0; i < 3; ++i) theirs[i] = sdl.run(counts[i], frames);
    }
    std::printf("%d measured frames per row; CPU time per frame up to the issued draw calls (no GPU wait)\n", frames);
    std::printf("SDL renderer: %s, batching on; faults: page faults of the drawing thread per frame\n\n",
                sdlName.c_str());
    std::printf("%8s | %8s %8s %6s %10s %7s %7s | %8s %8s %7s %7s | %9s\n", "sprites", "ours ms", "median",
                "draws", "bytes up", "allocs", "faults", "SDL ms", "median", "allocs", "faults", "ours/SDL");
    for (int i = 0; i < 3; ++i)
        std::printf("%8d | %8.3f %8.3f %6.1f %10.0f %7.1f %7.1f | %8.3f %8.3f %7.1f %7.1f | %9.3f\n", counts[i],
                    ours[i].cpuMs, ours[i].medianMs, ours[i].drawCalls, ours[i].bytesUploaded, ours[i].allocations,
                    ours[i].pageFaults, theirs[i].cpuMs, theirs[i].medianMs, theirs[i].allocations,
                    theirs[i].pageFaults, ours[i].cpuMs / theirs[i].cpuMs);
    return 0;
}
