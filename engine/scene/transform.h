#pragma once

#include <span>
#include <vector>

#include "engine/math.h"
#include "engine/scene/component.h"

namespace quillby::engine {

// Which pose an object holds on to when it changes parent.
enum class Keep { World, Local };

// An object's place in the hierarchy and in space. Every scene object has exactly one, fixed when it is created:
// this class, or a subclass that works its position out from something else, as an interface rectangle does.
// Rotations are Euler angles in degrees; an angle is the rotation about z alone.
class Transform : public Component {
public:
    static void Describe(Fields<Transform>& fields);

    virtual Vec3 LocalPosition() const { return m_position; }
    virtual void SetLocalPosition(Vec3 position);
    Vec3 LocalRotation() const { return m_rotation; }
    void SetLocalRotation(Vec3 degrees);
    float LocalAngle() const { return m_rotation.z; }
    void SetLocalAngle(float degrees) { SetLocalRotation(m_rotation.WithZ(degrees)); }
    Vec3 LocalScale() const { return m_scale; }
    void SetLocalScale(Vec3 scale);
    void SetLocalScale(float scale) { SetLocalScale(Vec3::ONE * scale); }
    // No offset, no turn and a scale of one.
    void ResetLocalPose();

    Vec3 Position() const { return WorldMatrix().origin; }
    void SetPosition(Vec3 position);
    Vec3 Rotation() const;
    void SetRotation(Vec3 degrees);
    // The product of the scales up the hierarchy; exact unless a turn lies between uneven scales.
    Vec3 WorldScale() const;
    void Translate(Vec3 worldOffset) { SetPosition(Position() + worldOffset); }
    void Rotate(Vec3 degrees) { SetLocalRotation(m_rotation + degrees); }

    // Cached until this transform or one above it changes.
    const Matrix& WorldMatrix() const { return m_hasMoved ? UpdateWorldMatrix() : m_worldMatrix; }
    Vec3 TransformPoint(Vec3 local) const { return WorldMatrix().TransformPoint(local); }
    Vec3 TransformVector(Vec3 local) const { return WorldMatrix().TransformVector(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldMatrix().Inverse().TransformPoint(world); }
    Vec3 InverseTransformVector(Vec3 world) const { return WorldMatrix().Inverse().TransformVector(world); }

    Ref<Transform> Parent() const { return m_parent; }
    Ref<Transform> Root() const;
    // The object becomes the last child; null makes it a root of its scene.
    void SetParent(Ref<SceneElement> parent, Keep keep = Keep::World);
    // True for the ancestor itself too.
    bool IsChildOf(Ref<SceneElement> ancestor) const;

    int ChildCount() const { return static_cast<int>(m_children.size()); }
    Ref<Transform> GetChild(int index) const { return m_children.at(index); }
    // A copy, so a loop over it may move or destroy the children.
    std::vector<Ref<Transform>> Children() const { return {m_children.begin(), m_children.end()}; }
    // The list itself, for walks that leave the hierarchy alone.
    std::span<Transform* const> ChildSpan() const { return m_children; }
    // At once: on return the children are no longer counted, and Refs to them are false, so that a view can be built
    // again in the same frame. Code that is running on them may still finish.
    void DestroyChildren();

    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Changes whenever any object is created, destroyed, reordered, reparented, activated or deactivated.
    static uint64_t HierarchyVersion();

protected:
    // For a subclass to call when the answer of its LocalPosition changes.
    void MarkMoved();
    // For a subclass to call when its size changes: tells the object's components.
    void NotifyRectResized();
    // The object has a new parent. Unlike OnParentChanged it runs awake or not, and before a world pose is restored.
    virtual void OnReparented() {}
    void OnFieldsChanged() override { MarkMoved(); }

private:
    friend class SceneObject;
    friend class TreeBuilder;
    friend class World;

    struct Pose {
        Vec3 position, rotation, scale;
    };

    Pose WorldPose() const { return {Position(), Rotation(), WorldScale()}; }
    void SetWorldPose(const Pose& pose);
    const Matrix& UpdateWorldMatrix() const;
    bool IsUnderTurn() const;
    Matrix WorldTurn() const;
    std::vector<Transform*>* Siblings() const;
    void Link(Transform* parent);
    void Unlink();
    void NotifyChildrenChanged();
    void NotifyParentChanged();

    Vec3 m_position;
    Vec3 m_rotation;
    Vec3 m_scale = Vec3::ONE;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    mutable Matrix m_worldMatrix;
    mutable bool m_hasMoved = true;
};

}  // namespace quillby::engine
