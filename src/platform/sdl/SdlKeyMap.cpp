/*
 * Translates SDL key events into the three numbers a native keyboard event carries: a key code, a
 * character code and a location. The functions are pure and independent, so they can be called in
 * any order. Key and character codes come from the SDL keycode, while location needs the scancode,
 * because left and right keys, or Enter and keypad Enter, share one key code. Runs that SDL
 * numbers consecutively are mapped by offset and the rest by a switch, with 0 as the answer for a
 * key that has no entry.
 */
#include "platform/sdl/SdlKeyMap.h"

#include <cstring>

namespace vantrel::platform {

uint32_t nativeKeyCode(SDL_Keycode key) {
    // SDL names letter keys by their lowercase character, so the offset moves them to the
    // uppercase code whatever Shift does: SDLK_c gives 65 + 2 = 67.
    if (key >= SDLK_a && key <= SDLK_z) return uint32_t('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return uint32_t('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return uint32_t(112 + (key - SDLK_F1));
    // Only 1 to 9 fit this range, since SDL places keypad 0 after keypad 9; it has its own case
    // below. Keypad 7 gives 97 + 6 = 103.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return uint32_t(97 + (key - SDLK_KP_1));
    switch (key) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN: case SDLK_KP_ENTER: return 13;
    case SDLK_LGUI: case SDLK_RGUI: return 15;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return 16;
    case SDLK_LCTRL: case SDLK_RCTRL: return 17;
    case SDLK_LALT: case SDLK_RALT: return 18;
    case SDLK_PAUSE: return 19;
    case SDLK_CAPSLOCK: return 20;
    case SDLK_ESCAPE: return 27;
    case SDLK_SPACE: return 32;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_END: return 35;
    case SDLK_HOME: return 36;
    case SDLK_LEFT: return 37;
    case SDLK_UP: return 38;
    case SDLK_RIGHT: return 39;
    case SDLK_DOWN: return 40;
    case SDLK_INSERT: return 45;
    case SDLK_DELETE: return 46;
    case SDLK_KP_0: return 96;
    case SDLK_KP_MULTIPLY: return 106;
    case SDLK_KP_PLUS: return 107;
    case SDLK_KP_MINUS: return 109;
    case SDLK_KP_PERIOD: return 110;
    case SDLK_KP_DIVIDE: return 111;
    case SDLK_SEMICOLON: return 186;
    case SDLK_EQUALS: return 187;
    case SDLK_COMMA: return 188;
    case SDLK_MINUS: return 189;
    case SDLK_PERIOD: return 190;
    case SDLK_SLASH: return 191;
    case SDLK_BACKQUOTE: return 192;
    case SDLK_LEFTBRACKET: return 219;
    case SDLK_BACKSLASH: return 220;
    case SDLK_RIGHTBRACKET: return 221;
    case SDLK_QUOTE: return 222;
    default: return 0;
    }
}

uint32_t nativeCharCode(SDL_Keycode key, uint16_t mod) {
    const bool shift = (mod & KMOD_SHIFT) != 0;
    if (key >= SDLK_a && key <= SDLK_z) {
        // Shift and Caps Lock cancel each other, so this is an exclusive or: either one alone
        // gives 'A', both together give 'a'. Caps Lock affects letters only.
        const bool upper = shift != ((mod & KMOD_CAPS) != 0);
        return uint32_t((upper ? 'A' : 'a') + (key - SDLK_a));
    }
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return uint32_t('1' + (key - SDLK_KP_1));
    switch (key) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN: case SDLK_KP_ENTER: return 13;
    case SDLK_ESCAPE: return 27;
    case SDLK_DELETE: return 127;
    case SDLK_KP_0: return '0';
    case SDLK_KP_MULTIPLY: return '*';
    case SDLK_KP_PLUS: return '+';
    case SDLK_KP_MINUS: return '-';
    case SDLK_KP_PERIOD: return '.';
    case SDLK_KP_DIVIDE: return '/';
    default: break;
    }
    // Printable keys of a US layout and what they type with shift.
    static const char plain[] = "0123456789 -=[]\\;',./`";
    // The two strings are matched by position and must keep the same length and order: '2' is at
    // index 2 in the first, so Shift gives '@'.
    static const char shifted[] = ")!@#$%^&*( _+{}|:\"<>?~";
    // SDL keycodes for keys without a character have a high bit set, and strchr would cut them
    // down to a char: Caps Lock would then be found as '9'. Zero is excluded because strchr would
    // match the terminator.
    if (key > 0 && key < 128) {
        if (const char* p = std::strchr(plain, int(key)); p && *p)
            return uint32_t(static_cast<unsigned char>(shift ? shifted[p - plain] : *p));
    }
    return 0;
}

uint32_t nativeKeyLocation(SDL_Scancode scancode) {
    switch (scancode) {
    case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_LALT: case SDL_SCANCODE_LGUI: return 1;
    case SDL_SCANCODE_RSHIFT: case SDL_SCANCODE_RCTRL: case SDL_SCANCODE_RALT: case SDL_SCANCODE_RGUI: return 2;
    default: break;
    }
    // Relies on SDL numbering the scancodes from keypad divide to keypad period without a gap,
    // Enter and the digits included.
    if (scancode >= SDL_SCANCODE_KP_DIVIDE && scancode <= SDL_SCANCODE_KP_PERIOD) return 3;
    return 0;
}

} // namespace vantrel::platform
