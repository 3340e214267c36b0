// A test driver for Tavlora.exe under Wine: finds the main window and the
// message boxes of the same Wine session and reports what a person (or a
// screen reader) would see: texts, classes, places, window order, focus,
// selection, window state, the window order from which Windows derives
// each edit's accessible name. It also sends the system notifications that a
// desktop would send, and runs a console program (or two joined by a pipe)
// in a console of its own with a chosen code page (console_run.h). It never
// types into a window: the tests type through X with xdotool.
// Output is UTF-8, one fact per line, for the test scripts to compare.
#include <windows.h>

#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console_run.h"
#include "control_ids.h"
#include "say.h"
#include "utf16.h"

namespace {

using tavlora::win32::ControlById;
using tavlora::win32::ControlId;

using tavlora::platform::Narrow;
using winedriver::ReadUtf8File;
using winedriver::RunInConsole;
using winedriver::RunPipeInConsole;
using winedriver::Say;

// Control characters shown escaped, so a message's \r\n stays on one line.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out + "\"";
}

std::string WindowText(HWND hwnd) {
    DWORD_PTR length = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length);
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 2000,
                        &copied);
    text.resize(copied);
    return Narrow(text);
}

std::string ClassName(HWND hwnd) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return Narrow(name);
}

HWND MainWindow() { return FindWindowW(L"TForm1", nullptr); }

// The designed name of a window of ours: a control's name, "Form1", or "-".
std::string NameOf(HWND hwnd) {
    if (!hwnd) return "none";
    if (hwnd == MainWindow()) return "Form1";
    if (const auto* control = ControlById(GetDlgCtrlID(hwnd))) return std::string(control->name);
    return "other:" + ClassName(hwnd);
}

HWND Control(const char* name) {
    const auto* design = tavlora::design::FindControl(name);
    HWND main = MainWindow();
    if (!design || !main) return nullptr;
    if (design->parent == "Form1") return GetDlgItem(main, ControlId(*design));
    return GetDlgItem(GetDlgItem(main, ControlId(*tavlora::design::FindControl(design->parent))), ControlId(*design));
}

bool WaitFor(auto condition, int milliseconds) {
    for (int waited = 0; waited <= milliseconds; waited += 20) {
        if (condition()) return true;
        Sleep(20);
    }
    return false;
}

void PrintTree(HWND parent, int depth) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT rect{};
        GetWindowRect(child, &rect);
        MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        char line[256];
        std::snprintf(line, sizeof line, "%d %s %s %ld %ld %ld %ld %s ", depth, NameOf(child).c_str(),
                      ClassName(child).c_str(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                      (style & WS_TABSTOP) ? "tabstop" : "-");
        Say(line + Quoted(WindowText(child)));
        PrintTree(child, depth + 1);
    }
}

HWND FocusedWindow() {
    HWND main = MainWindow();
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!main || !GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

// The visible message boxes (dialog class #32770) of the session.
std::vector<HWND> MessageBoxes() {
    std::vector<HWND> boxes;
    EnumWindows(
        [](HWND hwnd, LPARAM found) -> BOOL {
            if (IsWindowVisible(hwnd) && ClassName(hwnd) == "#32770")
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&boxes));
    return boxes;
}

void PrintBox(HWND box) {
    Say("caption " + Quoted(WindowText(box)));
    HWND owner = GetWindow(box, GW_OWNER);
    Say("owner " + NameOf(owner));
    Say(std::string("main-enabled ") + (IsWindowEnabled(MainWindow()) ? "yes" : "no"));
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) continue;
        const std::string cls = ClassName(child);
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        if (cls == "Static" && (style & SS_TYPEMASK) == SS_ICON) {
            // Icon handles do not cross processes: the test looks at the
            // pixels in this screen rectangle instead.
            const auto icon = SendMessageW(child, STM_GETICON, 0, 0);
            RECT rect{};
            GetWindowRect(child, &rect);
            char line[96];
            std::snprintf(line, sizeof line, "icon %s at %ld %ld %ld %ld", icon ? "shown" : "empty", rect.left,
                          rect.top, rect.right - rect.left, rect.bottom - rect.top);
            Say(line);
        } else if (cls == "Static") {
            Say("text " + Quoted(WindowText(child)));
        } else if (cls == "Button") {
            Say("button " + Quoted(WindowText(child)));
        }
    }
}

