/*
 * Lays out one piece of a path, makes it glow, and wobbles, folds or fades it away. Init goes one
 * of two ways: with both lines set it turns and shows those, otherwise InitShapes picks a shape by
 * the turn and dresses it in materials looked up by path id. The shape effects then write floats
 * into those materials, so a call on one piece shows on others that wear the same copy. Init has
 * to run before the effects, which rely on its materials and on which shape it left active. The
 * vine variant swaps in alternate shapes after the base Init.
 */
#include "game/board_view/paths/shrinking_tile_path_view.h"

#include "engine/render/renderer.h"
#include "framework/ui/visual/shared_material_cache.h"
#include "game/board_view/board_time.h"

namespace quillby::game {

namespace {

constexpr float UNFOLDED = 1.1f;
// The fold ends just short of 0.
constexpr float FOLDED = 0.001f;

void Dress(const SceneObject& shape, Ref<Material> material) {
    for (const Ref<Renderer>& renderer : shape.GetComponentsInChildren<Renderer>()) renderer->SetMaterial(material);
}

}  // namespace

COMPONENT(ShrinkingTilePathView);
COMPONENT(VineShrinkingTilePathView);

void ShrinkingTilePathView::Describe(Fields<ShrinkingTilePathView>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_inLine);
    FIELD(m_outLine);
    FIELD(m_curveClockwise);
    FIELD(m_curveCounterClockwise);
    FIELD(m_straight);
    FIELD(m_presetInstance);
    FIELD(m_normalMaterial);
    FIELD(m_disappearMaterial);
    FIELD(m_curveNormalMaterial);
    FIELD(m_curveDisappearMaterial);
    FIELD(m_shaderMaxAmplitude);
    FIELD(m_shaderMaxGlow);
}

void ShrinkingTilePathView::Init(int id, Point thisPoint, Point prevPoint, Point nextPoint,
                                 Ref<TilePathViewConfig> config, int index) {
    // The id has to be stored first, because PathMaterial builds its names from it.
    TilePathView::Init(id, thisPoint, prevPoint, nextPoint, config, index);
    // The first Init captures the piece before anything here has turned or switched it. Later ones
    // restore that state, so a pooled piece does not carry over the look of its last path.
    if (m_templateState.IsCaptured()) {
        m_templateState.Restore();
    } else {
        m_templateState.Capture(*this);
    }
    // A glow still running from the last use would go on writing m_glow and the shine after this
    // reset.
    m_glowTween.Cancel();
    m_isGlowing = false;
    m_glow = 0;

    const Point in = prevPoint - thisPoint;
    const Point out = nextPoint - thisPoint;
    const float outAngle = Vec2(out.x, out.y).Angle();
    const bool rotates = config->ShouldRotatePathViews();
    // The cross product of the two directions gives the turn. Coming from the left and leaving
    // upwards, `in` is (-1, 0) and `out` is (0, 1), which gives -1, counterclockwise. Opposite
    // directions give 0, and so does either end of the path, where one of the two is (0, 0).
    if (!HasLines()) return InitShapes(in.x * out.y - in.y * out.x, outAngle, rotates);

    if (rotates) {
        m_inLine->SetLocalAngle(Vec2(in.x, in.y).Angle());
        m_outLine->SetLocalAngle(outAngle);
    }
    m_inLine->SetActive(thisPoint != prevPoint);
    m_outLine->SetActive(thisPoint != nextPoint);
}

void ShrinkingTilePathView::InitShapes(int turn, float outAngle, bool rotates) {
    m_normalMaterialInstance = PathMaterial(m_normalMaterial, "Normal");
    m_curveNormalMaterialInstance = PathMaterial(m_curveNormalMaterial, "CurveNormal");
    // AnimateAmplitude and GlowTo write to this same copy, so it is put back to flat and without
    // shine here.
    if (m_normalMaterialInstance) {
        m_normalMaterialInstance->SetFloat("_Amplitude", 0);
        m_normalMaterialInstance->SetFloat("_Shine", 0);
    }
    const Ref<Material> curveMaterial =
        m_curveNormalMaterialInstance ? m_curveNormalMaterialInstance : m_normalMaterialInstance;

    // A shape that is not set is skipped, and one without a material to wear keeps its own.
    const auto setUp = [&](Ref<SceneObject> shape, bool fits, float angle, Ref<Material> material) {
        if (!shape) return;
        shape->SetActive(fits);
        if (rotates) shape->GetTransform()->SetLocalAngle(angle);
        if (material) Dress(*shape, material);
    };
    // The offsets follow from how the shapes lie when unturned: the straight one leaves upwards
    // (90 degrees), the clockwise curve to the right (0) and the counterclockwise one to the left
    // (180). A clockwise piece that leaves upwards is therefore turned by 90, a straight one by 0.
    setUp(m_straight, turn == 0, outAngle - 90, m_normalMaterialInstance);
    setUp(m_curveClockwise, turn > 0, outAngle, curveMaterial);
    setUp(m_curveCounterClockwise, turn < 0, outAngle + 180, curveMaterial);

    if (!m_presetInstance || !m_normalMaterialInstance) return;
    if (!m_presetInstance->GetComponentInChildren<Renderer>())
        Log::Error("Preset instance configured without a renderer");
    Dress(*m_presetInstance, m_normalMaterialInstance);
}

