/*
 * Puts a subclass procedure in front of each button and edit, and moves the focus by looking up
 * neighbours in the design. A key takes two steps: the control first claims it in its
 * WM_GETDLGCODE answer, or the dialog manager would act on it, and then handles or drops it when
 * it arrives. Focus moves go from a window's identifier to its design entry, along the tab order,
 * and back through ControlId to a window.
 */
#include "navigation.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "Project1.h"
#include "control_ids.h"

namespace tavlora::win32 {
namespace {

using design::ControlDesign;

// Ctrl+Tab moves nothing: the focused control claims it from the dialog
// manager and then drops it (the key and the tab character it may produce).
bool IsCtrlTab(const MSG* key) {
    // The pointer is null when WM_GETDLGCODE asks about the control in general and not about one
    // key.
    return key && key->message == WM_KEYDOWN && key->wParam == VK_TAB && (GetKeyState(VK_CONTROL) & 0x8000);
}

bool SwallowsCtrlTab(UINT message, WPARAM wParam) {
    const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    return control && ((message == WM_KEYDOWN && wParam == VK_TAB) || (message == WM_CHAR && wParam == L'\t'));
}

LRESULT CALLBACK EditKeys(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    return RunGuarded<LRESULT>(
        [&]() -> LRESULT {
            if (message == WM_GETDLGCODE) {
                // The edit's own answer is kept and only added to, since its flags tell the dialog
                // manager to select the text on Tab.
                LRESULT code = DefSubclassProc(edit, message, wParam, lParam);
                if (IsCtrlTab(reinterpret_cast<const MSG*>(lParam))) code |= DLGC_WANTTAB;
                return code;
            }
            if (SwallowsCtrlTab(message, wParam)) return 0;
            // Removal must name the same procedure and identifier 0 as the installation; the
            // message still goes on to the edit's own procedure.
            if (message == WM_NCDESTROY) RemoveWindowSubclass(edit, EditKeys, 0);
            return DefSubclassProc(edit, message, wParam, lParam);
        },
        0);
}

// Posted to a button when its focus changes: the default look is applied
// once the dialog manager has finished its own default-button bookkeeping,
// which would otherwise undo a style set during WM_SETFOCUS.
const UINT kApplyDefaultLook = WM_APP + 1;

LRESULT CALLBACK ButtonKeys(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    return RunGuarded<LRESULT>(
        [&]() -> LRESULT {
            switch (message) {
                case WM_GETDLGCODE: {
                    LRESULT code = DefSubclassProc(button, message, wParam, lParam);
                    const MSG* key = reinterpret_cast<const MSG*>(lParam);
                    // Arrows are claimed just for the key being asked about, so the button's
                    // answer for other keys stays unchanged.
                    if (key && key->message == WM_KEYDOWN && IsArrowKey(key->wParam)) code |= DLGC_WANTARROWS;
                    if (IsCtrlTab(key)) code |= DLGC_WANTTAB;
                    return code;
                }
                case WM_CHAR:
                    if (SwallowsCtrlTab(message, wParam)) return 0;
                    break;
                case WM_KEYDOWN:
                    if (IsArrowKey(wParam)) {
                        MoveFocusInContainer(button, wParam == VK_RIGHT || wParam == VK_DOWN);
                        return 0;
                    }
                    if (SwallowsCtrlTab(message, wParam)) return 0;
                    break;
                case WM_SETFOCUS:
                case WM_KILLFOCUS: PostMessageW(button, kApplyDefaultLook, 0, 0); break;
                case kApplyDefaultLook:
                    // The focus is looked up now and not when the message was posted, so after
                    // several quick changes the look follows the latest state.
                    SendMessageW(button, BM_SETSTYLE, GetFocus() == button ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
                    return 0;
                case WM_NCDESTROY: RemoveWindowSubclass(button, ButtonKeys, 0); break;
            }
            return DefSubclassProc(button, message, wParam, lParam);
        },
        0);
}

}  // namespace

bool IsArrowKey(WPARAM key) { return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN; }

void FocusControl(HWND target) {
    // SetFocus with a null handle would take the focus away from the window that has it.
    if (!target) return;
    wchar_t cls[16] = {};
    GetClassNameW(target, cls, 16);
    if (lstrcmpiW(cls, L"Edit") == 0) SendMessageW(target, EM_SETSEL, 0, -1);
    SetFocus(target);
}

void MoveFocusInContainer(HWND from, bool forward) {
    const ControlDesign* self = ControlById(GetDlgCtrlID(from));
    if (!self) return;
    const auto members = design::TabOrder(self->parent);
    const auto here = std::ranges::find(members, self);
    if (here == members.end() || members.size() < 2) return;
    const auto count = static_cast<std::ptrdiff_t>(members.size());
    const std::ptrdiff_t position = here - members.begin();
    // Going back adds count - 1 instead of subtracting 1, which keeps the remainder from turning
    // negative: with 4 members, back from 0 gives 3 % 4 = 3, and forward from 3 gives 4 % 4 = 0.
    const std::ptrdiff_t next = (position + (forward ? 1 : count - 1)) % count;
    FocusControl(GetDlgItem(GetParent(from), ControlId(*members[static_cast<std::size_t>(next)])));
}

void EnterContainer(HWND container) {
    const ControlDesign* self = ControlById(GetDlgCtrlID(container));
    if (!self) return;
    for (const ControlDesign* member : design::TabOrder(self->name)) {
        HWND hwnd = GetDlgItem(container, ControlId(*member));
        const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
        // Tests the window's current style, so a control hidden or disabled at run time is passed
        // over. A missing window reads as style 0 and is skipped too; if none qualifies, the focus
        // stays where it is.
        if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) {
            FocusControl(hwnd);
            return;
        }
    }
}

void InstallButtonKeys(HWND button) { SetWindowSubclass(button, ButtonKeys, 0, 0); }

void InstallEditKeys(HWND edit) { SetWindowSubclass(edit, EditKeys, 0, 0); }

bool IsControlTab(const MSG* key) { return IsCtrlTab(key); }

}  // namespace tavlora::win32
