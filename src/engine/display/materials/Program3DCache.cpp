/*
 * Hands out GPU programs by shader pair and counts their holders. getProgram3D numbers both
 * shaders, looks up their key, creates the program on a miss and adds a holder; releaseProgram3D
 * goes back from the program to its entry through the reverse table. The two tables describe the
 * same programs and have to change together. When the context is replaced, held programs move to a
 * third table, so that their outstanding releases still balance.
 */
#include "engine/display/materials/Program3DCache.h"

#include <map>
#include <stdexcept>

#include "engine/shaders/IShader.h"
#include "platform/Context3D.h"

namespace vantrel {

namespace {

struct Entry {
    std::shared_ptr<platform::Program3D> program;
    int references = 0;
};

struct CacheState {
    uint32_t uid = 0;
    // Ordered by key, so the flush order is fixed.
    std::map<std::string, Entry> programByUIDTable;
    std::map<const platform::Program3D*, std::string> uidByProgramTable;
    // Programs of a lost context still held by materials, with their holder counts. The
    // shared pointer keeps each alive, so its address cannot be taken by a new program.
    std::map<const platform::Program3D*, Entry> retired;
};

CacheState& state() {
    // Never deleted, so the tables remain usable while other static objects are being destroyed.
    static CacheState* instance = new CacheState();
    return *instance;
}

} // namespace

uint32_t Program3DCache::uidFor(IShader& shader) {
    // 0 marks a shader without a number, hence the increment before use: the first shader gets 1.
    if (shader.mProgramCacheUid == 0) shader.mProgramCacheUid = ++state().uid;
    return shader.mProgramCacheUid;
}

uint32_t Program3DCache::uidOf(const IShader& shader) {
    return shader.mProgramCacheUid;
}

std::shared_ptr<platform::Program3D> Program3DCache::getProgram3D(platform::Context3D& context,
                                                                  IShader& vertexShader, IShader& fragmentShader) {
    CacheState& s = state();
    const uint32_t vertexUid = uidFor(vertexShader);
    const uint32_t fragmentUid = uidFor(fragmentShader);
    // The separator keeps pairs apart: 1 and 12 give "1_12", 11 and 2 give "11_2".
    const std::string key = std::to_string(vertexUid) + "_" + std::to_string(fragmentUid);
    auto it = s.programByUIDTable.find(key);
    if (it == s.programByUIDTable.end()) {
        std::shared_ptr<platform::Program3D> program = context.createProgram();
        program->upload(vertexShader.opCode(), fragmentShader.opCode());
        it = s.programByUIDTable.emplace(key, Entry{program, 0}).first;
        s.uidByProgramTable[program.get()] = key;
    }
    // Counted before the flush below, which could otherwise dispose the very program being
    // returned.
    ++it->second.references;
    std::shared_ptr<platform::Program3D> program = it->second.program;
    // The ninth program triggers this. If all are held, nothing is disposed and the cache grows
    // past the limit.
    if (s.programByUIDTable.size() > LAZY_CACHE_SIZE) flush();
    return program;
}

void Program3DCache::releaseProgram3D(const std::shared_ptr<platform::Program3D>& program3D) {
    CacheState& s = state();
    auto keyIt = s.uidByProgramTable.find(program3D.get());
    if (keyIt != s.uidByProgramTable.end()) {
        Entry& entry = s.programByUIDTable.at(keyIt->second);
        if (entry.references <= 0) throw std::runtime_error("Program3D is not in cache");
        // At 0 the program stays cached, ready for the next request of the same pair.
        --entry.references;
        return;
    }
    auto retiredIt = s.retired.find(program3D.get());
    if (retiredIt == s.retired.end()) throw std::runtime_error("Program3D is not in cache");
    if (--retiredIt->second.references <= 0) s.retired.erase(retiredIt);
}

void Program3DCache::flush() {
    CacheState& s = state();
    for (auto it = s.programByUIDTable.begin(); it != s.programByUIDTable.end(); ++it) {
        if (it->second.references > 0) continue;
        // This copy keeps the program alive after both table entries are gone, so it can still be
        // disposed.
        std::shared_ptr<platform::Program3D> program = it->second.program;
        s.uidByProgramTable.erase(program.get());
        s.programByUIDTable.erase(it);
        program->dispose();
        return;
    }
}

void Program3DCache::onContextCreated() {
    CacheState& s = state();
    for (auto& [key, entry] : s.programByUIDTable) {
        // The count moves along: a program with two holders is dropped from `retired` on the
        // second release.
        if (entry.references > 0) s.retired[entry.program.get()] = entry;
    }
    s.programByUIDTable.clear();
    s.uidByProgramTable.clear();
}

size_t Program3DCache::cacheSize() {
    return state().programByUIDTable.size();
}

int Program3DCache::referenceCount(const std::shared_ptr<platform::Program3D>& program3D) {
    CacheState& s = state();
    auto keyIt = s.uidByProgramTable.find(program3D.get());
    if (keyIt == s.uidByProgramTable.end()) return 0;
    return s.programByUIDTable.at(keyIt->second).references;
}

std::string Program3DCache::keyOf(const std::shared_ptr<platform::Program3D>& program3D) {
    CacheState& s = state();
    auto keyIt = s.uidByProgramTable.find(program3D.get());
    return keyIt == s.uidByProgramTable.end() ? std::string() : keyIt->second;
}

} // namespace vantrel
