// Shortest distances over an undirected graph with whole-number edge lengths.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

namespace samplegen {

class Graph
{
public:
    static constexpr std::int64_t Unreachable = std::numeric_limits<std::int64_t>::max();

    explicit Graph(int ANodeCount) : FEdges(ANodeCount) {}

    int nodeCount() const { return int(FEdges.size()); }
    void addEdge(int A, int B, std::int64_t ALength);

    // Lengths of the shortest paths from ASource to every node (Unreachable where none).
    std::vector<std::int64_t> distancesFrom(int ASource) const;

private:
    struct Edge
    {
        int To;
        std::int64_t Length;
    };
    std::vector<std::vector<Edge>> FEdges;
};

} // namespace samplegen
