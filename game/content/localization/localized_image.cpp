/*
 * Picks a sprite or texture by name for the current locale and puts it on the image component
 * beside it. The component asks its data asset once when it wakes and again at each
 * `LocalizationChanged`, and the asset reads the locale from the `Localizer`, which therefore has
 * to exist by then.
 */
#include "game/content/localization/localized_image.h"

#include "base/text.h"
#include "engine/ui/image.h"
#include "framework/runtime/korvel_events.h"
#include "game/content/localization/localizer.h"
#include "shared/config/lookup.h"

namespace quillby::game {

ASSET(LocalizedImageData);
COMPONENT(LocalizedImage);

void LocalizedImageData::Pictures::Describe(Fields<Pictures>& fields) {
    FIELD(sprite);
    FIELD(texture);
}

void LocalizedImageData::ImageLocalization::Describe(Fields<ImageLocalization>& fields) {
    // The base brings in `sprite` and `texture`, so a localised version is written with the same
    // fields as the picture itself.
    fields.Base<Pictures>();
    FIELD(locale);
}

void LocalizedImageData::ImageData::Describe(Fields<ImageData>& fields) {
    fields.Base<Pictures>();
    FIELD(name);
    FIELD(localizations);
}

void LocalizedImageData::Describe(Fields<LocalizedImageData>& fields) {
    FIELD(m_images);
}

template <class T>
Ref<T> LocalizedImageData::Find(std::string_view name, Ref<T> Pictures::* picture) const {
    const ImageData* image = FindBy(m_images, &ImageData::name, name);
    if (!image) return nullptr;
    const Pictures* local =
        FindBy(image->localizations, &ImageLocalization::locale, Localizer::Instance()->CurrentLocale());
    return local && local->*picture ? local->*picture : image->*picture;
}

Ref<Sprite> LocalizedImageData::GetSprite(std::string_view name) const {
    return Find(name, &Pictures::sprite);
}

Ref<Texture> LocalizedImageData::GetTexture(std::string_view name) const {
    return Find(name, &Pictures::texture);
}

std::vector<std::string> LocalizedImageData::ValidIds() const {
    std::vector<std::string> ids;
    for (const ImageData& image : m_images) ids.push_back(image.name);
    return ids;
}

void LocalizedImage::Describe(Fields<LocalizedImage>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_data);
    FIELD(m_name);
}

void LocalizedImage::OnAwake() {
    EventManager::Register<KorvelEvents::LocalizationChanged>(this, &LocalizedImage::UpdateSprite);
    // The event tells only of later changes, so the first picture has to be set here.
    UpdateSprite();
}

void LocalizedImage::UpdateSprite() {
    // Without a name the picture that is already set stays.
    if (Trim(m_name).empty()) return;
    // An `Image` takes precedence; the `RawImage` is looked for only when there is none.
    if (const Ref<Image> image = GetComponent<Image>()) {
        image->SetSprite(m_data->GetSprite(m_name));
    } else if (const Ref<RawImage> rawImage = GetComponent<RawImage>()) {
        rawImage->SetTexture(m_data->GetTexture(m_name));
    }
}

}  // namespace quillby::game
