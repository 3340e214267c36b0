// A stand-in for Windows' `more` in the Wine tests, where Wine 8 ships none:
// it copies its standard input to its standard output byte for byte, with no
// conversion, as `more` hands a pipe's bytes to the console, which shows
// them in its output code page. It does not stop after a screenful: the
// tests read the console back, they do not press a key.
#include <windows.h>

int main() {
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(in, buffer, sizeof buffer, &read, nullptr) && read > 0) {
        DWORD written = 0;
        if (!WriteFile(out, buffer, read, &written, nullptr)) return 1;
    }
    return 0;
}
