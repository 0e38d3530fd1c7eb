#pragma once

#include "shared/board/boosters/booster_component.h"
#include "shared/board/boosters/booster_hit.h"

namespace quillby::rules {

// The base of the boosters that clear along rows and columns, one cell further in each step.
class RayBoosterComponent : public BoosterComponent {
protected:
    // A ray picks up the carpet that it passes over, and ends at the first booster blocker.
    struct Ray {
        bool isBlocked = false;
        LayerType carpet = LayerType::None;
        std::optional<Point> carpetOrigin;
    };

    // The two rays of one row or column: towards higher coordinates, and towards lower ones.
    struct Line {
        bool IsExhausted() const { return forward.isBlocked && backward.isBlocked; }

        Ray forward;
        Ray backward;
    };

    // Whether rays from `origin` have left a board of that size on both sides.
    static bool HasLeftBoard(int origin, int distance, int size) {
        return origin + distance >= size && origin - distance < 0;
    }

    void Fire(BoosterChainResolver& chainResolver, Ray& ray, Point position, BoosterActivationDirection direction);

    int m_activationStep = 0;
    DamagedObjects m_damaged;
};

}  // namespace quillby::rules
