#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/sprite.h"
#include "game/prelude.h"

namespace quillby::game {

// Pictures that differ by language. One without a version for the current locale gives its own.
class LocalizedImageData : public Asset {
public:
    struct Pictures {
        static void Describe(Fields<Pictures>& fields);

        Ref<Sprite> sprite;
        Ref<Texture> texture;
    };

    struct ImageLocalization : Pictures {
        static void Describe(Fields<ImageLocalization>& fields);

        std::string locale;
    };

    struct ImageData : Pictures {
        static void Describe(Fields<ImageData>& fields);

        std::string name;
        std::vector<ImageLocalization> localizations;
    };

    static void Describe(Fields<LocalizedImageData>& fields);

    Ref<Sprite> GetSprite(std::string_view name) const;
    Ref<Texture> GetTexture(std::string_view name) const;
    std::vector<std::string> ValidIds() const;

private:
    template <class T>
    Ref<T> Find(std::string_view name, Ref<T> Pictures::* picture) const;

    std::vector<ImageData> m_images;
};

// Keeps the `Image` or `RawImage` beside it in the current language.
class LocalizedImage : public Behaviour {
public:
    static void Describe(Fields<LocalizedImage>& fields);

    void UpdateSprite();

protected:
    void OnAwake() override;

private:
    Ref<LocalizedImageData> m_data;
    std::string m_name;
};

}  // namespace quillby::game
