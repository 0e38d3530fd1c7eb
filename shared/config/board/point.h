#pragma once

#include <array>
#include <string>

#include "base/record/record.h"

namespace quillby {

// A board coordinate or offset: x grows to the right and y upwards.
struct Point {
    int x = 0;
    int y = 0;

    static constexpr int ManhattanDistance(Point a, Point b) {
        return (a.x < b.x ? b.x - a.x : a.x - b.x) + (a.y < b.y ? b.y - a.y : a.y - b.y);
    }
    static constexpr int SquareDistance(Point a, Point b) {
        return (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
    }
    // Diagonal neighbours are not adjacent.
    static constexpr bool AreAdjacent(Point a, Point b) { return ManhattanDistance(a, b) == 1; }
    // The eight surrounding points, column by column from the bottom left.
    static std::array<Point, 8> GetAdjacents(Point centre);

    friend constexpr bool operator==(Point, Point) = default;
    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Point operator*(Point a, Point b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Point operator-(Point point) { return {-point.x, -point.y}; }

    std::string ToString() const;

    static void Describe(Fields<Point>& fields);
};

}  // namespace quillby
