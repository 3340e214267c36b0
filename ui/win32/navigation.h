// Keyboard moves that the dialog manager does not make the way the window
// wants them: arrow keys on a button (and on the focused panel) move to the
// previous or next control of the same container in tab order, tab stop or
// not, wrapping around; a focused button looks like the default button;
// Tab from the focused panel enters the panel; Ctrl+Tab does nothing. Tab elsewhere, Enter on a
// button and text selection on entering an edit stay with IsDialogMessageW.
#pragma once

#include <windows.h>

namespace tavlora::win32 {

// Gives `target` the focus; an edit gets its whole text selected, as when
// Tab enters it.
void FocusControl(HWND target);

// Moves the focus from the designed control `from` to its neighbour in its
// container's tab order.
void MoveFocusInContainer(HWND from, bool forward);

// Gives the focus to the first tab stop inside `container`.
void EnterContainer(HWND container);

// True for the four arrow keys.
bool IsArrowKey(WPARAM key);

// Subclasses a push button: arrow keys as above, default look while focused,
// Ctrl+Tab ignored.
void InstallButtonKeys(HWND button);

// Subclasses an edit so that Ctrl+Tab, which the dialog manager would treat
// as Tab, does nothing.
void InstallEditKeys(HWND edit);

// True for a Ctrl+Tab key press.
bool IsControlTab(const MSG* key);

}  // namespace tavlora::win32
