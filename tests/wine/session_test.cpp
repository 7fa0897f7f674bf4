// The desktop that the Windows tests run on: the session's keeper window is
// there, the prefix is configured for a desktop without a window manager, and
// a window can be created, shown, painted and destroyed.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

LRESULT CALLBACK plainproc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    return DefWindowProcA(window, message, wparam, lparam);
}

void drain_messages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageA(&message);
    }
}

TEST(WineSession, KeeperWindowHoldsTheDesktop)
{
    EXPECT_NE(FindWindowA("WineSessionKeeper", nullptr), nullptr);
}

TEST(WineSession, WindowsAreNotManaged)
{
    char value[16] = {};
    DWORD size = sizeof value;
    LONG result =
        RegGetValueA(HKEY_CURRENT_USER, "Software\\Wine\\X11 Driver", "Managed", RRF_RT_REG_SZ, nullptr, value, &size);
    ASSERT_EQ(result, ERROR_SUCCESS);
    EXPECT_EQ(std::string(value), "N");
}

TEST(WineSession, ScreenIsTheVirtualFramebuffer)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
}

TEST(WineSession, WindowIsCreatedShownPaintedAndDestroyed)
{
    WNDCLASSA windowclass{};
    windowclass.lpfnWndProc = plainproc;
    windowclass.hInstance = GetModuleHandleA(nullptr);
    windowclass.hbrBackground = CreateSolidBrush(RGB(0, 128, 255));
    windowclass.lpszClassName = "WineSessionProbe";
    ASSERT_NE(RegisterClassA(&windowclass), 0);

    HWND window = CreateWindowA("WineSessionProbe", "probe", WS_OVERLAPPEDWINDOW, 10, 10, 200, 150, nullptr, nullptr,
                                windowclass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    drain_messages();
    EXPECT_TRUE(IsWindowVisible(window));

    HDC context = GetDC(window);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(GetPixel(context, 5, 5), RGB(0, 128, 255));
    ReleaseDC(window, context);

    EXPECT_TRUE(DestroyWindow(window));
    drain_messages();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(UnregisterClassA("WineSessionProbe", windowclass.hInstance));
    DeleteObject(windowclass.hbrBackground);
}

}  // namespace
