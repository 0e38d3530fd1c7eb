#pragma once

#include "game/board_view/views/layer_view.h"
#include "game/board_view/views/tile_view.h"

namespace quillby::game {

// A booster as the playback of a chain sees it, be it a tile or a layer.
class IBoosterView {
public:
    virtual ~IBoosterView() = default;

    virtual Steps CoActivated(BoosterCombinations combination, bool willActivateAgain) = 0;
    // The push that its hits give the pieces around them, or around the booster itself.
    virtual float Force() const = 0;
    virtual int ForceDistance() const = 0;
    virtual bool UseBoosterPositionForForceOrigin() const = 0;
    virtual Point Position() const = 0;
    // It will go off later in the chain.
    virtual void BoosterQueued() = 0;
    // The chain waits for as long as this holds.
    virtual bool BlockStepping() const = 0;
};

// What tile and layer boosters have in common.
template <class View>
class BoosterViewOf : public View, public IBoosterView {
public:
    static void Describe(Fields<BoosterViewOf>& fields) {
        fields.template Base<View>();
        FIELD(m_force);
        FIELD(m_forceDistance);
        FIELD(m_useBoosterPositionForForceOrigin);
    }

    void PostInit(MatchGroup group) override {
        View::PostInit(group);
        m_isActivating = false;
    }

    Steps CoActivated(BoosterCombinations combination, bool willActivateAgain) override {
        const Reusable::Use use = this->CurrentUse();
        m_isActivating = true;
        this->ResetSpring();
        co_yield View::CoActivated(combination, willActivateAgain);
        if (use) m_isActivating = false;
    }

    float Force() const override { return m_force; }
    int ForceDistance() const override { return m_forceDistance; }
    bool UseBoosterPositionForForceOrigin() const override { return m_useBoosterPositionForForceOrigin; }
    Point Position() const override { return View::Position(); }
    void BoosterQueued() override { this->BoosterQueuedOnVisuals(); }
    bool BlockStepping() const override { return false; }
    bool IsActivating() const { return m_isActivating; }

private:
    float m_force = 0;
    int m_forceDistance = 0;
    bool m_useBoosterPositionForForceOrigin = false;
    bool m_isActivating = false;
};

// The view of a booster tile. It stands still while it goes off, whatever pushes it.
class BoosterView : public BoosterViewOf<TileView> {
public:
    static void Describe(Fields<BoosterView>& fields);

    void Init(Ref<game::GridView> gridView) override;
    void AddForce(Vec2 force) override;
    Steps CoCreated() override;
    bool DisposeManuallyAfterMatching() const override { return false; }

    BoosterType GetBoosterType() const { return Config().BoosterType(); }
    bool CollectedManually() const { return m_collectedManually; }
    bool BlockStepping() const override { return m_blockStepping && IsInUse(); }
    void SetBlockStepping(bool block) { m_blockStepping = block; }
    // A line cleaner is shown turned while the swap that is being dragged would turn it.
    bool IsRotated() const { return m_isRotated; }
    void SetRotated(bool rotated);

private:
    void RotateVisuals();

    bool m_collectedManually = false;
    SortingSettings m_createdSorting{SortingLayerId::BoosterCreation};

    bool m_blockStepping = false;
    bool m_isRotated = false;
};

// These only tell their kinds apart.
class BombBoosterView : public BoosterView {};
class LineCleanerBoosterView : public BoosterView {};
class CrossBoosterView : public LineCleanerBoosterView {};

// A booster in a cell's layer stack. It never holds a chain back.
class LayerBoosterView : public BoosterViewOf<LayerView> {};

// Sits on the view of a piece that stops booster effects, and keeps it on the board's list of those.
class BoosterBlockerView : public Behaviour {
public:
    // A disabled one cannot be reported active.
    void ReportActive(bool active);

protected:
    void OnEnabled() override { ReportActive(true); }
    void OnDisabled() override { ReportActive(false); }
};

}  // namespace quillby::game
