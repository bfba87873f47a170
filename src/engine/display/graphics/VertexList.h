#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace vantrel {

// One fill vertex: x, y, z, r, g, b, a, u, v.
using VertexRecord = std::array<double, 9>;

// A node of a doubly linked ring of fill corners; a ring is named by its head node.
// Nodes come from a process-wide pool that only grows and hands back the node released last.
class VertexList {
public:
    // Several nodes may share one record (a ring and its copies, the two ends of a crossing).
    std::shared_ptr<VertexRecord> vertex;
    VertexList* next = nullptr;
    VertexList* prev = nullptr;
    // The node's vertex number in the output list; -1 while the node is in the pool.
    int32_t index = 0;
    // The ring's head. In a fill's own corner ring only the head refers to itself; in rings
    // made by clone() and by cutting into simple loops every node refers to its ring's head.
    VertexList* head = nullptr;

    // Links nodeB into nodeA's ring right after nodeA; returns nodeB.
    static VertexList* insertAfter(VertexList* nodeA, VertexList* nodeB);
    // A new ring of pooled nodes, in the same order, sharing the records and indices.
    static VertexList* clone(const VertexList* vertexList);
    // Swaps next and prev of every node; the head stays the head.
    static void reverse(VertexList* vertexList);
    // Returns each node of the ring to the pool once; stops on reaching a released node.
    static void dispose(VertexList* node);
    static VertexList* getNode();
    static void releaseNode(VertexList* node);
    // Spare nodes in the pool.
    static size_t nodePoolLength();
};

} // namespace vantrel
