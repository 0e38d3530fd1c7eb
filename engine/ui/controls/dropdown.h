#pragma once

#include <string>
#include <vector>

#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"

namespace quillby::engine {

// Shows one of its options, and a scrolling list of them all when it is clicked. The list takes after the label.
class Dropdown : public Selectable {
public:
    static void Describe(Fields<Dropdown>& fields);

    Signal<int> ValueChanged;

    const std::vector<std::string>& Options() const { return m_options; }
    // Keeps the value within them, without telling anyone.
    void SetOptions(std::vector<std::string> options);
    int Value() const { return m_value; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);

    void Show();
    void Hide();
    void OnPointerClick(PointerEvent&) override;

protected:
    void OnAwake() override { SetValueWithoutNotify(m_value); }
    void OnDisabled() override;

private:
    Ref<RectTransform> CreatePanel(Ref<RectTransform> sheet, const Rect& box) const;
    void CreateRow(Ref<RectTransform> content, int index, float height);

    std::vector<std::string> m_options;
    int m_value = 0;
    Ref<Text> m_label;
    Color m_listColor = Color::WHITE;
    MethodCall m_onChange;
    Ref<SceneObject> m_list;
};

}  // namespace quillby::engine