// How a label's text fits its box, measured as the front-end measures text:
// GetTextExtentPoint32W in the font it makes for the label (a font handle
// does not cross processes, so the driver makes the same font: the design's
// face, its height for this resolution, bold where the design says). Prints
// the face the font became, the text's width, the box's width, and where the
// box ends in its parent's client area.
void PrintTextFit(HWND label, const tavlora::design::ControlDesign& design) {
    HDC dc = GetDC(label);
    const int pixelsPerInch = GetDeviceCaps(dc, LOGPIXELSY);
    const std::string family(tavlora::design::MainWindow().fontFamily);
    const std::wstring faceName(family.begin(), family.end());
    HFONT font =
        CreateFontW(-tavlora::design::FontPixelHeightFor(pixelsPerInch), 0, 0, 0, design.bold ? FW_BOLD : FW_NORMAL,
                    FALSE, FALSE, FALSE, TURKISH_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    DEFAULT_PITCH | FF_DONTCARE, faceName.c_str());
    HGDIOBJ previous = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    const std::string text = WindowText(label);
    const std::wstring wide(text.begin(), text.end());  // the contact lines are ASCII
    SIZE extent{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    DeleteObject(font);
    ReleaseDC(label, dc);
    RECT box{};
    GetClientRect(label, &box);
    RECT placed{};
    GetWindowRect(label, &placed);
    MapWindowPoints(HWND_DESKTOP, GetParent(label), reinterpret_cast<POINT*>(&placed), 2);
    RECT parent{};
    GetClientRect(GetParent(label), &parent);
    char line[160];
    std::snprintf(line, sizeof line, "text %ld box %ld right %ld parent %ld bold %s dpi %d", extent.cx, box.right,
                  placed.right, parent.right, metrics.tmWeight >= FW_BOLD ? "yes" : "no", pixelsPerInch);
    Say(std::string("face ") + Quoted(Narrow(face)));
    Say(line);
}

// Where a message box lies on its monitor's work area, where its button is,
// and which of its controls has the keyboard focus.
void PrintBoxGeometry(HWND box) {
    auto rectLine = [](const char* what, const RECT& r) {
        char line[96];
        std::snprintf(line, sizeof line, "%s %ld %ld %ld %ld", what, r.left, r.top, r.right - r.left, r.bottom - r.top);
        Say(line);
    };
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &monitor);
    rectLine("workarea", monitor.rcWork);
    RECT rect{};
    GetWindowRect(box, &rect);
    rectLine("box", rect);
    HWND button = GetDlgItem(box, IDOK);
    GetWindowRect(button, &rect);
    rectLine(IsWindowVisible(button) ? "button visible" : "button hidden", rect);
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(box, nullptr), &thread);
    Say("focus " + (thread.hwndFocus ? ClassName(thread.hwndFocus) + " " + Quoted(WindowText(thread.hwndFocus))
                                     : std::string("none")));
    Say(std::string("active ") + (thread.hwndActive == box ? "box" : "other"));
}

void PrintState() {
    HWND main = MainWindow();
    RECT client{};
    GetClientRect(main, &client);
    const LONG style = GetWindowLongW(main, GWL_STYLE);
    char line[256];
    std::snprintf(line, sizeof line,
                  "visible %d iconic %d zoomed %d client %ldx%ld maximizebox %d sizebox %d "
                  "minimizebox %d sysmenu %d",
                  IsWindowVisible(main) ? 1 : 0, IsIconic(main) ? 1 : 0, IsZoomed(main) ? 1 : 0, client.right,
                  client.bottom, (style & WS_MAXIMIZEBOX) ? 1 : 0, (style & WS_THICKFRAME) ? 1 : 0,
                  (style & WS_MINIMIZEBOX) ? 1 : 0, (style & WS_SYSMENU) ? 1 : 0);
    Say(line);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(main, &placement);
    const RECT& normal = placement.rcNormalPosition;
    std::snprintf(line, sizeof line, "normal-size %ldx%ld", normal.right - normal.left, normal.bottom - normal.top);
    Say(line);
}

