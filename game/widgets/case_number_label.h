#pragma once

#include <string>

#include "game/prelude.h"

namespace quillby::game {

// The number of the case the player is on, or of the secret report; hidden while there is none. On the map it keeps
// the number from when the map opened, so that a case solved there is counted once the map has moved on.
class CaseNumberLabel : public Behaviour {
public:
    // The progress with which the map opened, which it keeps until it has moved on; 0 for each off the map. Defined
    // beside the world scene, which holds it.
    struct MapStart {
        int chapterProgress = 0;
        int secretReportProgress = 0;
    };

    static void Describe(Fields<CaseNumberLabel>& fields);
    static MapStart MapStartProgress();

    void UpdateValue();

protected:
    void OnStart() override;

private:
    std::string m_localizationArgumentName;  // Empty to set the label's whole text.
    bool m_isSecrets = false;
};

}  // namespace quillby::game
