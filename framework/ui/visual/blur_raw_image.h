#pragma once

#include <string>

#include "engine/render/texture.h"
#include "framework/runtime/behaviour.h"

namespace quillby::korvel {

// Replaces the texture of its raw image by a smaller, blurred copy. Copies are shared through the `TextureCache`.
class BlurRawImage : public Behaviour {
public:
    static void Describe(Fields<BlurRawImage>& fields);

    // Starts blurring in the background for an image that will show it later, and gives the cache id.
    static std::string PreLoad(Ref<Texture> texture, int amount, int downScale);
    static std::string GetCacheId(const std::string& name, int amount, int downScale);

    int Amount() const { return m_amount; }
    int DownScale() const { return m_downScale; }
    // The copy is shown, or there was nothing to blur.
    bool IsReady() const { return m_isReady; }

    // Blurs the image's texture anew, as happens when a tag on the object gets content.
    void ForceBlur();

protected:
    void OnAwake() override { ForceBlur(); }
    void OnDestroyed() override { DropCopy(); }

private:
    void OnTagContentChanged() { ForceBlur(); }
    void Show(Ref<Texture> blurred, int request);
    void DropCopy();

    int m_amount = 0;     // The radius, in pixels of the copy.
    int m_downScale = 0;  // How often the size is halved.
    bool m_useTextureCache = true;
    bool m_useThreading = false;

    Ref<Texture> m_source;
    Ref<Texture> m_blurredTexture;
    int m_request = 0;  // Lets a blur that comes late see that it has been overtaken.
    bool m_isReady = false;
};

}  // namespace quillby::korvel
