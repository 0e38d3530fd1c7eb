#include "tools/panels/panel.h"

#include <gmock/gmock.h>
#include <imgui.h>

#include <functional>

#include "tests/support/game/game_test.h"

namespace quillby::panels {
namespace {

// A panel whose control throws, on request, from deep inside what its window has begun.
class Refuser : public Panel {
public:
    // Thrown from the control when set.
    std::function<void()> fault;
    int drawn = 0;

    void Draw() override {
        const bool isOpen = BeginWindow("Refuser");
        ImGui::PushID("inner");
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4{1, 0, 0, 1});
        ImGui::BeginChild("rows", {200, 100});
        ImGui::BeginDisabled(true);
        if (ImGui::BeginTable("cells", 2)) {
            ImGui::TableNextColumn();
            ImGui::TextUnformatted("cell");
            if (fault) fault();
            ImGui::EndTable();
        }
        ImGui::EndDisabled();
        ImGui::EndChild();
        ImGui::PopStyleColor();
        ImGui::PopID();
        ImGui::End();
        ++drawn;
        if (!isOpen) Close();
    }
};
COMPONENT(Refuser);

class Panels : public test::GameTest {};

// The refused action is logged and the frame goes on; the panel stays, and draws again as before. A value that a
// field refuses is said to be refused; anything else thrown is a fault.
TEST_F(Panels, AControlThatThrowsLeavesThePanelOpenAndTheFrameWhole) {
    const struct {
        const char* what;
        std::function<void()> fault;
        std::vector<std::string> errors;
        std::string warning;
    } cases[] = {
        {"a refused value",
         [] { throw RefusedValue("Not a number: abc"); },
         {},
         "The value was refused: Not a number: abc"},
        {"a fault", [] { throw std::runtime_error("abc broken"); }, {"Unhandled exception: abc broken"}, ""},
    };
    BootToSplash({.cheats = true});
    const Ref<Refuser> panel = Panel::Open<Refuser>("Refuser");
    ASSERT_TRUE(panel);
    for (const auto& [what, fault, errors, warning] : cases) {
        SCOPED_TRACE(what);
        Step(2);
        const int before = panel->drawn;
        EXPECT_GT(before, 0);

        std::vector<std::string> warnings;
        {
            const LogListener listener([&](LogLevel level, std::string_view line) {
                if (level == LogLevel::Warning && line.find("abc") != std::string_view::npos)
                    warnings.emplace_back(line);
            });
            panel->fault = fault;
            Step(3);
        }
        std::vector<std::string> expectedErrors;
        for (int frame = 0; frame < 3; ++frame)
            expectedErrors.insert(expectedErrors.end(), errors.begin(), errors.end());
        EXPECT_EQ(TakeErrors(), expectedErrors);
        if (warning.empty()) {
            EXPECT_THAT(warnings, testing::IsEmpty());
        } else {
            EXPECT_EQ(warnings, std::vector<std::string>(3, warning));
        }
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->drawn, before);

        panel->fault = nullptr;
        Step(2);
        EXPECT_EQ(panel->drawn, before + 2);
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    }
}

}  // namespace
}  // namespace quillby::panels
