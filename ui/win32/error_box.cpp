#include "error_box.h"

#include <algorithm>

#include "fitted_box_text.h"
#include "utf16.h"

namespace tavlora::win32 {
namespace {

// What the box's copy puts on the clipboard while a box is open; the box is
// modal on the one thread, so there is never more than one.
std::wstring gCopiedText;
HHOOK gCopyHook = nullptr;

void PutOnClipboard(HWND owner, const std::wstring& text) {
    if (!OpenClipboard(owner)) return;
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* target = GlobalLock(memory)) {
            std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(target));
            GlobalUnlock(memory);
            if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

// The box's own form of a copy: caption, text and button between dashed lines.
std::wstring CopiedForm(HWND box, const std::wstring& caption, const std::wstring& text) {
    wchar_t button[64] = {};
    GetWindowTextW(GetDlgItem(box, IDOK), button, 64);
    std::wstring label(button);
    std::erase(label, L'&');
    const std::wstring rule = L"---------------------------\r\n";
    return rule + caption + L"\r\n" + rule + text + L"\r\n" + rule + label + L"   \r\n" + rule;
}

// Sees the keys of the box's own message loop before the box does.
LRESULT CALLBACK CopyHook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    if (code == MSGF_DIALOGBOX && msg->message == WM_KEYDOWN && (GetKeyState(VK_CONTROL) & 0x8000) != 0 &&
        (msg->wParam == 'C' || msg->wParam == VK_INSERT)) {
        HWND box = GetAncestor(msg->hwnd, GA_ROOT);
        wchar_t caption[256] = {};
        GetWindowTextW(box, caption, 256);
        PutOnClipboard(box, CopiedForm(box, caption, gCopiedText));
        return 1;
    }
    return CallNextHookEx(gCopyHook, code, wParam, lParam);
}

// The room for the text in a box on `monitor`, and the widths of the box's
// font (the system's message font).
class BoxMeasure {
public:
    explicit BoxMeasure(HMONITOR monitor) {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        GetMonitorInfoW(monitor, &info);
        work_ = info.rcWork;
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        font_ = CreateFontIndirectW(&metrics.lfMessageFont);
        dc_ = GetDC(nullptr);
        old_ = SelectObject(dc_, font_);
        TEXTMETRICW text{};
        GetTextMetricsW(dc_, &text);
        lineHeight_ = std::max<int>(1, text.tmHeight + text.tmExternalLeading);
        averageWidth_ = std::max<int>(1, text.tmAveCharWidth);
    }
    ~BoxMeasure() {
        SelectObject(dc_, old_);
        ReleaseDC(nullptr, dc_);
        DeleteObject(font_);
    }
    BoxMeasure(const BoxMeasure&) = delete;
    BoxMeasure& operator=(const BoxMeasure&) = delete;

    // Lines no wider than the box wraps its text at by itself (176 dialog
    // units, Wine's; Windows' is wider), so that the system never wraps a
    // line again, and never more than half the work area; two thirds of its
    // height, the rest left to the caption, the button and the margins.
    shell::BoxSpace Space() const {
        const int width = work_.right - work_.left;
        const int height = work_.bottom - work_.top;
        return {std::min(width / 2, MulDiv(176, averageWidth_, 4)), std::max(1, height * 2 / 3 / lineHeight_)};
    }
    int Width(std::string_view character) const {
        const std::wstring wide = platform::Widen(character);
        SIZE size{};
        GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
        return size.cx;
    }

private:
    RECT work_{};
    HFONT font_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ old_ = nullptr;
    int lineHeight_ = 1;
    int averageWidth_ = 1;
};

}  // namespace

void ShowErrorBox(HWND owner, const std::string& text, const std::string& caption) {
    shell::FittedBoxText fitted;
    {
        const BoxMeasure measure(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY));
        fitted = shell::FitBoxText(text, measure.Space(),
                                   [&](std::string_view character) { return measure.Width(character); });
    }
    gCopiedText = platform::Widen(text);
    gCopyHook = SetWindowsHookExW(WH_MSGFILTER, CopyHook, nullptr, GetCurrentThreadId());
    MessageBoxW(owner, platform::Widen(fitted.shown).c_str(), platform::Widen(caption).c_str(), MB_OK | MB_ICONERROR);
    if (gCopyHook) UnhookWindowsHookEx(gCopyHook);
    gCopyHook = nullptr;
    gCopiedText.clear();
}

}  // namespace tavlora::win32