// The name is the key to sharing: pieces with the same id and role ask for the same one, such as
// "TilePathView-7-Normal", while another path's id gives another name. Null in gives null out,
// which callers use as "not configured".
Ref<Material> ShrinkingTilePathView::PathMaterial(Ref<Material> source, std::string_view role) const {
    if (!source) return nullptr;
    return SharedMaterialCache::Instance()->Get(source, fmt::format("TilePathView-{}-{}", Id(), role));
}

TweenHandle ShrinkingTilePathView::FadeOut(Ref<Transform> line, float duration) {
    // Takes half the given time, so a duration of 0.4 fades the line in 0.2.
    return Tween::Alpha(line, 0, duration / 2).From(1.0f).Ease(Ease::InOutSine).Clock(GridClock());
}

// Pieces made of shapes do nothing here.
void ShrinkingTilePathView::DisappearIn(float duration) {
    if (HasLines()) FadeOut(m_outLine, duration);
}

void ShrinkingTilePathView::DisappearOut(float duration) {
    if (HasLines()) {
        m_outLine->SetActive(false);
        FadeOut(m_inLine, duration).OnComplete({this, [this] { SceneObjectPool::Dispose(this); }});
        return;
    }
    // The turn has one sign, so Init leaves at most one of the three active.
    for (const Ref<SceneObject>& shape : {m_straight, m_curveClockwise, m_curveCounterClockwise}) {
        if (shape && shape->IsActiveSelf()) AnimateDisappearingMaterial(shape, duration);
    }
}

// The normal copy wobbles for the pieces that stay, and the disappearing copy for this one.
// Without a disappearing material there is nothing to fold, so the shape is hidden at once.
void ShrinkingTilePathView::AnimateDisappearingMaterial(Ref<SceneObject> shape, float duration) {
    AnimateAmplitude(m_normalMaterialInstance, duration);
    if (!m_disappearMaterial) return shape->SetActive(false);
    const Ref<Material> material = PathMaterial(m_disappearMaterial, "Disappear");
    AnimateAmplitude(material, duration);
    Fold(shape, material, PathMaterial(m_curveDisappearMaterial, "CurveDisappear"), duration).OnComplete([shape] {
        shape->SetActive(false);
    });
}

// `material` must not be null, which both callers check beforehand. `cornerMaterial` may be, and
// then `material` stands in for it. The returned handle lets a caller hide the shape at the end or
// leave it.
TweenHandle ShrinkingTilePathView::Fold(Ref<SceneObject> shape, Ref<Material> material, Ref<Material> cornerMaterial,
                                        float duration) {
    if (!cornerMaterial) cornerMaterial = material;
    // Both copies are driven whichever one this shape wears, so straight pieces and corners that
    // share them fold in step.
    const auto setFolding = [material, cornerMaterial](float folding) {
        material->SetFloat("_Folding", folding);
        cornerMaterial->SetFloat("_Folding", folding);
    };
    setFolding(UNFOLDED);
    material->SetFloat("_Shine", 1);
    cornerMaterial->SetFloat("_Shine", 1);
    Dress(*shape, shape->Name().find("corner") != std::string::npos ? cornerMaterial : material);
    return Tween::Value(shape, UNFOLDED, FOLDED, duration, setFolding).Clock(GridClock());
}

