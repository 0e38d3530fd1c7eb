#pragma once

#include <string>

#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"

namespace quillby::engine {

// One line of text that the player types while the field is selected.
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

    std::string m_text;
    Ref<Text> m_label;
    Ref<SceneObject> m_placeholder;
    int m_characterLimit = 0;
    bool m_numeric = false;
    MethodCall m_onChange;
    MethodCall m_onEndEdit;
    int m_caret = 0;
};

}  // namespace quillby::engine
