/*
 * Makes smaller, blurred copies of textures and shows them on a raw image. With the cache, a copy
 * is made once per id and the component waits for it; without, the component owns its copy and
 * destroys it. Each ForceBlur takes a new request number, and Show ignores results that carry an
 * older one.
 */
#include "framework/ui/visual/blur_raw_image.h"

#include "engine/ui/image.h"
#include "framework/ui/visual/texture_cache.h"
#include "framework/util/texture_extensions.h"

namespace quillby::korvel {
namespace {

void Blur(Ref<Texture> source, int amount, int downScale, bool inBackground, Callback<Ref<Texture>> done) {
    // Each step halves the size: 1024 with a downScale of 2 gives 256, while 3 would give 0 and is
    // raised to 1.
    const int width = std::max(source->Width() >> downScale, 1);
    const int height = std::max(source->Height() >> downScale, 1);
    const auto finish = [done, id = BlurRawImage::GetCacheId(source->Name(), amount, downScale)](Ref<Texture> blurred) {
        blurred->SetName(id);
        done(blurred);
    };
    if (inBackground) {
        TextureExtensions::ResampleAndBlurAsync(source, TextureCache::Instance(), width, height, amount, finish);
    } else {
        finish(TextureExtensions::ResampleAndBlur(source, width, height, amount));
    }
}

// Unless the copy is there or on its way.
std::string BlurIntoCache(Ref<Texture> source, int amount, int downScale, bool inBackground) {
    const std::string id = BlurRawImage::GetCacheId(source->Name(), amount, downScale);
    const auto cache = TextureCache::Instance();
    if (cache->IsPreLoading(id) || cache->Get(id)) return id;
    // Announced before the blur starts, since a blur in the foreground calls Cache before Blur
    // returns; announcing afterwards would leave the id pending.
    cache->PreLoad(id);
    Blur(source, amount, downScale, inBackground, [cache, id](Ref<Texture> blurred) { cache->Cache(id, blurred); });
    return id;
}

}  // namespace

COMPONENT(BlurRawImage);

void BlurRawImage::Describe(Fields<BlurRawImage>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_amount);
    FIELD(m_downScale);
    FIELD(m_useTextureCache);
    FIELD(m_useThreading);
    METHOD(OnTagContentChanged);
}

std::string BlurRawImage::PreLoad(Ref<Texture> texture, int amount, int downScale) {
    return BlurIntoCache(texture, amount, downScale, true);
}

std::string BlurRawImage::GetCacheId(const std::string& name, int amount, int downScale) {
    return fmt::format("Blurred_{}_{}_{}", name, amount, downScale);
}

void BlurRawImage::ForceBlur() {
    const Ref<Texture> shown = GetComponent<RawImage>()->GetTexture();
    // If the image already shows this component's copy, the old source stays, so that a copy is
    // not blurred again. The check has to come before DropCopy clears m_blurredTexture.
    if (!shown || shown != m_blurredTexture) m_source = shown;
    DropCopy();
    const int request = ++m_request;
    // Set before the blur, because Show may run within the calls below and turn it to true.
    m_isReady = !m_source;
    if (!m_source) return;

    if (m_useTextureCache) {
        const std::string id = BlurIntoCache(m_source, m_amount, m_downScale, m_useThreading);
        TextureCache::Instance()->WaitPreLoad(
            id, {this, [this, request](Ref<Texture> blurred) { Show(blurred, request); }});
    } else {
        Blur(m_source, m_amount, m_downScale, m_useThreading, [self = Ref(this), request](Ref<Texture> blurred) {
            if (self) self->Show(blurred, request);
            // A copy that Show refused, or whose component is gone, has no other owner.
            if (!self || self->m_blurredTexture != blurred) Destroy(blurred);
        });
    }
}

void BlurRawImage::Show(Ref<Texture> blurred, int request) {
    if (request != m_request) return;
    m_blurredTexture = blurred;
    GetComponent<RawImage>()->SetTexture(blurred);
    m_isReady = true;
}

void BlurRawImage::DropCopy() {
    if (!m_useTextureCache) Destroy(m_blurredTexture);
    m_blurredTexture = nullptr;
}

}  // namespace quillby::korvel
