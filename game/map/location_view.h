#pragma once

#include <string>

#include "game/prelude.h"

namespace quillby {
struct Location;
}

namespace quillby::game {

class LocationData;

// A location's pin on the map. It finds its place in the progression and its picture in the content, again whenever
// the chapter's content arrives or the locations change.
class LocationView : public UIView {
public:
    static void Describe(Fields<LocationView>& fields);

    const std::string& Id() const { return m_id; }
    const quillby::Location* Location() const { return m_location; }
    Ref<LocationData> Data() const { return m_data; }
    void SetData(Ref<LocationData> data) { m_data = data; }

    void Init();

protected:
    void OnAwake() override;

private:
    std::string m_id;
    const quillby::Location* m_location = nullptr;
    Ref<LocationData> m_data;
};

// The name plate of a location that a reward points at.
class LocationRewardView : public UIView {
public:
    static void Describe(Fields<LocationRewardView>& fields);

    void SetLocation(const quillby::Location& location);
};

}  // namespace quillby::game
