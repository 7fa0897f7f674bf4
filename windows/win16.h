// The few places where Win32 behaves differently from the 16-bit Windows
// that wloma's logic was laid out for, kept here so that the rest of the
// program reads as written for 16-bit Windows:
//
//   16-bit integers   the usage mode, the gap and the network form are 16-bit
//                     ints, and the gap parse wraps as 16-bit arithmetic did.
//   WM_COMMAND        16-bit Windows gave the id in wParam and the
//                     notification code in the high word of lParam; Win32
//                     packs both into wParam (id low, code high).
//   MakeProcInstance  a no-op on Win32: a procedure is callable as it is.
//   WM_INITDIALOG     a form made by CreateDialog from a template of our own
//                     class, with no dialog procedure, may or may not get it
//                     (Wine sends it only to a dialog procedure); createform
//                     makes the class procedure see it exactly once.
//
// The integer part needs no window system, so window-free code (the text
// parsing in textpaths.cpp, its fuzz target) can include this header.
#ifndef LOMA_WINDOWS_WIN16_H
#define LOMA_WINDOWS_WIN16_H

#include <cstdint>

namespace win16 {

// A 16-bit signed int, as `int` was.
typedef std::int16_t int16;

// The low 16 bits of v taken as a two's complement number: what a 16-bit
// product or sum keeps.
constexpr int16 wrap(long v)
{
    const long low = v & 0xFFFFL;
    return static_cast<int16>(low >= 0x8000L ? low - 0x10000L : low);
}

// 16-bit a * b and a + b.
constexpr int16 mul(int16 a, int b)
{
    return wrap(static_cast<long>(a) * b);
}
constexpr int16 add(int16 a, int b)
{
    return wrap(static_cast<long>(a) + b);
}

}  // namespace win16

#ifdef _WIN32
#include <windows.h>

// winbase.h defines it as the no-op that Win32 needs; keep it if a header
// set does not.
#ifndef MakeProcInstance
#define MakeProcInstance(proc, instance) (proc)
#endif

namespace win16 {

// The control or menu id of a WM_COMMAND.
inline int commandid(WPARAM wParam, LPARAM /*lParam*/)
{
    return LOWORD(wParam);
}

// The notification code of a WM_COMMAND (0 for a menu item, 1 for an
// accelerator).
inline int notifycode(WPARAM wParam, LPARAM /*lParam*/)
{
    return HIWORD(wParam);
}

// The wParam and lParam of a WM_COMMAND from control `control` with id `id`
// and notification `code`, as Win32 packs them (for code that sends one).
inline WPARAM commandwparam(int id, int code)
{
    return MAKEWPARAM(id, code);
}
inline LPARAM commandlparam(HWND control)
{
    return reinterpret_cast<LPARAM>(control);
}

namespace detail {
inline HHOOK inithook = nullptr;
inline HWND initialised = nullptr;  // window that received WM_INITDIALOG while createform ran

inline LRESULT CALLBACK watchinit(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        const CWPSTRUCT* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (sent->message == WM_INITDIALOG)
            initialised = sent->hwnd;
    }
    return CallNextHookEx(inithook, code, wParam, lParam);
}
}  // namespace detail

// CreateDialog(instance, name, parent, no dialog procedure) for a template
// that names a window class of ours: the new window's class procedure gets
// WM_INITDIALOG (wParam 0, lParam 0) exactly once before this returns,
// whether or not the platform sends it. Returns the window, or null.
inline HWND createform(HINSTANCE instance, LPCSTR name, HWND parent)
{
    detail::initialised = nullptr;
    detail::inithook = SetWindowsHookExA(WH_CALLWNDPROC, detail::watchinit, nullptr, GetCurrentThreadId());
    HWND hwnd = CreateDialogA(instance, name, parent, nullptr);
    if (detail::inithook != nullptr)
        UnhookWindowsHookEx(detail::inithook);
    detail::inithook = nullptr;
    if (hwnd != nullptr && detail::initialised != hwnd)
        SendMessageA(hwnd, WM_INITDIALOG, 0, 0);
    return hwnd;
}

}  // namespace win16
#endif  // _WIN32

#endif  // LOMA_WINDOWS_WIN16_H
