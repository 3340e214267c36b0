// A CBT hook that makes the creation of the panel window fail, for the test
// of a failed start: the Wine test driver installs it for the main thread of
// a Tavlora.exe it starts, and Windows loads this DLL into the program to
// call it. Every other window is created as usual.
#include <windows.h>

extern "C" __declspec(dllexport) LRESULT CALLBACK RefusePanelCreation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        const auto* create = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
        const wchar_t* cls = create->lpcs->lpszClass;
        // Refusing makes CreateWindowExW return null, as a failed creation does.
        if (!IS_INTRESOURCE(cls) && lstrcmpiW(cls, L"TPanel") == 0) return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
