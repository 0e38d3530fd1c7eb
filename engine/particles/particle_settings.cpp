/*
 * Names the authored fields of a particle system for records, and gives ranges and bursts JSON
 * forms of their own. Both Read functions replace what the target held rather than adding to it.
 */
#include "engine/particles/particle_settings.h"

#include "base/text.h"
#include "engine/animation/keys.h"
#include "engine/animation/random.h"
#include "engine/render/sprite.h"

namespace quillby::engine {

float FloatRange::Draw() const {
    // Equal ends give the value itself, with no random number drawn.
    return min == max ? min : Random::Range(min, max);
}

void ParticleSettings::Describe(Fields<ParticleSettings>& fields) {
    // Added by hand, because records call it "rate" and not by the member's name.
    fields.Add("rate", &ParticleSettings::rateOverTime);
    FIELD(rateOverDistance);
    FIELD(bursts);
    FIELD(duration);
    FIELD(delay);
    FIELD(loop);
    FIELD(prewarm);
    FIELD(autoPlay);
    FIELD(worldSpace);
    FIELD(unscaledTime);
    FIELD(maxParticles);
    FIELD(endAction);
    FIELD(shape);
    FIELD(radius);
    FIELD(box);
    FIELD(direction);
    FIELD(spread);
    FIELD(life);
    FIELD(speed);
    FIELD(size);
    FIELD(rotation);
    FIELD(spin);
    FIELD(colors);
    FIELD(gravity);
    FIELD(drag);
    FIELD(sizeOverLife);
    FIELD(alphaOverLife);
    FIELD(colorOverLife);
    FIELD(sprite);
    FIELD(sprites);
    FIELD(frameCycles);
    FIELD(alignToVelocity);
    FIELD(stretch);
}

}  // namespace quillby::engine

namespace quillby {

void Codec<engine::FloatRange>::Read(engine::FloatRange& range, const Json& json, const ReadOptions&) {
    const auto number = [](const Json& value) { return static_cast<float>(value.AsReal()); };
    // Checked before the items are indexed below. A lone number fills both ends: 3 becomes min 3
    // and max 3.
    if (json.IsArray() && json.Items().size() != 2) throw JsonError("expected a number or [min, max]");
    range.min = number(json.IsArray() ? json.Items()[0] : json);
    range.max = number(json.IsArray() ? json.Items()[1] : json);
}

Json Codec<engine::FloatRange>::Write(const engine::FloatRange& range, const WriteOptions&) {
    // Equal ends are written as a pair too, so a 3 that was read goes out as [3, 3], which reads
    // as the same range.
    return Json::MakeArray({range.min, range.max});
}

void Codec<std::vector<engine::Burst>>::Read(std::vector<engine::Burst>& bursts, const Json& json, const ReadOptions&) {
    // Cleared ahead of the null check, so null means no bursts, not the previous ones.
    bursts.clear();
    if (json.IsNull()) return;
    for (const engine::WrittenKey& key : engine::ParseKeys(json)) bursts.push_back({key.time, key.Number()});
}

Json Codec<std::vector<engine::Burst>>::Write(const std::vector<engine::Burst>& bursts, const WriteOptions&) {
    std::vector<std::string> keys;
    for (const auto& [time, count] : bursts) keys.push_back(fmt::format("{}={}", time, count));
    return Join(keys, "; ");
}

}  // namespace quillby
