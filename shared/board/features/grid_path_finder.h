#pragma once

#include <vector>

namespace quillby::rules {

class Cell;
class Grid;

// An A* search over the cells of a grid with four-way steps. Of two equally promising cells the one with the higher
// index is tried first, so every run finds the same path.
class GridPathFinder {
public:
    class IHeuristic {
    public:
        virtual void SetTarget(Cell* cell) = 0;
        virtual int GetScoreEstimate(Cell* cell) = 0;
        virtual int GetStepScore(Cell* from, Cell* to) = 0;
        virtual bool IsValid(Cell* cell) = 0;

    protected:
        ~IHeuristic() = default;
    };

    explicit GridPathFinder(const Grid& grid) : m_grid(grid) {}

    // The cost of the path, or -1 when there is none. `path` receives its cells with both ends, and is left alone on
    // failure. With a `maxScore` above 0 the search does not go on from cells that cost that much.
    int FindPath(Cell* source, Cell* target, IHeuristic& heuristic, std::vector<Cell*>* path = nullptr,
                 int maxScore = 0);

private:
    struct Node {
        Cell* cell;
        const Node* cameFrom;
        int gScore;  // The cost from the source.
        int fScore;  // The same, plus the estimate of what is left.
    };

    Node& NodeAt(const Cell* cell);
    Node* TakeBestOpenNode();
    void AddNeighbor(const Node& current, Cell* cell, IHeuristic& heuristic);

    const Grid& m_grid;
    std::vector<Node> m_nodes;  // By cell index.
    std::vector<Node*> m_openSet;
};

}  // namespace quillby::rules
