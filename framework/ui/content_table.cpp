/*
 * Turns held values into the booleans and label texts that a view needs. Both conversions settle
 * none first and then try the number types one by one, because a value does not answer to a wider
 * or narrower type than its own.
 */
#include "framework/ui/content_table.h"

#include "base/text.h"
#include "base/time.h"
#include "engine/assets/asset.h"
#include "engine/math.h"
#include "engine/scene/scene_element.h"

namespace quillby::korvel {

InvalidCastError::InvalidCastError(const std::type_info& held, const std::type_info& wanted)
    : runtime_error(fmt::format("Invalid cast of content from {} to {}", ClassNameOf(held), ClassNameOf(wanted))) {}

bool ContentValue::IsNone() const {
    // An object that is gone leaves the any filled, so its reference has to be looked at as well.
    return !m_value.has_value() || (m_value.type() == typeid(Ref<Object>) && !AsObject());
}

Ref<Object> ContentValue::AsObject() const {
    const auto* object = std::any_cast<Ref<Object>>(&m_value);
    return object ? *object : Ref<Object>();
}

bool ContentValue::ToBoolean() const {
    if (IsNone()) return false;
    if (Is<int>()) return As<int>() != 0;
    if (Is<int64_t>()) return As<int64_t>() != 0;
    if (Is<float>()) return As<float>() != 0;
    if (Is<double>()) return As<double>() != 0;
    // Of the values that are not text, only a bool passes here; another type throws an
    // InvalidCastError.
    if (!Is<std::string>()) return As<bool>();

    const std::string text = ToLower(Trim(As<std::string>()));
    // " TRUE " passes, while "1" and an empty text throw.
    if (text != "true" && text != "false") throw std::invalid_argument("Not a boolean: " + text);
    return text == "true";
}

std::string ContentValue::ToText() const {
    if (IsNone()) return {};
    // Has to precede the numbers, since an enumeration is held as its integer and would show as
    // one.
    if (!m_enumName.empty()) return std::string(m_enumName);
    if (Is<std::string>()) return As<std::string>();
    if (Is<bool>()) return As<bool>() ? "True" : "False";
    if (Is<int>()) return fmt::to_string(As<int>());
    if (Is<int64_t>()) return fmt::to_string(As<int64_t>());
    if (Is<float>()) return fmt::to_string(As<float>());
    if (Is<double>()) return fmt::to_string(As<double>());
    if (Is<DateTime>()) return As<DateTime>().ToString();
    if (Is<TimeSpan>()) {
        const auto span = As<TimeSpan>();
        // Days are folded into the hours: 1 day, 2 hours, 3 minutes and 4 seconds give 26:03:04.
        return fmt::format("{:02}:{:02}:{:02}", span.Days() * 24 + span.Hours(), span.Minutes(), span.Seconds());
    }
    if (Is<Vec3>()) return engine::ToString(As<Vec3>());
    if (Is<Color>()) return engine::ToString(As<Color>());
    if (const auto element = AsObject().As<SceneElement>()) return element->Name();
    if (const auto asset = AsObject().As<Asset>()) return asset->Name();
    return ClassNameOf(m_value.type());
}

ContentTable::ContentTable(std::initializer_list<Entry> entries) {
    // A key listed twice keeps its later value.
    for (const auto& [key, value] : entries) (*m_entries)[key] = value;
}

}  // namespace quillby::korvel
