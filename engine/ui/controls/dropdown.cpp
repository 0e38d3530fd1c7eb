/*
 * Builds a list out of scene objects when the dropdown is clicked and destroys it when a choice is
 * made or the sheet behind it is clicked. Show lays a sheet under the root canvas, a masked panel
 * on it and a button for each option inside a scrolling strip; a row's button closes the list and
 * then goes through SetValue. A non-null m_list means that the list is open.
 */
#include "engine/ui/controls/dropdown.h"

#include "engine/ui/canvas.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/image.h"

namespace quillby::engine {
namespace {

constexpr float MAX_VISIBLE_ROWS = 7.5f;
constexpr float ROW_MARGIN = 12;

Ref<RectTransform> CreateRect(std::string name, Ref<SceneElement> parent) {
    const Ref<RectTransform> rect = RectTransform::Of(SceneObject::Create<RectTransform>(std::move(name), parent));
    rect->FillParent();
    return rect;
}

// Makes it a strip across its parent, `top` units below the parent's top edge.
void HangFromTop(RectTransform& rect, float top, float height) {
    rect.SetAnchors(Vec2::UP, Vec2::ONE);
    rect.SetPivot({0.5f, 1});
    rect.SetOffsets({0, -top - height}, {0, -top});
}

}  // namespace

COMPONENT(Dropdown);

void Dropdown::Describe(Fields<Dropdown>& fields) {
    fields.Base<Selectable>();
    FIELD(m_options);
    FIELD(m_value);
    FIELD(m_label);
    FIELD(m_listColor);
    FIELD(m_onChange);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    // The rows of an open list carry indexes into the old options, so it closes before they are
    // replaced.
    Hide();
    m_options = std::move(options);
    SetValueWithoutNotify(m_value);
}

void Dropdown::SetValue(int index) {
    const int before = m_value;
    SetValueWithoutNotify(index);
    // Compared after clamping: with 3 options and the value at 2, SetValue(9) lands on 2 again and
    // tells nobody.
    if (m_value == before) return;
    Call(m_onChange, std::to_string(m_value));
    ValueChanged(m_value);
}

void Dropdown::SetValueWithoutNotify(int index) {
    // The inner max keeps the upper bound at 0 when there are no options, since clamp needs a low
    // bound no greater than its high one.
    m_value = std::clamp(index, 0, std::max(int(m_options.size()) - 1, 0));
    if (!m_label) m_label = GetComponentInChildren<Text>(Inactive::Include);
    m_label->SetText(m_options.empty() ? "" : m_options[m_value]);
}

void Dropdown::OnPointerClick(PointerEvent&) {
    if (CanAct()) Show();
}

void Dropdown::OnDisabled() {
    Selectable::OnDisabled();
    Hide();
}

void Dropdown::Hide() {
    Destroy(std::exchange(m_list, nullptr));
}

void Dropdown::Show() {
    if (m_list || m_options.empty()) return;
    // The list lies on a sheet over the whole screen, a click on which closes it.
    const Ref<RectTransform> sheet = CreateRect("DropdownList", GetComponentInParent<Canvas>()->RootCanvas());
    m_list = sheet->GetSceneObject();
    const Ref<Canvas> canvas = sheet->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayer(SortingLayerId::Debug);
    canvas->SetSortingOrder(std::numeric_limits<int>::max());
    sheet->AddComponent<Raycaster>();
    sheet->AddComponent<HitArea>();
    sheet->AddComponent<Button>()->Clicked.Add(this, &Dropdown::Hide);

    const Ref<RectTransform> own = RectTransform::Of(this);
    const Rect box = BoundsOf(sheet->WorldMatrix().Inverse() * own->WorldMatrix(), own->GetRect());
    const Ref<RectTransform> panel = CreatePanel(sheet, box);
    const Ref<RectTransform> content = CreateRect("Options", panel);
    const int count = int(m_options.size());
    HangFromTop(*content, 0, box.height * count);
    for (int index = 0; index < count; ++index) CreateRow(content, index, box.height);

    const Ref<ScrollView> scroll = panel->AddComponent<ScrollView>();
    scroll->SetContent(content);
    // Position 1 is the top, where option 0 is, hence the reversal: value 1 of 5 options gives 1 -
    // 0.25 = 0.75. The content must be set first, as the scroll view ignores a position without
    // it.
    scroll->SetVerticalNormalizedPosition(1 - InverseLerp(0, count - 1, m_value));
}

// Below the box if there is room, and in any case on the screen.
Ref<RectTransform> Dropdown::CreatePanel(Ref<RectTransform> sheet, const Rect& box) const {
    const Ref<RectTransform> panel = CreateRect("Panel", sheet);
    // With 20 options and a box 40 high the panel is 7.5 * 40 = 300 high, if the sheet is that
    // tall.
    const float height = std::min(box.height * std::min(float(m_options.size()), MAX_VISIBLE_ROWS), sheet->Height());
    // A box near the bottom has the panel pushed up over it: with box.y at -200, a height of 300
    // and the sheet's bottom at -360, the panel starts at -360, not -500.
    const float bottom = std::max(box.y - height, sheet->GetRect().y);
    panel->SetSize({box.width, height});
    panel->SetLocalPosition({box.Center().x, bottom + height / 2});
    panel->AddComponent<Image>()->SetColor(m_listColor);
    panel->AddComponent<RectMask>();
    return panel;
}

void Dropdown::CreateRow(Ref<RectTransform> content, int index, float height) {
    const Ref<RectTransform> row = CreateRect(fmt::format("Option{}", index), content);
    HangFromTop(*row, index * height, height);
    row->AddComponent<Image>()->SetColor(m_label->GetColor().WithAlpha(index == m_value ? 0.15f : 0));
    row->AddComponent<Button>()->Clicked.Add(this, [this, index] {
        // Closes first, so that a listener that opens the list again does not have it shut by this
        // click.
        Hide();
        SetValue(index);
    });

    const Ref<RectTransform> caption = CreateRect("Label", row);
    caption->SetOffsets({ROW_MARGIN, 0}, {-ROW_MARGIN, 0});
    const Ref<Text> text = caption->AddComponent<Text>();
    text->SetText(m_options[index]);
    text->SetFont(m_label->GetFont());
    text->SetFontSize(m_label->FontSize());
    text->SetColor(m_label->GetColor());
    text->SetAlignment(Align::Left);
}

}  // namespace quillby::engine
