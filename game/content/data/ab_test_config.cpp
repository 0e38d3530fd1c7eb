/*
 * Registers the experiment components and checks that the fields an override names do exist. The
 * check sits in the base class and asks ClassType for the record to search, so the three kinds of
 * override differ just in the configuration type they return.
 */
#include "game/content/data/ab_test_config.h"

#include "game/content/data/configuration_data.h"
#include "shared/config/lookup.h"

namespace quillby::game {

COMPONENT(ABTestConfig);
COMPONENT(ClientABTestOverride);
COMPONENT(EconomyABTestOverride);
COMPONENT(ProgressionABTestOverride);

void ABTestConfig::Describe(Fields<ABTestConfig>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_vantorRuleDev);
    FIELD(m_vantorRuleStag);
    FIELD(m_vantorRuleProd);
    FIELD(m_googleSheetsSource);
    FIELD(m_economyData);
    FIELD(m_progressionData);
    FIELD(m_clientData);
}

void ABTestOverride::Describe(Fields<ABTestOverride>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_overriddenFields);
}

void ABTestOverride::CheckContent(ContentCheck& check) {
    for (const std::string& name : m_overriddenFields) {
        // Names are matched exactly against the described fields of that record. Each unknown name
        // gets its own error, and an empty list passes.
        if (!FindBy(ClassType().fields, &Field::name, name)) check.Error("the record has no field " + name);
    }
}

const Type& ClientABTestOverride::ClassType() const {
    return TypeOf<ClientConfiguration>();
}

const Type& EconomyABTestOverride::ClassType() const {
    return TypeOf<EconomyConfiguration>();
}

const Type& ProgressionABTestOverride::ClassType() const {
    return TypeOf<ProgressionConfiguration>();
}

}  // namespace quillby::game
