#include "console_run.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "say.h"
#include "utf16.h"

namespace winedriver {
namespace {

using tavlora::platform::Narrow;

// Puts `typed` into the console's input as key presses: LF is Enter,
// U+001A is Ctrl+Z, every other character comes as itself.
void TypeIntoConsole(const std::wstring& typed) {
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    std::vector<INPUT_RECORD> events;
    for (const wchar_t c : typed) {
        INPUT_RECORD event{};
        event.EventType = KEY_EVENT;
        KEY_EVENT_RECORD& key = event.Event.KeyEvent;
        key.wRepeatCount = 1;
        key.uChar.UnicodeChar = c == L'\n' ? L'\r' : c;
        key.wVirtualKeyCode = c == L'\n' ? VK_RETURN : c == 0x1A ? 'Z' : 0;
        key.dwControlKeyState = c == 0x1A ? LEFT_CTRL_PRESSED : 0;
        key.bKeyDown = TRUE;
        events.push_back(event);
        key.bKeyDown = FALSE;
        events.push_back(event);
    }
    DWORD written = 0;
    if (!events.empty()) WriteConsoleInputW(input, events.data(), static_cast<DWORD>(events.size()), &written);
}

// A new console whose code pages are `codePage`, with `typed` waiting in its
// input; its screen buffer, inheritable, or null when none could be made.
HANDLE NewConsole(UINT codePage, const std::wstring& typed) {
    FreeConsole();
    if (!AllocConsole()) {
        Say("error AllocConsole " + std::to_string(GetLastError()));
        return nullptr;
    }
    SetConsoleOutputCP(codePage);
    SetConsoleCP(codePage);
    TypeIntoConsole(typed);
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       OPEN_EXISTING, 0, nullptr);
}

// Starts `commandLine` with the given standard handles; null when it cannot.
HANDLE StartWith(std::wstring commandLine, HANDLE input, HANDLE output, HANDLE error) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    startup.hStdError = error;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        const DWORD failure = GetLastError();
        Say("error CreateProcessW " + std::to_string(failure) + " " + Narrow(commandLine));
        return nullptr;
    }
    CloseHandle(process.hThread);
    return process.hProcess;
}

DWORD WaitForExit(HANDLE process) {
    WaitForSingleObject(process, 30000);
    DWORD exitCode = 0;
    GetExitCodeProcess(process, &exitCode);
    CloseHandle(process);
    return exitCode;
}

// Reports the console's code page and the lines it shows, read back as
// characters from its screen buffer.
void ReportConsole(HANDLE screen) {
    Say("codepage " + std::to_string(GetConsoleOutputCP()));
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(screen, &info);
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
        std::wstring line(static_cast<std::size_t>(info.dwSize.X), L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(screen, line.data(), static_cast<DWORD>(line.size()), COORD{0, row}, &read);
        line.resize(read);
        while (!line.empty() && line.back() == L' ') line.pop_back();
        if (row < info.dwCursorPosition.Y || !line.empty()) Say("line " + Narrow(line));
    }
    CloseHandle(screen);
}

}  // namespace

std::wstring ReadUtf8File(const wchar_t* path) {
    std::string bytes;
    if (FILE* file = _wfopen(path, L"rb")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
        std::fclose(file);
    }
    return tavlora::platform::Widen(bytes);
}

int RunInConsole(UINT codePage, const std::wstring& commandLine, const std::wstring& typed) {
    HANDLE screen = NewConsole(codePage, typed);
    if (screen == nullptr) return 1;
    HANDLE process = StartWith(commandLine, GetStdHandle(STD_INPUT_HANDLE), screen, screen);
    if (process == nullptr) return 1;
    Say("exit " + std::to_string(WaitForExit(process)));
    ReportConsole(screen);
    return 0;
}

int RunPipeInConsole(UINT codePage, const std::wstring& producer, const std::wstring& consumer,
                     const std::wstring& typed) {
    HANDLE screen = NewConsole(codePage, typed);
    if (screen == nullptr) return 1;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
        Say("error CreatePipe " + std::to_string(GetLastError()));
        return 1;
    }
    // Each program inherits its own end alone: a consumer that held the write
    // end too would never see the end of its input.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    HANDLE first = StartWith(producer, GetStdHandle(STD_INPUT_HANDLE), writeEnd, screen);
    SetHandleInformation(writeEnd, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    HANDLE second = StartWith(consumer, readEnd, screen, screen);
    // The consumer sees the end of its input only when no one holds the write end.
    CloseHandle(writeEnd);
    CloseHandle(readEnd);
    if (first == nullptr || second == nullptr) return 1;
    const DWORD producerExit = WaitForExit(first);
    const DWORD consumerExit = WaitForExit(second);
    Say("exit " + std::to_string(producerExit) + " " + std::to_string(consumerExit));
    ReportConsole(screen);
    return 0;
}

}  // namespace winedriver
