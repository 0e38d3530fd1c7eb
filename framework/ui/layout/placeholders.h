#pragma once

#include "framework/runtime/behaviour.h"

// Objects of an authored screen that are gone once it has woken.
namespace quillby::korvel {

// Gives its name, place and pose to a copy of a template.
class TemplatePlaceholder : public Behaviour {
public:
    static void Describe(Fields<TemplatePlaceholder>& fields);

protected:
    void OnAwake() override;

    virtual void Place(Transform& copy) const;
    virtual void Leave() { Destroy(GetSceneObject()); }

private:
    Ref<SceneObject> m_template;
};

// The same for an interface rectangle, with its anchors, offsets and pivot.
class UITemplatePlaceholder : public TemplatePlaceholder {
public:
    static void Describe(Fields<UITemplatePlaceholder>& fields);

protected:
    void Place(Transform& copy) const override;
    void Leave() override;

private:
    bool m_replaceImmediate = true;
};

// An aid for authors only.
class EditorOnly : public Behaviour {
protected:
    void OnAwake() override { Destroy(GetSceneObject()); }
};

}  // namespace quillby::korvel