// The top-level windows of process `pid`, as "class" lines; a message box
// also by its caption and texts.
std::vector<HWND> WindowsOf(DWORD pid) {
    struct Search {
        DWORD pid;
        std::vector<HWND> found;
    } search{pid, {}};
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            if (owner == s->pid) s->found.push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Starts `exe` with the panel's creation refused (refuse_panel_hook.cpp),
// waits for the start-up failure box, reports every top-level window the
// program has while the box shows, presses OK and reports the exit code.
int FailedStart(const std::wstring& exe) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring dll(self);
    dll = dll.substr(0, dll.find_last_of(L"\\/") + 1) + L"tavlora-refuse-panel.dll";
    HMODULE hookModule = LoadLibraryW(dll.c_str());
    auto* hook =
        hookModule
            ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(hookModule, "RefusePanelCreation")))
            : nullptr;
    if (!hook) {
        Say("error no hook " + std::to_string(GetLastError()));
        return 1;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + exe + L"\"";
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                        &startup, &process)) {
        Say("error CreateProcessW " + std::to_string(GetLastError()));
        return 1;
    }
    HHOOK installed = SetWindowsHookExW(WH_CBT, hook, hookModule, process.dwThreadId);
    if (!installed) {
        Say("error SetWindowsHookExW " + std::to_string(GetLastError()));
        TerminateProcess(process.hProcess, 99);
        return 1;
    }
    ResumeThread(process.hThread);
    HWND box = nullptr;
    WaitFor(
        [&] {
            for (HWND hwnd : WindowsOf(process.dwProcessId)) {
                if (IsWindowVisible(hwnd) && ClassName(hwnd) == "#32770") box = hwnd;
            }
            return box != nullptr;
        },
        10000);
    if (!box) {
        Say("error no failure box");
        TerminateProcess(process.hProcess, 99);
        return 1;
    }
    Sleep(300);  // anything the failed start left would still be there now
    for (HWND hwnd : WindowsOf(process.dwProcessId)) {
        if (hwnd == box) continue;
        Say("window " + ClassName(hwnd) + (IsWindowVisible(hwnd) ? " visible " : " hidden ") +
            Quoted(WindowText(hwnd)));
    }
    PrintBox(box);
    UnhookWindowsHookEx(installed);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    DWORD code = 99;
    if (WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &code);
    Say("exit " + std::to_string(code));
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}

