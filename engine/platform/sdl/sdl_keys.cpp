/*
 * Turns an SDL key code into the game's Key: letters, digits and F1 to F12 by their offset within
 * a run, the others through a table.
 */
#include "engine/platform/sdl/sdl_keys.h"

#include <utility>

namespace quillby::engine {
namespace {

// Several codes may share one Key. SDL's key codes leave Shift out, so a layout with plus above
// equals reports SDLK_EQUALS for that key.
constexpr std::pair<SDL_Keycode, Key> NAMED_KEYS[] = {
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_AC_BACK, Key::Escape},
    {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},
    {SDLK_SPACE, Key::Space},
    {SDLK_TAB, Key::Tab},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_PAGEUP, Key::PageUp},
    {SDLK_PAGEDOWN, Key::PageDown},
    {SDLK_LSHIFT, Key::Shift},
    {SDLK_RSHIFT, Key::Shift},
    {SDLK_LCTRL, Key::Control},
    {SDLK_RCTRL, Key::Control},
    {SDLK_LALT, Key::Alt},
    {SDLK_RALT, Key::Alt},
    {SDLK_BACKQUOTE, Key::BackQuote},
    {SDLK_MINUS, Key::Minus},
    {SDLK_KP_MINUS, Key::Minus},
    {SDLK_PLUS, Key::Plus},
    {SDLK_EQUALS, Key::Plus},
    {SDLK_KP_PLUS, Key::Plus},
    {SDLK_COMMA, Key::Comma},
    {SDLK_PERIOD, Key::Period},
    {SDLK_SLASH, Key::Slash},
    {SDLK_KP_DIVIDE, Key::Slash},
};

}  // namespace

Key KeyFromSdl(SDL_Keycode code) {
    // Relies on Key listing its letters consecutively, as SDL does: SDLK_c is 2 past SDLK_a and
    // gives Key::A + 2. The digits and function keys below need the same.
    if (code >= SDLK_a && code <= SDLK_z) return Key(int(Key::A) + code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9) return Key(int(Key::Digit0) + code - SDLK_0);
    if (code >= SDLK_F1 && code <= SDLK_F12) return Key(int(Key::F1) + code - SDLK_F1);
    for (const auto& [named, key] : NAMED_KEYS) {
        if (named == code) return key;
    }
    // Keypad digits end here too, being neither in the digit run nor in the table.
    return Key::None;
}

}  // namespace quillby::engine
