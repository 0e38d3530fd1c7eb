#include "tools/panels/panel.h"

#include <gmock/gmock.h>
#include <imgui.h>

#include "tests/support/game/game_test.h"

namespace quillby::panels {
namespace {

// A panel whose control throws, on request, from deep inside what its window has begun.
class Refuser : public Panel {
public:
    bool throws = false;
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
            if (throws) throw std::invalid_argument("Not a number: abc");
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

// The refused action is logged and the frame goes on; the panel stays, and draws again as before.
TEST_F(Panels, AControlThatThrowsLeavesThePanelOpenAndTheFrameWhole) {
    BootToSplash({.cheats = true});
    const Ref<Refuser> panel = Panel::Open<Refuser>("Refuser");
    ASSERT_TRUE(panel);
    Step(2);
    const int before = panel->drawn;
    EXPECT_GT(before, 0);

    panel->throws = true;
    Step(3);
    EXPECT_THAT(TakeErrors(), testing::AllOf(testing::Not(testing::IsEmpty()),
                                             testing::Each("Unhandled exception: Not a number: abc")));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->drawn, before);

    panel->throws = false;
    Step(2);
    EXPECT_EQ(panel->drawn, before + 2);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace quillby::panels
