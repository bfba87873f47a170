#include "engine/display/graphics/VertexList.h"

#include <deque>
#include <stdexcept>
#include <vector>

namespace vantrel {

namespace {

// Every node ever made lives in the arena (stable addresses); the pool lists the spare ones.
// Both live for the whole process, as the pool never shrinks.
struct NodePool {
    std::deque<VertexList> arena;
    std::vector<VertexList*> spare;
};

NodePool& nodePool() {
    static NodePool* instance = new NodePool();
    return *instance;
}

void requireRing(const VertexList* list) {
    if (list == nullptr) throw std::invalid_argument("VertexList: the ring is null");
}

} // namespace

VertexList* VertexList::insertAfter(VertexList* nodeA, VertexList* nodeB) {
    nodeB->prev = nodeA;
    nodeB->next = nodeA->next;
    nodeA->next->prev = nodeB;
    nodeA->next = nodeB;
    nodeB->head = nodeA->head;
    return nodeB;
}

VertexList* VertexList::clone(const VertexList* vertexList) {
    requireRing(vertexList);
    VertexList* first = nullptr;
    VertexList* last = nullptr;
    const VertexList* cur = vertexList;
    do {
        VertexList* node = getNode();
        node->vertex = cur->vertex;
        node->index = cur->index;
        if (first == nullptr) {
            first = node;
        } else {
            last->next = node;
            node->prev = last;
        }
        node->head = first;
        last = node;
        cur = cur->next;
    } while (cur != vertexList);
    last->next = first;
    first->prev = last;
    return first;
}

void VertexList::reverse(VertexList* vertexList) {
    requireRing(vertexList);
    VertexList* cur = vertexList;
    do {
        VertexList* oldNext = cur->next;
        cur->next = cur->prev;
        cur->prev = oldNext;
        cur = oldNext;
    } while (cur != vertexList);
}

void VertexList::dispose(VertexList* node) {
    VertexList* cur = node;
    // A released node has no next link: the walk ends there, and back at `node`, which is
    // released first.
    while (cur != nullptr && cur->next != nullptr) {
        VertexList* following = cur->next;
        releaseNode(cur);
        cur = following;
    }
}

VertexList* VertexList::getNode() {
    NodePool& p = nodePool();
    if (!p.spare.empty()) {
        VertexList* node = p.spare.back();
        p.spare.pop_back();
        return node;
    }
    return &p.arena.emplace_back();
}

void VertexList::releaseNode(VertexList* node) {
    node->vertex.reset();
    node->next = nullptr;
    node->prev = nullptr;
    node->head = nullptr;
    node->index = -1;
    nodePool().spare.push_back(node);
}

size_t VertexList::nodePoolLength() {
    return nodePool().spare.size();
}

} // namespace vantrel
