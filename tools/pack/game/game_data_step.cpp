// config/*.json is the one source of the rules and the economy. This step turns it into the data assets of "GameData",
// keeping whatever the YAML files say of an asset: its icon, its view, its visuals.

#include <sstream>

#include "framework/data/build_info.h"
#include "framework/data/csv.h"
#include "shared/config/static_configuration.h"
#include "shared/rules/bot/tobbin_configuration.h"
#include "tools/pack/core/source.h"
#include "tools/pack/game/served.h"

namespace quillby::pack {
namespace {

constexpr char GROUP[] = "configuration";

// The members of an object that have one of the names.
Json Pick(const Json& object, std::initializer_list<std::string_view> names) {
    // A name that the object lacks is left out and not set to null, so the result holds only what
    // the config gives.
    Json picked = Json::MakeObject();
    for (const std::string_view name : names) {
        if (const Json* value = object.Find(name)) picked[name] = *value;
    }
    return picked;
}

// Runs through the config files one by one. Most assets are made by an Add method that gathers
// fields from a config entry and hands them to Complete, which lets the asset's own fields win.
// The names that come back become the lists by which the larger assets refer to the smaller ones.
class GameDataBuilder {
public:
    explicit GameDataBuilder(ContentBuild& build) : m_build(build) {}

    void Run() {
        const Json version = AddBuildInfo();
        AddEconomy(ReadConfig("economy.json"));
        AddRules(ReadConfig("rules.json"));
        const Json bots = AddBots(ReadConfig("bots.json"));
        const Json core = ReadConfig("core.json");
        // Assigned outright, so the config's core replaces one that the asset already has, unlike
        // the fields that go through Complete.
        m_build.EditAsset(GROUP, "ClientData", "ClientData")["data"]["core"] = core;
        // Comes last because it needs the version and the bots' names from the calls above.
        Complete("GameData", "GameData",
                 Json::MakeObject({{"version", version}, {"tobbinConfigs", bots}, {"analyzerCoreConfig", core}}));
    }

private:
    // As YAML, of which JSON is a part, so that faults are reported with their line.
    Json ReadConfig(const Path& file) const { return ReadYaml(m_build.Source("config") / file); }

    // Gives the asset those of the fields that it lacks, and gives back its name.
    std::string Complete(const std::string& type, const std::string& name, const Json& fields) {
        Json& asset = m_build.EditAsset(GROUP, type, name);
        for (const auto& [field, value] : fields.Members()) {
            // Fields are kept or set whole and not merged. An asset that already has a `data`
            // field keeps it as it is and takes nothing from the config's.
            if (!asset.Find(field)) asset[field] = value;
        }
        return name;
    }

    // The names of what `add` makes of each item.
    template <class Add>
    Json AddEach(const Json& list, Add add) {
        Json names = Json::MakeArray();
        // The names stand in the order of the items. `add` is a member function, so it is invoked
        // on this builder.
        for (const Json& item : list.Items()) names.Push(std::invoke(add, this, item));
        return names;
    }

    Json AddBuildInfo() {
        auto info = FromJsonValue<korvel::BuildInfo>(ReadConfig("build.json"), "build.json", {.strict = true});
        // Written before the changes below, which turn the same object into the development
        // variant. The version is not touched, so the one returned fits both.
        m_build.AddText(GROUP, "gameConfig", ToJson(info));
        info.cheats = true;
        info.buildType = "development";
        info.serverEnvironment = korvel::BuildInfo::Environment::Development;
        m_build.AddText(GROUP, "gameConfig_dev", ToJson(info));
        return info.buildVersion;
    }

    Json IconOf(const std::string& consumable) {
        // The icon comes from the asset and not from the config. A consumable without a `newIcon`
        // gives a default Json.
        const Json* icon = m_build.EditAsset(GROUP, "ConsumableData", consumable).Find("newIcon");
        return icon ? *icon : Json();
    }

