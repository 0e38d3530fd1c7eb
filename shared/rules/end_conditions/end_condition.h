#pragma once

#include <cstdint>

#include "shared/rules/forward.h"

namespace quillby::rules {

// Something that a level must reach to be won, or that makes it fail. It is told what happens on the board.
class EndCondition {
public:
    virtual ~EndCondition() = default;

    virtual bool IsCompleted() const { return true; }
    virtual bool IsFailed() const { return false; }

    virtual void ScoreAdded(std::int64_t /*amount*/) {}
    virtual void TileDamaged(const TileInstance& /*instance*/) {}
    virtual void TileCollected(const TileInstance& /*instance*/) {}
    virtual void LayerCollected(const LayerInstance& /*instance*/) {}
    virtual void LayerCreated(const LayerInstance& /*instance*/) {}
    virtual void Hash(FNVHash32& /*hashFunc*/) const {}
};

// The move budget: the level fails when no move is left.
class LevelFailCondition final : public EndCondition {
public:
    explicit LevelFailCondition(const Economy& economy) : m_economy(economy) {}

    bool IsFailed() const override;

private:
    const Economy& m_economy;
};

}  // namespace quillby::rules
