#pragma once

#include <string>
#include <vector>

#include "game/prelude.h"

// How an experiment is written down for those who publish it. The game never reads these.
namespace quillby::game {

class ClientData;
class EconomyData;
class ProgressionData;

class ABTestConfig : public Behaviour {
public:
    static void Describe(Fields<ABTestConfig>& fields);

private:
    std::string m_vantorRuleDev;
    std::string m_vantorRuleStag;
    std::string m_vantorRuleProd;
    std::string m_googleSheetsSource;
    Ref<EconomyData> m_economyData;
    Ref<ProgressionData> m_progressionData;
    Ref<ClientData> m_clientData;
};

// Names the fields of one record that the experiment changes.
class ABTestOverride : public Behaviour {
public:
    static void Describe(Fields<ABTestOverride>& fields);

    const std::vector<std::string>& OverriddenFields() const { return m_overriddenFields; }
    virtual const Type& ClassType() const = 0;

    void CheckContent(ContentCheck& check) override;

private:
    std::vector<std::string> m_overriddenFields;
};

class ClientABTestOverride : public ABTestOverride {
public:
    const Type& ClassType() const override;
};

class EconomyABTestOverride : public ABTestOverride {
public:
    const Type& ClassType() const override;
};

class ProgressionABTestOverride : public ABTestOverride {
public:
    const Type& ClassType() const override;
};

}  // namespace quillby::game
