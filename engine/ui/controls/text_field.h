#pragma once

#include <string>

#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"

namespace quillby::engine {

// One line of text that the player types while the field is selected. Ctrl+A selects the whole text, so that what is
// typed next replaces it; a field may do so whenever it is selected, as a name box does. An optional counter shows
// how much of the limit is used.
class TextField : public Selectable {
public:
    static void Describe(Fields<TextField>& fields);
    // Whether a field is selected, and so reads the keys as they are typed.
    static bool IsAnyEdited();

    Signal<const std::string&> ValueChanged;
    // On Enter, or when something else is pressed.
    Signal<const std::string&> EditEnded;

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    void SelectAll() { m_isAllSelected = !m_text.empty(); }
    bool IsAllSelected() const { return m_isAllSelected; }

    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerDown(PointerEvent& pointer) override;
    void Enqueue(const RenderState& state, RenderQueue& queue) override;
    void Draw(DrawList& list) override;

protected:
    void OnAwake() override;
    void OnDisabled() override;

private:
    void ReadKeys();
    std::u32string TypedCharacters() const;
    void ShowCount();

    std::string m_text;
    Ref<Text> m_label;
    Ref<SceneObject> m_placeholder;
    Ref<Text> m_counter;
    int m_characterLimit = 0;
    bool m_selectsAllOnSelect = false;
    bool m_numeric = false;
    MethodCall m_onChange;
    MethodCall m_onEndEdit;
    int m_caret = 0;
    bool m_isAllSelected = false;
};

}  // namespace quillby::engine
