// Holds one hidden window for the whole Wine session, so that Wine's desktop
// process stays up between test programs instead of starting for each one.
// It prints "ready" once the window exists and then waits for messages until
// the session's wineserver is killed.
#include <windows.h>

#include <cstdio>

namespace {

LRESULT CALLBACK keeperproc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace

int main()
{
    WNDCLASSA windowclass{};
    windowclass.lpfnWndProc = keeperproc;
    windowclass.hInstance = GetModuleHandleA(nullptr);
    windowclass.lpszClassName = "WineSessionKeeper";
    if (!RegisterClassA(&windowclass)) {
        std::printf("RegisterClass failed: %lu\n", GetLastError());
        return 1;
    }
    HWND window = CreateWindowA("WineSessionKeeper", "Wine session keeper", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                nullptr, nullptr, windowclass.hInstance, nullptr);
    if (!window) {
        std::printf("CreateWindow failed: %lu\n", GetLastError());
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
