/*
 * Draws three ImGui windows for developers: a message with one to three buttons, a long text that
 * scrolls, and a prompt for a line of text. Each Show opens its panel through OpenPopup, which
 * yields null in a build without cheats, then fills in the fields that Draw reads. Show doesn't
 * wait for an answer: that comes later, when a button pressed in Draw runs the callback.
 * ConnectDebugPopups lets game code reach the scrolling window through a hook.
 */
#include "tools/panels/debug_popups.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include "framework/data/build_info.h"
#include "game/common/developer_hooks.h"

namespace quillby::panels {
namespace {

constexpr float WIDEST_SHARE_OF_SCREEN = 0.6f;

// A window that fits itself has no width of its own to wrap at, so the message sets it, up to most of the screen.
void MessageText(const std::string& message) {
    const float widest = ImGui::GetIO().DisplaySize.x * WIDEST_SHARE_OF_SCREEN;
    // The wrap position counts from the window's left edge, hence the cursor's x added to the
    // width. On a screen 1000 pixels wide the cap is 600: a text 200 wide wraps at 200 and so
    // stays on one line, one 900 wide wraps at 600.
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + std::min(ImGui::CalcTextSize(message.c_str()).x, widest));
    // Unformatted, so a percent sign in the message is printed as it is.
    ImGui::TextUnformatted(message.c_str(), message.c_str() + message.size());
    ImGui::PopTextWrapPos();
}

bool HasCheats() {
    const BuildInfo* build = BuildInfo::Get();
    return build && build->cheats;
}

template <class T>
Ref<T> OpenPopup(std::string_view name) {
    if (!HasCheats()) return nullptr;
    return Panel::Open<T>(name);
}

// Judges one character without its neighbours, so it limits the alphabet and not the form:
// IntegerNumber takes "-12" and also "1-2".
bool IsAllowed(DebugInputPopup::ContentType type, char character) {
    using enum DebugInputPopup::ContentType;
    const bool isDigit = character >= '0' && character <= '9';
    const bool isLetter = (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
    switch (type) {
        case IntegerNumber: return isDigit || character == '-';
        case DecimalNumber: return isDigit || character == '-' || character == '.';
        case Pin: return isDigit;
        case Alphanumeric: return isDigit || isLetter;
        default: return true;
    }
}

}  // namespace

COMPONENT(DebugPopup);
COMPONENT(ScrollableDebugPopup);
COMPONENT(DebugInputPopup);

Ref<DebugPopup> DebugPopup::Show(const std::string& title, const std::string& message) {
    const Ref<DebugPopup> popup = OpenPopup<DebugPopup>("DebugPopup");
    if (!popup) return nullptr;
    popup->m_title = title;
    popup->m_message = message;
    return popup;
}

Ref<DebugPopup> DebugPopup::Show(const std::string& title, const std::string& message, const std::string& action1,
                                 const std::string& action2, Callback<> actionCallback2) {
    const Ref<DebugPopup> popup = Show(title, message);
    if (!popup) return nullptr;
    popup->m_confirm = action1;
    popup->m_showButton2 = true;
    popup->m_confirm2 = action2;
    popup->m_onConfirm2 = std::move(actionCallback2);
    return popup;
}

// The first button keeps its default label, "OK", and only closes.
Ref<DebugPopup> DebugPopup::Show(const std::string& title, const std::string& message, const std::string& action2,
                                 Callback<> actionCallback2, const std::string& action3, Callback<> actionCallback3) {
    const Ref<DebugPopup> popup = Show(title, message);
    if (!popup) return nullptr;
    popup->m_showButton2 = true;
    popup->m_confirm2 = action2;
    popup->m_onConfirm2 = std::move(actionCallback2);
    popup->m_showButton3 = true;
    popup->m_confirm3 = action3;
    popup->m_onConfirm3 = std::move(actionCallback3);
    return popup;
}

void DebugPopup::ConfirmClicked() {
    Close();
}

void DebugPopup::Confirm2Clicked() {
    m_onConfirm2();
    Close();
}

void DebugPopup::Confirm3Clicked() {
    m_onConfirm3();
    Close();
}

// ImGui takes a button's label as its identity within the window, so the labels of one popup need
// to differ. Closing the window itself counts as the first button: neither callback runs.
void DebugPopup::Draw() {
    const bool isOpen = BeginWindow(m_title);
    MessageText(m_message);
    ImGui::Separator();
    if (ImGui::Button(m_confirm.c_str())) ConfirmClicked();
    if (m_showButton2) {
        ImGui::SameLine();
        if (ImGui::Button(m_confirm2.c_str())) Confirm2Clicked();
    }
    if (m_showButton3) {
        ImGui::SameLine();
        if (ImGui::Button(m_confirm3.c_str())) Confirm3Clicked();
    }
    ImGui::End();
    if (!isOpen) ConfirmClicked();
}

Ref<ScrollableDebugPopup> ScrollableDebugPopup::Show(const std::string& title, const std::string& message) {
    const Ref<ScrollableDebugPopup> popup = OpenPopup<ScrollableDebugPopup>("ScrollableDebugPopup");
    if (!popup) return nullptr;
    popup->m_title = title;
    popup->m_message = message;
    return popup;
}

void ScrollableDebugPopup::Draw() {
    const bool isOpen = BeginWindow(m_title, {700, 500});
    // A negative height means all that is left but that much: one row stays free below the text
    // for the button.
    ImGui::BeginChild("message", {0, -ImGui::GetFrameHeightWithSpacing()});
    ImGui::TextUnformatted(m_message.c_str(), m_message.c_str() + m_message.size());
    ImGui::EndChild();
    if (ImGui::Button("Close") || !isOpen) Close();
    ImGui::End();
}

Ref<DebugInputPopup> DebugInputPopup::Show(const std::string& title, const std::string& message, ContentType type,
                                           Callback<const std::string&> callback) {
    const Ref<DebugInputPopup> popup = OpenPopup<DebugInputPopup>("DebugInputPopup");
    if (!popup) return nullptr;
    popup->m_title = title;
    popup->m_message = message;
    popup->m_type = type;
    popup->m_callback = std::move(callback);
    return popup;
}

// Text set from code doesn't pass through the input field's filter, so the same test runs here:
// for IntegerNumber, "a-1.5" becomes "-15".
void DebugInputPopup::SetText(std::string text) {
    std::erase_if(text, [this](char character) { return !IsAllowed(m_type, character); });
    m_text = std::move(text);
}

void DebugInputPopup::Confirm() {
    m_callback(m_text);
    Close();
}

void DebugInputPopup::Draw() {
    const bool isOpen = BeginWindow(m_title);
    MessageText(m_message);
    const ImGuiInputTextFlags flags =
        ImGuiInputTextFlags_CallbackCharFilter |
        (m_type == ContentType::Password || m_type == ContentType::Pin ? ImGuiInputTextFlags_Password
                                                                       : ImGuiInputTextFlags_None);
    // ImGui takes a plain function pointer, so the lambda can capture nothing and gets the content
    // type through the user data. A result of 1 drops the typed character.
    const auto filter = [](ImGuiInputTextCallbackData* data) {
        const auto type = *static_cast<const ContentType*>(data->UserData);
        return data->EventChar < 128 && !IsAllowed(type, char(data->EventChar)) ? 1 : 0;
    };
    ImGui::InputText("##text", &m_text, flags, filter, &m_type);
    if (ImGui::Button("Confirm")) Confirm();
    ImGui::End();
    // Closing the window drops the text: only Confirm runs the callback.
    if (!isOpen) Close();
}

// In a build without cheats the hook is still set, but a call to it shows nothing.
void ConnectDebugPopups() {
    game::DeveloperHooks::Get().showDebugPopup = [](const std::string& title, const std::string& message) {
        ScrollableDebugPopup::Show(title, message);
    };
}

}  // namespace quillby::panels
