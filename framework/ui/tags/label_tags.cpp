/*
 * Turns values from a view into the text of a label: plain text, percentages, countdowns or
 * formatted numbers. Most of the work is a direct conversion when the value arrives. The number
 * tag also stores what it was given, so that it can write the label again when the localization
 * changes.
 */
#include "framework/ui/tags/label_tags.h"

#include "engine/ui/text.h"
#include "framework/runtime/korvel_events.h"
#include "framework/util/formatting.h"

namespace quillby::korvel {

COMPONENT(LabelTag);
COMPONENT(PercentageLabelTag);
COMPONENT(TimerTag);
COMPONENT(NumberTag);

void LabelTag::Describe(Fields<LabelTag>& fields) {
    fields.Base<ContentTag>();
    FIELD(m_prefix);
}

void LabelTag::SetContent(const ContentValue& value) {
    // A missing value is written as "null" without the prefix.
    GetComponent<Text>()->SetText(value.IsNone() ? "null" : m_prefix + value.ToText());
}

void PercentageLabelTag::SetContent(const ContentValue& value) {
    // The fraction is scaled and rounded to a whole number, so 0.256 becomes "26%". A missing
    // value gives "0" without a percent sign.
    GetComponent<Text>()->SetText(value.IsNone() ? "0" : fmt::format("{}%", RoundToInt(value.As<float>() * 100)));
}

void TimerTag::Describe(Fields<TimerTag>& fields) {
    fields.Base<ContentTag>();
    FIELD(m_format);
    FIELD(m_showClockIcon);
}

void TimerTag::SetContent(const ContentValue& value) {
    GetComponent<Text>()->SetText(CountdownText(value.As<TimeSpan>()));
}

std::string TimerTag::CountdownText(TimeSpan span) const {
    switch (m_format) {
        case Format::ShortSemicolon: return Formatting::FormatCountdownShort(span);
        case Format::LongHMS: return Formatting::FormatCountdownHMS(span, m_showClockIcon);
        case Format::ShortHMS: return Formatting::FormatCountdownHMSShort(span, m_showClockIcon);
        case Format::MediumHMS: return Formatting::FormatCountdownHMSMedium(span, m_showClockIcon);
        case Format::SpacedHMS: return Formatting::FormatCountdownTournamentTimeWithSpace(span, m_showClockIcon);
        // LongSemicolon has no case of its own and ends up here. Like ShortSemicolon, it takes no
        // account of the clock icon setting.
        default: return Formatting::FormatCountdown(span);
    }
}

void NumberTag::Describe(Fields<NumberTag>& fields) {
    fields.Base<ContentTag>();
    FIELD(m_prefix);
    FIELD(m_offset);
}

void NumberTag::OnAwake() {
    EventManager::Register<KorvelEvents::LocalizationChanged>(this, &NumberTag::Show);
}

void NumberTag::SetContent(const ContentValue& value) {
    if (value.Is<std::string>()) {
        m_strValue = value.As<std::string>();
    } else {
        // The conversion comes before the reset, so a value of the wrong type throws with the
        // stored text still in place. The reset is needed because Show prefers a stored text over
        // the number.
        m_value = value.As<int64_t>();
        m_strValue.reset();
    }
    Show();
}

void NumberTag::Show() const {
    // The offset applies to numbers only, while the prefix goes before both. With prefix "#" and
    // offset 1, the number 4 shows as "#5" and the text "4" as "#4".
    GetComponent<Text>()->SetText(m_prefix + (m_strValue ? *m_strValue : Formatting::FormatNumber(m_value + m_offset)));
}

}  // namespace quillby::korvel
