/*
 * Puts the picture that mirlo::Timeline works out on the screen. Create builds the object and its
 * buttons, whose clicks go straight to the timeline. While the overlay is active, Refresh lays the
 * timeline out in each LateUpdate and copies its labels into text elements, and Draw turns its
 * boxes into quads. The timeline measures y downwards from the top and the UI upwards, so both of
 * them flip it.
 */
#include "game/audio/mirlo/mirlo_overlay.h"

#include "engine/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/mirlo/mirlo_core.h"

namespace quillby::game {
namespace {

constexpr Color LABEL_COLOR{1, 0.92156863f, 0.015686275f};
constexpr Color BUTTON_COLOR{0, 0, 0, 0.6f};
constexpr Vec2 TOP_LEFT{0, 1};

// A child that hangs by its top left corner from `anchor`.
Ref<RectTransform> AddChild(std::string name, Ref<SceneElement> parent, Vec2 anchor, Vec2 size) {
    const Ref<RectTransform> child = RectTransform::Of(SceneObject::Create<RectTransform>(std::move(name), parent));
    child->SetAnchors(anchor, anchor);
    child->SetPivot(TOP_LEFT);
    child->SetSize(size);
    return child;
}

Ref<Text> AddLabel(Ref<SceneElement> parent, Vec2 size, Align align) {
    const Ref<Text> label = AddChild("Label", parent, TOP_LEFT, size)->AddComponent<Text>();
    label->SetColor(LABEL_COLOR);
    label->SetAlignment(align);
    label->SetWrap(false);
    // Keeps a caption from catching the clicks meant for the button under it.
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace

Ref<MirloOverlay> MirloOverlay::Create(Ref<MirloCore> core) {
    const Ref<SceneObject> object = SceneObject::Create<RectTransform>("MirloOverlay", core);
    object->AddComponent<Canvas>()->SetSortingLayer("Debug");
    const Ref<MirloOverlay> overlay = object->AddComponent<MirloOverlay>();
    overlay->m_core = core;
    overlay->SetRaycastTarget(false);
    // Offsets run from the top right corner, with y downwards: x = -60 and a width of 50 leave 10
    // free at the right edge. This button stays out of m_modeButtons, so it remains visible to
    // bring a hidden timeline back.
    overlay->AddButton("MIRLO!", {-60, 0, 50, 50}, &mirlo::Timeline::ToggleHidden);
    overlay->m_modeButtons = {overlay->AddButton("FULL!", {-110, 0, 50, 50}, &mirlo::Timeline::ShowFull),
                              overlay->AddButton("UP!", {-160, 0, 50, 25}, &mirlo::Timeline::ShowAtTop),
                              overlay->AddButton("DOWN!", {-160, 25, 50, 25}, &mirlo::Timeline::ShowAtBottom)};
    OnFrame(FramePhase::LateUpdate).Add(overlay, &MirloOverlay::Refresh);
    return overlay;
}

Ref<SceneObject> MirloOverlay::AddButton(std::string caption, Rect fromTopRight, void (mirlo::Timeline::*action)()) {
    const Ref<RectTransform> button = AddChild(caption, this, Vec2::ONE, fromTopRight.Size());
    button->SetAnchoredPosition({fromTopRight.x, -fromTopRight.y});
    button->AddComponent<Image>()->SetColor(BUTTON_COLOR);
    button->AddComponent<Button>()->Clicked.Add(&m_timeline, action);
    const Ref<Text> label = AddLabel(button, fromTopRight.Size(), Align::Center);
    label->SetFontSize(12);
    label->SetText(std::move(caption));
    return button->GetSceneObject();
}

void MirloOverlay::Refresh() {
    if (!IsActiveAndEnabled()) return;
    m_timeline.Lay(m_core->ActiveSongs(), m_core->LayerAdaptation(), GetRect().Size());
    for (const Ref<SceneObject>& button : m_modeButtons)
        button->SetActive(m_timeline.Mode() != mirlo::VisualizationMode::HIDDEN);

    const std::span<const mirlo::Timeline::Label> labels = m_timeline.Labels();
    while (m_labels.size() < labels.size()) m_labels.push_back(AddLabel(this, GetRect().Size(), Align::TopLeft));
    // Text elements are reused and never removed. If five exist and three labels are needed, the
    // last two are switched off.
    for (size_t i = 0; i < m_labels.size(); ++i) {
        m_labels[i]->SetActive(i < labels.size());
        if (i >= labels.size()) continue;
        m_labels[i]->SetText(labels[i].text);
        m_labels[i]->SetFontSize(labels[i].fontSize);
        m_labels[i]->GetRectTransform()->SetAnchoredPosition({labels[i].position.x, -labels[i].position.y});
    }
}

void MirloOverlay::Draw(DrawList& list) {
    const Rect screen = GetRect();
    list.Use(static_cast<const Sprite*>(nullptr));
    for (const auto& [rect, color] : m_timeline.Boxes()) {
        // Flips the box and moves it to the overlay's origin. On a screen from 0 to 1080, a box at
        // y 50 with height 60 gets its lower edge at 1080 - 110 = 970.
        list.Quad(Rect{screen.x + rect.x, screen.Max().y - rect.Max().y, rect.width, rect.height}, UNIT_RECT, color);
    }
}

}  // namespace quillby::game
