/*
 * Keeps the preferences as one JSON object in memory, which the PreferenceFile service reads in
 * its constructor and writes back whole. The static methods reach it through File(). A change only
 * raises a flag, and the end-of-frame callback then writes once, however many keys changed in that
 * frame. A write that failed is remembered apart from that flag.
 */
#include "engine/platform/preferences.h"

#include "base/files.h"
#include "base/log.h"
#include "base/record/json.h"
#include "engine/application.h"
#include "engine/platform/folders.h"

namespace quillby::engine {
namespace {

class PreferenceFile : public Object {
public:
    PreferenceFile() {
        try {
            // Without a text to read, or when parsing throws, m_values stays the empty object it
            // was initialised with.
            if (const auto text = TryReadFile(m_path)) m_values.Members() = Json::Parse(*text).Members();
        } catch (const JsonError& error) {
            Log::Warning("The preferences are damaged and start afresh: {}", error.what());
        }
        OnFrame(FramePhase::EndOfFrame).Add(this, &PreferenceFile::SaveChanges);
    }
    ~PreferenceFile() override { Save(); }

    const Json* Find(std::string_view key) const { return m_values.Find(key); }

    void Set(std::string_view key, Json value) {
        const Json* old = Find(key);
        // Setting a key to the value it already holds raises no flag, so code that does so every
        // frame causes no writes.
        if (!old || *old != value) Edit()[key] = std::move(value);
    }

    // Raises the flag before the caller has changed anything, so call it only when a change
    // follows.
    Json& Edit() {
        m_hasChanged = true;
        return m_values;
    }

    void SaveChanges() {
        if (m_hasChanged) Save();
    }

    // Also what a write that failed left behind, for there may be room by now.
    void Save() {
        // The flag is cleared before the write. If that write fails, m_isBehind is set but
        // SaveChanges sees no change, so the disk is not tried again every frame; the next change,
        // an explicit Save or the destructor tries again.
        if (!std::exchange(m_hasChanged, false) && !m_isBehind) return;
        try {
            WriteFileAtomically(m_path, m_values.Dump(true));
            m_isBehind = false;
        } catch (const FileError& error) {
            m_isBehind = true;
            Log::Error("Cannot save the preferences: {}", error.what());
        }
    }

private:
    Path m_path = Folders::PersistentData() / "preferences.json";
    Json m_values = Json::MakeObject();
    bool m_hasChanged = false;
    bool m_isBehind = false;
};

PreferenceFile& File() {
    return Service<PreferenceFile>();
}

}  // namespace

int Preferences::GetInt(std::string_view key, int fallback) {
    const Json* value = File().Find(key);
    return value && value->IsInteger() ? static_cast<int>(value->AsInteger()) : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    const Json* value = File().Find(key);
    return value && value->IsNumber() ? static_cast<float>(value->AsReal()) : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    const Json* value = File().Find(key);
    return value && value->IsString() ? value->AsString() : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) {
    File().Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    File().Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    File().Set(key, value);
}

bool Preferences::HasKey(std::string_view key) {
    return File().Find(key) != nullptr;
}

void Preferences::DeleteKey(std::string_view key) {
    // Edit would mark a change even for a missing key, hence the check first.
    if (HasKey(key)) File().Edit().Erase(key);
}

void Preferences::DeleteAll() {
    File().Edit() = Json::MakeObject();
}

void Preferences::Save() {
    File().Save();
}

}  // namespace quillby::engine
