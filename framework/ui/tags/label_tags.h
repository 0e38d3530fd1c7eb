#pragma once

#include "base/time.h"
#include "framework/ui/ui_view.h"

// Content tags that write to their object's label. Each says which values it takes.
namespace quillby::korvel {

// Anything, as text.
class LabelTag : public ContentTag {
public:
    static void Describe(Fields<LabelTag>& fields);
    void SetContent(const ContentValue& value) override;

private:
    std::string m_prefix;
};

// A float, with 1 for 100%.
class PercentageLabelTag : public ContentTag {
public:
    void SetContent(const ContentValue& value) override;
};

// A TimeSpan, as a countdown. `SpacedHMS` is the top bar's "9m 18s", for the popups shown under it.
class TimerTag : public ContentTag {
public:
    NESTED_ENUMERATION(Format, LongSemicolon, ShortSemicolon, LongHMS, ShortHMS, MediumHMS, SpacedHMS);

    static void Describe(Fields<TimerTag>& fields);
    void SetContent(const ContentValue& value) override;
    Format TimeFormat() const { return m_format; }

private:
    std::string CountdownText(TimeSpan span) const;

    Format m_format = Format::ShortHMS;
    bool m_showClockIcon = false;
};

// An int64_t, with the separators of whatever language is current; or a text, as it is. An offset shows
// a number counted from zero as a player counts, from one.
class NumberTag : public ContentTag {
public:
    static void Describe(Fields<NumberTag>& fields);
    void SetContent(const ContentValue& value) override;

private:
    void OnAwake() override;
    void Show() const;

    std::string m_prefix;
    int m_offset = 0;
    int64_t m_value = 0;
    std::optional<std::string> m_strValue;
};

}  // namespace quillby::korvel
