#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace vantrel::platform {
class Context3D;
class Program3D;
}

namespace vantrel {

class IShader;

// One linked GPU program per pair of shader objects, shared by every material that uses the
// pair. Shaders are told apart by a number the cache gives each shader object on first use
// (kept in the shader, never reused), not by their text or address. Programs that no material
// holds stay cached and are disposed lazily, one per request, once more than
// LAZY_CACHE_SIZE are cached. A new GPU context drops every cached program.
class Program3DCache {
public:
    static constexpr uint32_t LAZY_CACHE_SIZE = 8;

    Program3DCache() = delete;

    // The program of the pair (created, uploaded and cached on first request); counts one
    // more holder.
    static std::shared_ptr<platform::Program3D> getProgram3D(platform::Context3D& context, IShader& vertexShader,
                                                             IShader& fragmentShader);
    // One holder fewer. Throws "Program3D is not in cache" for a program that the cache does
    // not hold or whose count is already 0.
    static void releaseProgram3D(const std::shared_ptr<platform::Program3D>& program3D);
    // To be called when a new GPU context has been created: the programs made on the old one
    // are forgotten (not disposed: their context is gone). Materials still holding one may
    // release it once without error; their next draw gets a program of the new context.
    static void onContextCreated();

    // Programs in the cache.
    static size_t cacheSize();
    // Holders of a cached program (0 when not cached).
    static int referenceCount(const std::shared_ptr<platform::Program3D>& program3D);
    // The pair key ("<vertex number>_<fragment number>") of a cached program, or empty.
    static std::string keyOf(const std::shared_ptr<platform::Program3D>& program3D);
    // The shader's number, 0 while it has never been used with the cache.
    static uint32_t uidOf(const IShader& shader);

private:
    // Disposes at most one program that no material holds.
    static void flush();
    static uint32_t uidFor(IShader& shader);
};

} // namespace vantrel
