/*
 * Implements the panel's window procedure and registers its class, which must happen before
 * CreateControl makes a panel. WM_NCCALCSIZE sets the frame aside, and PaintFrame and PaintInside
 * then draw the two areas separately. For keys, WantsKey decides what the panel claims from the
 * dialog manager, and WM_KEYDOWN passes those keys to the focus moves in navigation.h.
 */
#include "panel.h"

#include "Project1.h"
#include "navigation.h"
#include "os_error.h"
#include "window_design.h"

namespace tavlora::win32 {
namespace {

constexpr int kFrame = design::kPanelFrameWidth;

void PaintFrame(HWND panel) {
    HDC dc = GetWindowDC(panel);
    RECT outer{};
    GetWindowRect(panel, &outer);
    // A window DC has its origin at the window's own corner, so screen coordinates
    // (300,200)-(500,280) become (0,0)-(200,80).
    OffsetRect(&outer, -outer.left, -outer.top);
    // Soft frame: outer edge sunken, inner edge raised.
    DrawEdge(dc, &outer, BDR_SUNKENOUTER | BDR_RAISEDINNER, BF_RECT | BF_SOFT);
    ReleaseDC(panel, dc);
}

void PaintInside(HWND panel) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(panel, &paint);
    RECT inner{};
    GetClientRect(panel, &inner);
    FillRect(dc, &inner, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &inner, BDR_RAISEDINNER, BF_RECT);
    EndPaint(panel, &paint);
}

// The keys the focused panel handles itself: arrows, and Tab forwards
// (Shift+Tab is left to the dialog manager, which goes back to "Kapat").
bool WantsKey(HWND panel, const MSG* key) {
    if (!key || key->message != WM_KEYDOWN || GetFocus() != panel) return false;
    if (IsArrowKey(key->wParam) || IsControlTab(key)) return true;
    return key->wParam == VK_TAB && !(GetKeyState(VK_SHIFT) & 0x8000);
}

LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    return RunGuarded<LRESULT>(
        [&]() -> LRESULT {
            switch (message) {
                case WM_NCCALCSIZE: {
                    auto* rect = reinterpret_cast<RECT*>(lParam);
                    // The rectangle comes first in lParam in both forms of this message, so one
                    // cast serves both. With a frame of 2, a 200 x 80 window keeps a client area
                    // of 196 x 76.
                    InflateRect(rect, -kFrame, -kFrame);
                    return 0;
                }
                case WM_NCPAINT: PaintFrame(panel); return 0;
                case WM_PAINT: PaintInside(panel); return 0;
                case WM_ERASEBKGND: return 1;  // WM_PAINT fills the whole inside
                case WM_GETDLGCODE:
                    // Answering 0 for other keys leaves them, Shift+Tab among them, to the dialog
                    // manager.
                    return WantsKey(panel, reinterpret_cast<const MSG*>(lParam)) ? DLGC_WANTARROWS | DLGC_WANTTAB : 0;
                case WM_KEYDOWN:
                    if (IsArrowKey(wParam)) {
                        MoveFocusInContainer(panel, wParam == VK_RIGHT || wParam == VK_DOWN);
                        return 0;
                    }
                    if (wParam == VK_TAB) {
                        // Ctrl+Tab was claimed just to be dropped here.
                        if (!(GetKeyState(VK_CONTROL) & 0x8000)) EnterContainer(panel);
                        return 0;
                    }
                    break;
                // Buttons, edits and labels report to their parent; the window decides.
                case WM_COMMAND:
                case WM_CTLCOLORSTATIC:
                case WM_CTLCOLOREDIT:
                // The result must be handed back, because the reply to a WM_CTLCOLOR message is
                // the brush for the child's background.
                case WM_CTLCOLORBTN: return SendMessageW(GetParent(panel), message, wParam, lParam);
            }
            return DefWindowProcW(panel, message, wParam, lParam);
        },
        0);
}

}  // namespace

void RegisterPanelClass(HINSTANCE instance) {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    // The bevel follows the edges, so a change of size has to repaint the whole inside and not
    // just the newly exposed strip.
    cls.style = CS_HREDRAW | CS_VREDRAW;
    cls.lpfnWndProc = PanelProc;
    cls.hInstance = instance;
    cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    cls.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    cls.lpszClassName = kPanelClassName;
    // A class that is already registered is accepted, so a repeated call does no harm.
    if (!RegisterClassExW(&cls) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) RaiseLastOSError("RegisterClassExW");
}

}  // namespace tavlora::win32
