/*
 * Holds the queries over the recorded list, the two checks that the reports form a tree, and the
 * texts of types whose definitions are included here. The checks rest on the depth that Open
 * raises in the header, and put the whole recording so far into the exception.
 */
#include "tests/support/rules/report_recorder.h"

#include <stdexcept>

#include "shared/board/boosters/plane_data.h"
#include "shared/board/grid_object_edges.h"
#include "shared/config/board/level_configuration.h"
#include "shared/config/board/lists.h"
#include "shared/config/economy/products.h"

namespace quillby::test {

std::vector<std::string> ReportRecorder::Of(std::string_view name) const {
    std::vector<std::string> arguments;
    for (const Report& report : m_reports) {
        if (report.name == name) arguments.push_back(report.arguments);
    }
    return arguments;
}

std::vector<std::string> ReportRecorder::Order(std::initializer_list<std::string_view> names) const {
    std::vector<std::string> order;
    for (const Report& report : m_reports) {
        if (Contains(names, report.name)) order.push_back(report.name);
    }
    return order;
}

std::string ReportRecorder::ToString() const {
    std::string text;
    for (const Report& report : m_reports) {
        // The inner braces take the width from the second argument: at depth 3 the empty string is
        // padded to 6 spaces.
        text += fmt::format("{:{}}{} {}\n", "", 2 * report.depth, report.name, report.arguments);
    }
    return text;
}

void ReportRecorder::RunActions() {
    // Checked before the note is made, so the text in the exception ends with the last report of
    // the unbalanced batch.
    if (m_depth != 0) throw std::logic_error("A batch ends with a node still open:\n" + ToString());
    Note("RunActions");
}

void ReportRecorder::EndAction() {
    if (--m_depth < 0) throw std::logic_error("A node is closed that is not open:\n" + ToString());
}

// Opens no node, unlike CascadeStarted, so no EndAction belongs to it.
void ReportRecorder::CascadeEnded() {
    Note("CascadeEnded");
}

std::string ReportRecorder::Text(const GroupedTileType& tile) {
    return Text(tile.type) + (tile.child ? "+" + Text(*tile.child) : "");
}

std::string ReportRecorder::Text(const ConveyorBelt& belt) {
    return Text(belt.id);
}

std::string ReportRecorder::Text(const ExpansionArea& area) {
    return Text(std::span<const int>(area.area));
}

std::string ReportRecorder::Text(const SoftIAP& product) {
    return product.id;
}

std::string ReportRecorder::Text(const rules::GridObjectEdges& edges) {
    // Each edge has a fixed place: left and top alone read "L-T-".
    return fmt::format("{}{}{}{}", edges.left ? 'L' : '-', edges.right ? 'R' : '-', edges.top ? 'T' : '-',
                       edges.bottom ? 'B' : '-');
}

std::string ReportRecorder::Text(const rules::PlaneData& plane) {
    return Text(plane.id);
}

}  // namespace quillby::test
