#pragma once

#include <string>

#include "shared/board/grid_object_instance.h"
#include "shared/board/layer.h"

namespace quillby::rules {

// A live layer. A cell holds a stack of them, under or over its tile.
class LayerInstance final : public GridObjectInstance {
public:
    LayerInstance* AsLayer() override { return this; }

    void SetLayer(Gamelogic* gamelogic, const rules::Layer* layer);
    const rules::Layer* Layer() const { return m_layer; }
    LayerType Type() const { return m_layer->Type(); }

    void OnBeforeDispose(Gamelogic* gamelogic) override;
    void Dispose(Gamelogic* gamelogic) override;
    std::string ToString() const override;

private:
    void OnLeaveCell(rules::Cell* cell, bool triggerEvents) override;
    void OnEnterCell(rules::Cell* cell, bool triggerEvents) override;

    const rules::Layer* m_layer = nullptr;
};

}  // namespace quillby::rules