    std::string AddConsumable(const Json& config) {
        // The type "Coins" would give "Consumables/Coins". AddPrice builds the same name from a
        // price's type, so the two must change together.
        const std::string name = "Consumables/" + config.At("type").AsString();
        Json fields = Pick(config, {"group", "instantEffect", "temporaryEffect"});
        // Stands in only if the config names no group, and a group on the asset itself still wins
        // in Complete.
        if (!fields.Find("group")) fields["group"] = "Currency";
        fields["id"] = config.At("type");
        fields["analyticsAlias"] = config.At("type");
        fields["icon"] = IconOf(name);
        return Complete("ConsumableData", name, fields);
    }

    // Taken by value, because the list of consumables is cut out of it before the rest is stored.
    void AddEconomy(Json economy) {
        const Json consumables = AddEach(economy.At("consumables"), &GameDataBuilder::AddConsumable);
        // Has to run before Erase, since the list that it checks against is still part of
        // `economy`.
        CheckConsumableTypes(economy, economy.At("consumables"));
        economy.Erase("consumables");
        Complete("EconomyData", "EconomyData", Json::MakeObject({{"data", economy}, {"consumables", consumables}}));
    }

    // Every price and reward must be of a listed consumable.
    void CheckConsumableTypes(const Json& value, const Json& consumables) {
        // An object with both an `amount` and a `type` counts as a price or reward, such as
        // {"type": "Coins", "amount": 5}, and is not searched further. Anything else is searched
        // through its items or members.
        if (const Json* type = value.Find("amount") ? value.Find("type") : nullptr) {
            const auto isType = [&](const Json& consumable) { return consumable.At("type") == *type; };
            if (std::ranges::none_of(consumables.Items(), isType)) {
                // The SourceError is not thrown but made for its text, which puts the file and
                // line before the message.
                m_build.Error(SourceError(*type, type->AsString() + " is not among the consumables").what());
            }
        } else if (value.IsArray()) {
            for (const Json& item : value.Items()) CheckConsumableTypes(item, consumables);
        } else if (value.IsObject()) {
            for (const auto& [name, member] : value.Members()) CheckConsumableTypes(member, consumables);
        }
    }

    std::string AddTile(const Json& config) {
        // The whole config entry goes under one field, as it does for layers, luck and bots.
        return Complete("TileData", "Tiles/" + config.At("type").AsString(), Json::MakeObject({{"data", config}}));
    }

    std::string AddLayer(const Json& config) {
        return Complete("LayerData", "Layers/" + config.At("type").AsString(), Json::MakeObject({{"data", config}}));
    }

    std::string AddLuck(const Json& config) {
        return Complete("LuckData", "Luck/" + config.At("id").AsString(), Json::MakeObject({{"config", config}}));
    }

    std::string AddFixer(const Json& config) {
        // Unlike a tile or layer, a fixer's config members become fields of the asset directly, so
        // each of them can be overridden alone.
        return Complete("FixerData", "Fixers/" + config.At("id").AsString(), config);
    }

    void AddPrice(Json& fields, const Json& price) {
        const std::string consumable = "Consumables/" + price.At("type").AsString();
        // Only the consumable and its icon are taken over; the price's amount does not reach the
        // asset.
        fields["consumable"] = consumable;
        fields["icon"] = IconOf(consumable);
    }

    std::string AddPowerUp(const Json& config) {
        Json fields = Pick(config, {"type", "activationType"});
        AddPrice(fields, config.At("price"));
        return Complete("PowerUpData", "PowerUps/" + config.At("type").AsString(), fields);
    }