// The tween belongs to no piece, since the whole path would stay bent if it ended with this one.
void ShrinkingTilePathView::AnimateAmplitude(Ref<Material> material, float duration) {
    if (!material) return;
    // Doubling and then capping holds the wobble at its peak for a while. With a maximum of 0.02,
    // a tween value of 0.005 gives 0.01, and from 0.01 up the result stays at 0.02. The material
    // is checked at each step because this tween has no owner to end it.
    const auto bend = [material, most = m_shaderMaxAmplitude](float amplitude) {
        if (material) material->SetFloat("_Amplitude", std::min(2 * amplitude, most));
    };
    bend(0);
    Tween::Value(nullptr, 0, m_shaderMaxAmplitude, duration, bend).Ease(Ease::OutCubic).PingPong(2).Clock(GridClock());
}

void ShrinkingTilePathView::StartGlow(float duration) {
    // The exchange returns the former flag, so a second call while glowing does not restart the
    // tween.
    if (!std::exchange(m_isGlowing, true)) GlowTo(m_shaderMaxGlow, duration);
}

void ShrinkingTilePathView::StopGlow(float duration) {
    if (std::exchange(m_isGlowing, false)) GlowTo(0, duration);
}

void ShrinkingTilePathView::GlowTo(float glow, float duration) {
    const auto shine = [this](float value) {
        m_glow = value;
        if (m_normalMaterialInstance) m_normalMaterialInstance->SetFloat("_Shine", value);
    };
    m_glowTween.Cancel();
    // Starts from the last value written, so a glow stopped at 0.4 fades from there instead of
    // jumping to the maximum first.
    m_glowTween = Tween::Value(this, m_glow, glow, duration, shine).Ease(Ease::OutSine).Clock(GridClock());
}

void VineShrinkingTilePathView::Describe(Fields<VineShrinkingTilePathView>& fields) {
    fields.Base<ShrinkingTilePathView>();
    FIELD(m_curveClockwiseAlt);
    FIELD(m_curveCounterClockwiseAlt);
    FIELD(m_straightAlt);
    FIELD(m_presetInstanceAlt);
}

void VineShrinkingTilePathView::Init(int id, Point thisPoint, Point prevPoint, Point nextPoint,
                                     Ref<TilePathViewConfig> config, int index) {
    ShrinkingTilePathView::Init(id, thisPoint, prevPoint, nextPoint, config, index);
    // Odd pieces take the other look, except the last of the path: of indices 0 to 3, piece 1
    // changes and piece 3 does not.
    const bool alternates = index % 2 != 0 && thisPoint != nextPoint;
    const auto choose = [alternates](Ref<SceneObject> regular, Ref<SceneObject> alternate) {
        if (!regular || !alternate) return;
        // The alternate has to read the regular shape's state before that one is hidden below. If
        // either is missing, the regular one stays as the base Init left it.
        alternate->SetActive(alternates && regular->IsActiveSelf());
        alternate->GetTransform()->SetLocalRotation(regular->GetTransform()->LocalRotation());
        if (alternates) regular->SetActive(false);
    };
    choose(m_straight, m_straightAlt);
    choose(m_curveClockwise, m_curveClockwiseAlt);
    choose(m_curveCounterClockwise, m_curveCounterClockwiseAlt);
    choose(m_presetInstance, m_presetInstanceAlt);
}

Ref<SceneObject> VineShrinkingTilePathView::ShownShape() const {
    // The order matters where a preset is active beside a fitting shape: the fitting one is found
    // first.
    for (const Ref<SceneObject>& shape :
         {m_straight, m_straightAlt, m_curveClockwise, m_curveClockwiseAlt, m_curveCounterClockwise,
          m_curveCounterClockwiseAlt, m_presetInstance, m_presetInstanceAlt}) {
        if (shape && shape->IsActiveSelf()) return shape;
    }
    return nullptr;
}

// Replaces the base version, which knows nothing of the alternates.
void VineShrinkingTilePathView::DisappearOut(float duration) {
    if (const Ref<SceneObject> shape = ShownShape()) AnimateDisappearingMaterial(shape, duration);
}

void VineShrinkingTilePathView::DisappearOutRestOnPath(float duration) {
    const Ref<SceneObject> shape = ShownShape();
    if (!shape || !m_normalMaterialInstance) return;
    // These are the copies the path wears in normal use, so the fold reaches its other pieces too.
    // Nothing is hidden when it completes.
    AnimateAmplitude(m_normalMaterialInstance, duration);
    Fold(shape, m_normalMaterialInstance, m_curveNormalMaterialInstance, duration);
}

}  // namespace quillby::game
