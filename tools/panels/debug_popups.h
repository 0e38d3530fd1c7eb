#pragma once

#include <string>

#include "tools/panels/panel.h"

namespace quillby::panels {

// A developer's message with up to three buttons. Every button closes it, after its callback.
//
//     DebugPopup::Show("Are you sure?", "Progress will be lost.", "Cancel", "Confirm", {this, &Tool::Reset});
class DebugPopup : public Panel {
public:
    // Each gives null, and shows nothing, in a build without cheats.
    static Ref<DebugPopup> Show(const std::string& title, const std::string& message);
    // The first button carries only its label.
    static Ref<DebugPopup> Show(const std::string& title, const std::string& message, const std::string& action1,
                                const std::string& action2, Callback<> actionCallback2);
    static Ref<DebugPopup> Show(const std::string& title, const std::string& message, const std::string& action2,
                                Callback<> actionCallback2, const std::string& action3, Callback<> actionCallback3);

    const std::string& Title() const { return m_title; }
    const std::string& Message() const { return m_message; }
    bool ShowsButton2() const { return m_showButton2; }
    bool ShowsButton3() const { return m_showButton3; }

    void ConfirmClicked();
    void Confirm2Clicked();
    void Confirm3Clicked();

private:
    void Draw() override;

    std::string m_title, m_message;
    std::string m_confirm = "OK", m_confirm2, m_confirm3;
    bool m_showButton2 = false, m_showButton3 = false;
    Callback<> m_onConfirm2, m_onConfirm3;
};

// A developer's long text, which scrolls.
class ScrollableDebugPopup : public Panel {
public:
    static Ref<ScrollableDebugPopup> Show(const std::string& title, const std::string& message);

    const std::string& Message() const { return m_message; }

private:
    void Draw() override;

    std::string m_title, m_message;
};

// Asks a developer for a line of text.
class DebugInputPopup : public Panel {
public:
    NESTED_ENUMERATION(ContentType, Standard, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name,
                       EmailAddress, Password, Pin);

    static Ref<DebugInputPopup> Show(const std::string& title, const std::string& message, ContentType type,
                                     Callback<const std::string&> callback);

    ContentType Type() const { return m_type; }
    // Keeps to what the content type allows.
    void SetText(std::string text);
    // Hands the text over, empty or not, and closes.
    void Confirm();

private:
    void Draw() override;

    std::string m_title, m_message, m_text;
    ContentType m_type = ContentType::Standard;
    Callback<const std::string&> m_callback;
};

// Points the game's requests for a developer's message at these popups.
void ConnectDebugPopups();

}  // namespace quillby::panels
