// Project1: the program's entry and its application shell. It reads the
// regional settings, creates the one main window, runs the event loop with
// the dialog manager's keyboard handling, shows escaped errors, follows
// settings changes and ends the process. The main window itself receives
// the system's broadcasts (settings change, taskbar re-created, log-off), so
// no hidden application window is needed for them.
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Project1.h"
#include "Unit1.h"
#include "regional_decimal_mark.h"
#include "error_box.h"
#include "error_text.h"
#include "utf16.h"
#include "window_design.h"

namespace tavlora {
namespace {

// The application object: what the shell holds between start and end.
struct Application {
    HINSTANCE instance = nullptr;
    std::string title;
    bool followRegionalSettings = true;
    std::unique_ptr<win32::TForm1> mainForm;
};

Application& TheApplication() {
    static Application instance;
    return instance;
}

// Registered to run first at every end of the process: destroys the main
// window with its controls, without asking it whether it may close.
void CleanUp() { TheApplication().mainForm.reset(); }

// The show command to use for the launcher's request: maximised and
// minimised-without-activation are honoured, anything else starts normal.
int ShowCommandFor(int requested) {
    if (requested == SW_SHOWMAXIMIZED) return SW_SHOWMAXIMIZED;
    if (requested == SW_SHOWMINNOACTIVE) return SW_SHOWMINNOACTIVE;
    return SW_SHOWNORMAL;
}

std::string ModuleFileName() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name(path);
    const auto slash = name.find_last_of(L"\\/");
    return platform::Narrow(slash == std::wstring::npos ? name : name.substr(slash + 1));
}

[[noreturn]] void FailStartup(const char* className, const std::string& message) {
    const std::string text =
        shell::StartupFailureText(className, ModuleFileName(), shell::CallerAddress(), message, "\r\n");
    MessageBoxW(nullptr, platform::Widen(text).c_str(), L"Application Error", MB_OK | MB_ICONERROR | MB_TASKMODAL);
    std::exit(1);
}

}  // namespace

void ReportError(const Exception& error) {
    if (GetCapture()) ReleaseCapture();
    if (dynamic_cast<const EAbort*>(&error)) return;
    Application& app = TheApplication();
    HWND owner = GetActiveWindow();
    if (!owner && app.mainForm) owner = GetLastActivePopup(app.mainForm->Handle());
    HWND focus = GetFocus();
    win32::ShowErrorBox(owner, shell::ErrorBoxText(error.Message()), app.title);
    if (focus && IsWindow(focus)) SetFocus(focus);
}

void EndProgram() { std::exit(0); }

void SettingsChanged() {
    if (TheApplication().followRegionalSettings) LoadDecimalMark();
}

}  // namespace tavlora

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    using namespace tavlora;
    LoadDecimalMark();
    const INITCOMMONCONTROLSEX common{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&common);

    Application& app = TheApplication();
    app.instance = instance;
    app.title = std::string(design::MainWindow().title);
    try {
        app.mainForm = std::make_unique<win32::TForm1>(instance);
    } catch (const Exception& error) {
        app.mainForm.reset();
        FailStartup(error.ClassName(), error.Message());
    } catch (const std::exception& error) {
        app.mainForm.reset();
        FailStartup("Exception", error.what());
    }

    std::atexit(CleanUp);
    HWND main = app.mainForm->Handle();
    ShowWindow(main, ShowCommandFor(showCommand));
    UpdateWindow(main);

    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(main, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    EndProgram();
}