int Usage() {
    std::fputs(
        "usage: tavlora-wine-driver exists|handle|wait|tree|focus|state|text NAME|selection NAME|"
        "default NAME|textfit NAME|msgbox|msgboxgeometry|nomsgbox|minimize|restore|close|endsession|settingchange|"
        "taskbarcreated|launch SHOWCMD EXE|failstart EXE|console CODEPAGE COMMANDLINE [TYPED.txt]|consolepipe CODEPAGE "
        "PRODUCER CONSUMER [TYPED.txt]\n",
        stderr);
    return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return Usage();
    const std::string command = Narrow(argv[1]);
    const std::string argument = argc > 2 ? Narrow(argv[2]) : std::string();
    auto needMain = [] {
        if (!WaitFor([] { return MainWindow() != nullptr; }, 10000)) {
            Say("error no main window");
            std::exit(1);
        }
        return MainWindow();
    };
    // The control named `name` of the main window; ends the driver when none.
    auto needControl = [&needMain](const std::string& name) {
        needMain();
        HWND hwnd = Control(name.c_str());
        if (!hwnd) {
            Say("error no control " + name);
            std::exit(1);
        }
        return hwnd;
    };
    // The first message box once one is open and laid out; ends the driver
    // when none opens within `milliseconds`.
    auto needBox = [](int milliseconds) {
        std::vector<HWND> boxes;
        if (!WaitFor([&] { return !(boxes = MessageBoxes()).empty(); }, milliseconds)) {
            Say("error no message box");
            std::exit(1);
        }
        Sleep(100);  // let the box finish laying out its children
        return boxes.front();
    };

    if (command == "exists") {
        Say(MainWindow() ? "present" : "absent");
        return 0;
    }
    if (command == "handle") {  // as Wine's relay trace prints it
        char line[32];
        std::snprintf(line, sizeof line, "%08llx",
                      static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(needMain())));
        Say(line);
        return 0;
    }
    if (command == "wait") {
        HWND main = needMain();
        return WaitFor([&] { return IsWindowVisible(main) != FALSE; }, 10000) ? 0 : 1;
    }
    if (command == "tree") {
        HWND main = needMain();
        RECT client{};
        GetClientRect(main, &client);
        Say("window " + ClassName(main) + " " + Quoted(WindowText(main)));
        PrintTree(main, 0);
        return 0;
    }
    if (command == "focus") {
        needMain();
        Say(NameOf(FocusedWindow()));
        return 0;
    }
    if (command == "state") {
        needMain();
        PrintState();
        return 0;
    }
    if (command == "text" || command == "selection" || command == "default") {
        HWND hwnd = needControl(argument);
        if (command == "text") Say(WindowText(hwnd));
        if (command == "selection") {
            DWORD start = 0, end = 0;
            SendMessageW(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            Say(std::to_string(start) + " " + std::to_string(end));
        }
        if (command == "default") {
            const LRESULT code = SendMessageW(hwnd, WM_GETDLGCODE, 0, 0);
            const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
            Say(std::string((code & DLGC_DEFPUSHBUTTON) ? "default" : "normal") + " style " +
                ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? "BS_DEFPUSHBUTTON" : "BS_PUSHBUTTON"));
        }
        return 0;
    }
    if (command == "msgbox") {
        PrintBox(needBox(10000));
        return 0;
    }
    if (command == "textfit") {
        PrintTextFit(needControl(argument), *tavlora::design::FindControl(argument));
        return 0;
    }
    if (command == "msgboxgeometry") {
        PrintBoxGeometry(needBox(20000));
        return 0;
    }
    if (command == "nomsgbox") {
        return WaitFor([] { return MessageBoxes().empty(); }, 5000) ? 0 : 1;
    }
    // What the title bar's and the system menu's Minimise and Restore send.
    if (command == "restore" || command == "minimize") {
        PostMessageW(needMain(), WM_SYSCOMMAND, command == "restore" ? SC_RESTORE : SC_MINIMIZE, 0);
        return 0;
    }
    if (command == "close") {
        PostMessageW(needMain(), WM_CLOSE, 0, 0);
        return 0;
    }
    if (command == "endsession") {
        HWND main = needMain();
        DWORD_PTR agreed = 0;
        SendMessageTimeoutW(main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &agreed);
        Say(std::string("queryendsession ") + (agreed ? "agreed" : "refused"));
        PostMessageW(main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
        return 0;
    }
    if (command == "settingchange" || command == "taskbarcreated") {
        needMain();
        DWORD_PTR result = 0;
        if (command == "settingchange") {
            SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                                SMTO_ABORTIFHUNG, 5000, &result);
        } else {
            SendMessageTimeoutW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0, SMTO_ABORTIFHUNG, 5000,
                                &result);
        }
        return 0;
    }
    if (command == "consolepipe" && argc > 4) {
        return RunPipeInConsole(static_cast<UINT>(std::atoi(argument.c_str())), argv[3], argv[4],
                                argc > 5 ? ReadUtf8File(argv[5]) : std::wstring());
    }
    if (command == "console" && argc > 3) {
        return RunInConsole(static_cast<UINT>(std::atoi(argument.c_str())), argv[3],
                            argc > 4 ? ReadUtf8File(argv[4]) : std::wstring());
    }
    if (command == "launch" && argc > 3) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = static_cast<WORD>(std::atoi(argument.c_str()));
        PROCESS_INFORMATION process{};
        std::wstring commandLine = L"\"" + std::wstring(argv[3]) + L"\"";
        if (!CreateProcessW(argv[3], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process)) {
            Say("error CreateProcessW " + std::to_string(GetLastError()));
            return 1;
        }
        WaitForInputIdle(process.hProcess, 10000);
        needMain();
        Sleep(300);
        PrintState();
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return 0;
    }
    if (command == "failstart" && argc > 2) return FailedStart(argv[2]);
    return Usage();
}
