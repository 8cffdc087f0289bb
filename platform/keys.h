// DirectInput scan codes: the numbers the game tests keys by, whatever the
// machine's own keyboard codes are. The SDL back end maps its scancodes onto
// these in one table (platform/sdl/sdl_keymap.cpp).
#pragma once

namespace vantrell::Key {

inline constexpr int Escape = 0x01;
inline constexpr int Backspace = 0x0E;
inline constexpr int I = 0x17;
inline constexpr int P = 0x19;
inline constexpr int Return = 0x1C;
inline constexpr int S = 0x1F;
inline constexpr int H = 0x23;
inline constexpr int L = 0x26;
inline constexpr int C = 0x2E;
inline constexpr int M = 0x32;
inline constexpr int Space = 0x39;
inline constexpr int RightCtrl = 0x9D;
inline constexpr int Pause = 0xC5;
inline constexpr int Up = 0xC8;
inline constexpr int Left = 0xCB;
inline constexpr int Right = 0xCD;
inline constexpr int Down = 0xD0;

// Scan codes run from 0 to 255.
inline constexpr int Count = 256;

}  // namespace vantrell::Key
