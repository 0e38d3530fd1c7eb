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
        std::optional<Point> carpetOrigin = std::nullopt;
    };

    // The two rays of one row or column: towards higher coordinates, and towards lower ones.
    struct Line {
        bool IsExhausted() const { return forward.isBlocked && backward.isBlocked; }

        Ray forward;
        Ray backward;
    };

    // Whether rays from `origin` have left a board of that size on both sides by now.
    bool HasLeftBoard(int origin, int size) const {
        return origin + m_activationStep >= size && origin - m_activationStep < 0;
    }

    // Each hits the cell that its ray has reached in this step. The origin itself belongs to the forward ray.
    void FireForward(BoosterChainResolver& chainResolver, Line& line, Point origin,
                     BoosterActivationDirection direction);
    void FireBackward(BoosterChainResolver& chainResolver, Line& line, Point origin,
                      BoosterActivationDirection direction);

    int m_activationStep = 0;
    DamagedObjects m_damaged;

private:
    Point Reach(BoosterActivationDirection direction) const;
    void Fire(BoosterChainResolver& chainResolver, Ray& ray, Point position, BoosterActivationDirection direction);
};

}  // namespace quillby::rules
