#pragma once
#include <SDL2/SDL.h>

#include <cstdint>

namespace vantrel::platform {

// SDL keys to the native keyboard event's codes: key codes as on a desktop keyboard (A = 65,
// Enter = 13, Shift = 16, Control = 17, Command = 15, arrows 37 to 40, F1 = 112, numpad 0 = 96);
// unknown keys give 0.
uint32_t nativeKeyCode(SDL_Keycode key);
// The character the key types on a US layout with these modifiers; 0 for keys that type none.
uint32_t nativeCharCode(SDL_Keycode key, uint16_t modifiers);
// 0 standard, 1 left, 2 right, 3 numeric keypad.
uint32_t nativeKeyLocation(SDL_Scancode scancode);

} // namespace vantrel::platform
