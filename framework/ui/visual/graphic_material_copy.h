#pragma once

#include "engine/render/material.h"
#include "framework/runtime/behaviour.h"

namespace quillby::korvel {

// Gives its graphic a copy of its material, so that a change to it shows nowhere else.
class GraphicMaterialCopy : public Behaviour {
public:
    NESTED_ENUMERATION(CopyTiming, OnAwake, OnStart);

    static void Describe(Fields<GraphicMaterialCopy>& fields);

    // Null when the graphic has no material.
    Ref<Material> GetMaterial();
    void CreateCopy();

protected:
    void OnAwake() override;
    void OnStart() override;
    void OnDestroyed() override { Destroy(m_materialCopy); }

private:
    CopyTiming m_copyTiming = CopyTiming::OnAwake;
    Ref<Material> m_materialCopy;
};

}  // namespace quillby::korvel