    std::string AddPreGameBooster(const Json& config) {
        // The typed form is for the decisions below, while the raw `config` still supplies the
        // fields that are copied unchanged.
        const auto booster = FromJsonValue<PreGameBoosterConfig>(config, "rules.json");
        Json fields = Pick(config, {"boosters", "spawnAdjacent", "isReward", "butterflyMultiplier", "duration"});
        // Ends up as the list whose last tile may give the icon. With the sets [A, B] and [C, D]
        // and no fixed boosters that is D; fixed boosters take the place of the sets.
        std::vector<TileType> tiles;
        for (const std::vector<TileType>& set : booster.randomBoosterSets) {
            // The asset format wants each set wrapped in an object. With no sets the field is not
            // made at all.
            fields["randomBoosterSets"].Push(Json::MakeObject({{"randomBoosters", ToJsonValue(set)}}));
            tiles = set;
        }
        if (!booster.boosters.empty()) tiles = booster.boosters;
        // A booster that costs something shows the icon of its currency, and only a free one shows
        // a tile.
        if (booster.price.amount > 0) {
            AddPrice(fields, config.At("price"));
        } else if (!tiles.empty()) {
            fields["icon"] =
                m_build.EditAsset(GROUP, "TileSprites", "TileSprites").At("sprites").At(NameOf(tiles.back()));
        }
        // The right side is evaluated first and makes a copy, so adding `newIcon` cannot disturb
        // the value being read.
        fields["newIcon"] = Json(fields["icon"]);
        // A duration of 0 gives false, and anything above it true.
        fields["inPlace"] = booster.duration > 0;
        return Complete("PreGameBoosterData", booster.id, fields);
    }

    void AddRules(const Json& rules) {
        Json fields =
            Pick(rules, {"revision", "scoring", "movesFromRefill", "useBoosterCombos", "nonRewardPreGameBoosters"});
        // From here on the asset's names differ from those in rules.json, so these members cannot
        // go through Pick.
        fields["matchConfig"] = rules.At("matches");
        fields["componentConfig"] = rules.At("components");
        // The lists hold names of assets, which AddEach makes on the way, and not the entries
        // themselves.
        fields["tileData"] = AddEach(rules.At("tiles"), &GameDataBuilder::AddTile);
        fields["layerData"] = AddEach(rules.At("layers"), &GameDataBuilder::AddLayer);
        fields["preGameBoosterData"] = AddEach(rules.At("preGameBoosters"), &GameDataBuilder::AddPreGameBooster);
        fields["powerUpData"] = AddEach(rules.At("powerUps"), &GameDataBuilder::AddPowerUp);
        fields["fixerData"] = AddEach(rules.At("fixers"), &GameDataBuilder::AddFixer);
        fields["luckConfigs"] = AddEach(rules.At("luckConfigs"), &GameDataBuilder::AddLuck);
        Complete("StaticData", "StaticData", fields);

        // The same rules are also written as two texts, from the typed form. The "2.0" text has to
        // be written first, because the loop below changes `config`.
        auto config = FromJsonValue<StaticConfiguration>(rules, "rules.json");
        m_build.AddText(GROUP, "StaticConfiguration_2.0", ToJson(config, {.omitDefaults = true}));
        for (const auto& legacy : FromJsonValue<std::vector<TileObjectConfig>>(rules.At("legacyTiles"))) {
            // A legacy tile takes the place of each tile of its type. If no tile has that type it
            // is not added.
            std::ranges::replace_if(config.tiles, [&](const auto& tile) { return tile.type == legacy.type; }, legacy);
        }
        m_build.AddText(GROUP, "StaticConfiguration", ToJson(config, {.omitDefaults = true}));
    }

    std::string AddBot(const Json& config) {
        return Complete("TobbinData", "Bots/" + config.At("name").AsString(), Json::MakeObject({{"data", config}}));
    }

    Json AddBots(const Json& bots) {
        using Bot = rules::TobbinBehaviourConfig;
        // The bots go out twice: as a table with a title row, which is served, and as one asset
        // each, whose names are returned.
        std::ostringstream table;
        korvel::CSV::WriteTitles<Bot>(table);
        for (const Bot& bot : FromJsonValue<std::vector<Bot>>(bots, "bots.json")) korvel::CSV::WriteObject(table, bot);
        Serve(m_build, "tobbinConfigs.csv", table.str());
        return AddEach(bots, &GameDataBuilder::AddBot);
    }

    ContentBuild& m_build;
};

}  // namespace

PACK_STEP(GameData, Make) {
    // A source tree without a config folder gets no game data, and that is no error.
    if (exists(build.Source("config"))) GameDataBuilder(build).Run();
}

}  // namespace quillby::pack
