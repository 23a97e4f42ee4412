/*
 * Undirected shortest paths: addEdge stores each edge in both endpoints' adjacency lists, and
 * distancesFrom runs Dijkstra from one source over those lists.
 */
#include "ShortestPaths.h"

#include <functional>
#include <queue>
#include <utility>

namespace samplegen {

void Graph::addEdge(int A, int B, std::int64_t ALength)
{
    FEdges[A].push_back({B, ALength});
    FEdges[B].push_back({A, ALength});
}

std::vector<std::int64_t> Graph::distancesFrom(int ASource) const
{
    // Dijkstra with a binary heap: the graphs here are sparse (a few edges per node).
    std::vector<std::int64_t> distance(FEdges.size(), Unreachable);
    using Item = std::pair<std::int64_t, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
    distance[ASource] = 0;
    queue.push({0, ASource});
    while (!queue.empty()) {
        // The heap can hold several entries for one node; only the one whose distance still
        // matches is current, and later, longer ones are skipped. Nodes never popped keep
        // Unreachable, so no length is ever added to it.
        const auto [d, node] = queue.top();
        queue.pop();
        if (d != distance[node])
            continue;
        for (const Edge &e : FEdges[node]) {
            const std::int64_t through = d + e.Length;
            if (through < distance[e.To]) {
                distance[e.To] = through;
                queue.push({through, e.To});
            }
        }
    }
    return distance;
}

} // namespace samplegen
