/*
 * Keeps each object's local pose and its links to parent and children, and derives world values by
 * walking up the parents. A change of pose or place marks the cached matrices from there down as
 * stale, and they are computed again when asked for. Every move in the hierarchy is an Unlink
 * followed by a Link, and both raise the World's hierarchy version. Components are told of a new
 * parent or changed children only after the links are in place.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "base/log.h"
#include "engine/application.h"
#include "engine/scene/world.h"

namespace quillby::engine {

COMPONENT(Transform);

// The parent and children are not listed, so a copied transform starts unattached and TreeBuilder
// links it.
void Transform::Describe(Fields<Transform>& fields) {
    FIELD(m_position);
    FIELD(m_rotation);
    FIELD(m_scale);
}

void Transform::SetLocalPosition(Vec3 position) {
    m_position = position;
    MarkMoved();
}

void Transform::SetLocalRotation(Vec3 degrees) {
    m_rotation = degrees;
    MarkMoved();
}

void Transform::SetLocalScale(Vec3 scale) {
    m_scale = scale;
    MarkMoved();
}

void Transform::ResetLocalPose() {
    SetLocalPosition(Vec3::ZERO);
    SetLocalRotation(Vec3::ZERO);
    SetLocalScale(Vec3::ONE);
}

void Transform::SetPosition(Vec3 position) {
    // With an unturned parent at x 10 and scale 2, a world x of 14 becomes a local x of 2.
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

// Multiplies turns alone, without positions or scales, so that uneven scales cannot distort the
// resulting angles.
Matrix Transform::WorldTurn() const {
    const Matrix own = Matrix::Compose(Vec3::ZERO, m_rotation, Vec3::ONE);
    return m_parent ? m_parent->WorldTurn() * own : own;
}

// Looks at the parents only, not at the transform's own rotation. With no turn above, Rotation and
// SetRotation use the stored angles directly and spare them the trip through a matrix, which
// cannot tell 370 degrees from 10.
bool Transform::IsUnderTurn() const {
    return m_parent && (m_parent->m_rotation != Vec3::ZERO || m_parent->IsUnderTurn());
}

Vec3 Transform::Rotation() const {
    return IsUnderTurn() ? WorldTurn().Rotation() : m_rotation;
}

void Transform::SetRotation(Vec3 degrees) {
    if (!IsUnderTurn()) return SetLocalRotation(degrees);
    // Takes the parents' turn off the wanted one: under a parent turned by 30 about z, a world
    // angle of 90 is stored as 60.
    SetLocalRotation((m_parent->WorldTurn().Inverse() * Matrix::Compose(Vec3::ZERO, degrees, Vec3::ONE)).Rotation());
}

Vec3 Transform::WorldScale() const {
    return m_parent ? m_parent->WorldScale() * m_scale : m_scale;
}

void Transform::SetWorldPose(const Pose& pose) {
    const Vec3 inherited = m_parent ? m_parent->WorldScale() : Vec3::ONE;
    for (int axis = 0; axis < 3; ++axis) {
        // An inherited 2 and a wanted 6 give a local 3. Where the inherited scale is 0 no local
        // scale could reach the wanted one, so the old value stays. The direct write needs no
        // MarkMoved, as SetRotation below calls it.
        if (inherited[axis] != 0) m_scale[axis] = pose.scale[axis] / inherited[axis];
    }
    SetRotation(pose.rotation);
    SetPosition(pose.position);
}

// A stale matrix implies stale matrices below it, so the walk stops at the first.
void Transform::MarkMoved() {
    if (m_hasMoved) return;
    m_hasMoved = true;
    for (Transform* child : m_children) child->MarkMoved();
}

const Matrix& Transform::UpdateWorldMatrix() const {
    const Matrix local = Matrix::Compose(LocalPosition(), m_rotation, m_scale);
    // Going through WorldMatrix refreshes stale parents first. That keeps a fresh matrix from
    // standing below a stale one, which the early return in MarkMoved relies on.
    m_worldMatrix = m_parent ? m_parent->WorldMatrix() * local : local;
    m_hasMoved = false;
    return m_worldMatrix;
}

Ref<Transform> Transform::Root() const {
    return m_parent ? m_parent->Root() : GetTransform();
}

bool Transform::IsChildOf(Ref<SceneElement> ancestor) const {
    return ancestor && (ancestor->GetTransform() == this || (m_parent && m_parent->IsChildOf(ancestor)));
}

void Transform::SetParent(Ref<SceneElement> parent, Keep keep) {
    Transform* const newParent = parent ? parent->GetTransform().Get() : nullptr;
    Transform* const oldParent = m_parent;
    if (newParent == oldParent) return;
    SceneObject& object = *GetSceneObject();
    // IsChildOf is also true for the transform itself, so this refuses both a descendant and the
    // object itself.
    if (newParent && newParent->IsChildOf(this)) return Log::Error("{} cannot become its own child", HierarchyPath());
    if (object.m_isTemplate || (parent && parent->GetSceneObject()->m_isTemplate)) {
        return Log::Error("{} cannot move into or out of a template", HierarchyPath());
    }

    // The world pose and the scene number both come from the old parents, so they are read before
    // Unlink.
    const Pose pose = keep == Keep::World ? WorldPose() : Pose();
    object.m_scene = Root()->GetSceneObject()->m_scene;
    Unlink();
    Link(newParent);
    if (keep == Keep::World) SetWorldPose(pose);

    Service<World>().UpdateActivity(object);
    NotifyParentChanged();
    if (oldParent) oldParent->NotifyChildrenChanged();
    if (newParent) newParent->NotifyChildrenChanged();
}

// Null for the root of a template, which is in no list.
std::vector<Transform*>* Transform::Siblings() const {
    if (m_parent) return &m_parent->m_children;
    return GetSceneObject()->m_isTemplate ? nullptr : &Service<World>().Roots();
}

// The transform must be in no list yet, and a template's object must already be flagged as one, or
// Siblings would put its root among the World's.
void Transform::Link(Transform* parent) {
    m_parent = parent;
    if (auto* siblings = Siblings()) siblings->push_back(this);
    Service<World>().NoteHierarchyChange();
    MarkMoved();
    OnReparented();
}

void Transform::Unlink() {
    // Searches from the back. The base of a reverse iterator lies one past its element, hence the
    // - 1: for B in {A, B, C} the base is at C. The transform must be in the list.
    if (auto* siblings = Siblings()) siblings->erase(std::find(siblings->rbegin(), siblings->rend(), this).base() - 1);
    m_parent = nullptr;
    Service<World>().NoteHierarchyChange();
}

void Transform::DestroyChildren() {
    for (const Ref<Transform>& child : Children()) DestroyImmediate(child->GetSceneObject());
}

int Transform::SiblingIndex() const {
    const auto* siblings = Siblings();
    return siblings ? static_cast<int>(std::ranges::find(*siblings, this) - siblings->begin()) : 0;
}

void Transform::SetSiblingIndex(int index) {
    auto* siblings = Siblings();
    if (!siblings) return;
    // The index counts positions after the removal: moving A to 2 in {A, B, C, D} gives {B, C, A,
    // D}. Indices out of range go to the nearest end, which SetAsLastSibling uses.
    index = std::clamp(index, 0, static_cast<int>(siblings->size()) - 1);
    if ((*siblings)[index] == this) return;
    std::erase(*siblings, this);
    siblings->insert(siblings->begin() + index, this);
    Service<World>().NoteHierarchyChange();
    if (m_parent) m_parent->NotifyChildrenChanged();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

uint64_t Transform::HierarchyVersion() {
    return Service<World>().HierarchyVersion();
}

void Transform::NotifyRectResized() {
    if (const auto object = GetSceneObject()) object->Notify(&Component::OnRectResized);
}

void Transform::NotifyChildrenChanged() {
    if (const auto object = GetSceneObject()) object->Notify(&Component::OnChildrenChanged);
}

void Transform::NotifyParentChanged() {
    if (const auto object = GetSceneObject()) object->Notify(&Component::OnParentChanged);
    // Goes by index and reads the size again each time, since a hook may add or remove children.
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->NotifyParentChanged();
}

}  // namespace quillby::engine
