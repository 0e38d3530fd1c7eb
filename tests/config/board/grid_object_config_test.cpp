/*
 * Checks how element definitions are read from JSON and written back, and which booster type a
 * list of components amounts to.
 */
#include "shared/config/board/grid_object_config.h"

#include <gmock/gmock.h>

namespace quillby {
namespace {

// Component kinds are stored as numbers, and a name is read as well. Members left out keep their constructed values.
TEST(TileObjectConfig, ReadsComponentKindsByNumberOrName) {
    const auto tile = FromJson<TileObjectConfig>(R"({"type": "BoosterBomb", "components": [
        {"type": 1, "config": [{"key": "radius", "value": "2"}]}, {"type": "BoosterBomb"}]})");
    EXPECT_EQ(tile.maxHitPoints, 1);
    EXPECT_TRUE(tile.canSwapWithEmpty);
    EXPECT_TRUE(tile.matchCanSpreadCarpetFromUnderneath);
    EXPECT_EQ(tile.components[0].type, ComponentType::BoosterCross);
    // Written back, the kind is a number whatever form it was read in, and the config that was
    // left out is an empty list.
    EXPECT_EQ(ToJson(tile.components[1]), R"({"type":3,"config":[]})");
}

// Components that stand for no booster type, such as FramedTile and BoosterCross, are passed over,
// so {BoosterCross, BoosterBomb} gives Bomb. A list without one that counts gives None.
TEST(GridObjectConfig, TakesTheBoosterTypeOfItsFirstBoosterComponent) {
    using enum ComponentType;
    const struct {
        std::vector<ComponentType> components;
        BoosterType booster;
    } cases[] = {
        {{BoosterCross, BoosterBomb}, BoosterType::Bomb},
        {{FramedTile, BoosterButterfly, BoosterLightning}, BoosterType::Butterfly},
        {{BoosterLineCleaner}, BoosterType::LineCleaner},
        {{BoosterCross, BoosterHammer, BoosterLollipop}, BoosterType::None},
    };
    for (const auto& [components, booster] : cases) {
        GridObjectConfig config;
        for (const ComponentType type : components) config.components.push_back({type});
        EXPECT_EQ(config.BoosterType(), booster) << NameOf(components.front());
    }
}

}  // namespace
}  // namespace quillby
