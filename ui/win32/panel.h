// The panel window class: a container with a two-pixel soft frame outside
// its client area and a one-pixel raised bevel inside it, so that its
// children's positions are relative to the inner area as designed. It
// passes its children's notifications on to the window that holds it.
#pragma once

#include <windows.h>

namespace tavlora::win32 {

inline constexpr wchar_t kPanelClassName[] = L"TPanel";

void RegisterPanelClass(HINSTANCE instance);

}  // namespace tavlora::win32
