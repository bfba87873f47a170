#include "engine/display/graphics/StrokeVertex.h"

#include <deque>

namespace vantrel {

namespace {

// Every point ever made lives in the arena (stable addresses); `spare` lists the free ones.
struct Pool {
    std::deque<StrokeVertex> arena;
    std::vector<StrokeVertex*> spare;
};

Pool& pool() {
    static Pool* instance = new Pool();
    return *instance;
}

} // namespace

StrokeVertex* StrokeVertex::getInstance() {
    Pool& p = pool();
    if (!p.spare.empty()) {
        StrokeVertex* v = p.spare.back();
        p.spare.pop_back();
        return v;
    }
    return &p.arena.emplace_back();
}

void StrokeVertex::returnInstance(StrokeVertex* instance) {
    pool().spare.push_back(instance);
}

void StrokeVertex::returnInstances(const std::vector<StrokeVertex*>& instances) {
    for (StrokeVertex* v : instances) returnInstance(v);
}

size_t StrokeVertex::poolLength() {
    return pool().spare.size();
}

} // namespace vantrel
