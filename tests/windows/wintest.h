// Helpers for the tests that make wloma's real windows in the test process.
//
//   runmodal      inspects and closes the modal dialogs and message boxes
//                 that a call opens, from inside their own modal loops
//   readbox       what a message box shows: caption, text, icon, buttons
//   loadtemplate  a dialog template of the resources, decoded
//   expectcontrol checks one control of a template against its layout
//   tablesdir     a temporary current directory with (or without) the two
//                 table files, for start-ups
//   drainqueue    empties the thread's queue, WM_QUIT included
//
// How runmodal works (why no test ever waits for a window): a WH_CBT hook
// sees every dialog-class window (#32770, which message boxes are too) that
// is created while the call runs and sets a timer on it. WM_TIMER comes
// only when the thread's queue holds nothing else, so each tick runs inside
// the dialog's own modal loop after everything posted before it has been
// handled. From the first tick at which the dialog is visible, each tick
// runs the next of the caller's steps. If the dialog is still visible on
// the tick after the last step, it counts as left open and is ended with
// EndDialog(-1), so that a faulty dialog fails the test instead of hanging it.
#ifndef LOMA_TESTS_WINDOWS_WINTEST_H
#define LOMA_TESTS_WINDOWS_WINTEST_H

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace wintest {

inline std::string windowtext(HWND hwnd)
{
    char buf[512] = "";
    // WM_GETTEXT, not GetWindowText: it also reads controls of other threads.
    SendMessageA(hwnd, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf));
    return buf;
}

inline std::string classname(HWND hwnd)
{
    char buf[256] = "";
    GetClassNameA(hwnd, buf, sizeof buf);
    return buf;
}

// The children of a window in creation (template) order.
inline std::vector<HWND> children(HWND parent)
{
    std::vector<HWND> list;
    for (HWND c = GetWindow(parent, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
        list.push_back(c);
    return list;
}

// Removes every message from the thread's queue, WM_QUIT too: a WM_QUIT left
// there would make the next MessageBox return at once without showing.
inline void drainqueue()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message != WM_QUIT)
            DispatchMessageA(&msg);
    }
}

// ---------------------------------------------------------------------------
// Modal windows
// ---------------------------------------------------------------------------

using step = std::function<void(HWND dialog)>;

struct modalreport {
    std::vector<HWND> opened;  // dialog-class windows created, in order
    int leftopen = 0;          // of them, still visible after their last step
};

namespace detail {

struct watch {
    HHOOK hook = nullptr;
    std::vector<step> steps;  // for every dialog that opens
    modalreport report;
    struct dialog {
        HWND hwnd;
        std::size_t next;  // index of the next step
        int waited;        // ticks spent waiting for it to become visible
    };
    std::vector<dialog> dialogs;
};

inline watch*& current()
{
    static watch* w = nullptr;
    return w;
}

constexpr UINT_PTR timerid = 0x5EED;
constexpr UINT tick = 10;         // ms between steps
constexpr int mostwaited = 1000;  // ticks for a dialog to become visible before it is ended

inline void CALLBACK ontick(HWND hwnd, UINT, UINT_PTR, DWORD)
{
    watch* w = current();
    if (w == nullptr)
        return;
    for (auto& d : w->dialogs) {
        if (d.hwnd != hwnd)
            continue;
        if (!IsWindowVisible(hwnd)) {
            // Before it shows, or after EndDialog hid it.
            if (d.next == 0 && ++d.waited < mostwaited)
                return;
            KillTimer(hwnd, timerid);
            if (d.next == 0) {
                w->report.leftopen++;
                EndDialog(hwnd, -1);
            }
            return;
        }
        if (d.next < w->steps.size()) {
            const std::size_t now = d.next++;
            w->steps[now](hwnd);
            return;
        }
        KillTimer(hwnd, timerid);
        w->report.leftopen++;
        EndDialog(hwnd, -1);
        return;
    }
}

inline LRESULT CALLBACK oncbt(int code, WPARAM wParam, LPARAM lParam)
{
    watch* w = current();
    if (w != nullptr && code == HCBT_CREATEWND) {
        HWND hwnd = reinterpret_cast<HWND>(wParam);
        if (classname(hwnd) == "#32770") {
            w->report.opened.push_back(hwnd);
            w->dialogs.push_back({hwnd, 0, 0});
            SetTimer(hwnd, timerid, tick, ontick);
        }
    }
    return CallNextHookEx(w != nullptr ? w->hook : nullptr, code, wParam, lParam);
}

}  // namespace detail

// Calls `open`, which opens modal dialogs or message boxes (and returns when
// they are closed), and runs `steps` on each of them as described at the top.
inline modalreport runmodal(const std::function<void()>& open, std::vector<step> steps)
{
    detail::watch w;
    w.steps = std::move(steps);
    detail::current() = &w;
    w.hook = SetWindowsHookExA(WH_CBT, detail::oncbt, nullptr, GetCurrentThreadId());
    open();
    UnhookWindowsHookEx(w.hook);
    detail::current() = nullptr;
    return w.report;
}

// A command as a control or the dialog manager sends it.
inline void command(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// A button pressed as a mouse click does it: the focus moves to it first.
inline void click(HWND dialog, int id)
{
    SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// A key typed into the focused control; the dialog's modal loop handles it
// before the next step (and turns Enter and Escape into commands).
inline void key(UINT vk)
{
    HWND target = GetFocus();
    PostMessageA(target, WM_KEYDOWN, vk, 1);
    PostMessageA(target, WM_KEYUP, vk, 0xC0000001);
}

// Characters typed into the focused control.
inline void type(const std::string& text)
{
    HWND target = GetFocus();
    for (char c : text)
        PostMessageA(target, WM_CHAR, static_cast<unsigned char>(c), 1);
}

// ---------------------------------------------------------------------------
// Message boxes
// ---------------------------------------------------------------------------

struct boxcontents {
    std::string caption;
    std::string text;
    HICON icon = nullptr;      // compare with LoadIcon(nullptr, IDI_HAND) etc.
    std::vector<int> buttons;  // ids of the visible push buttons, in order
    HWND owner = nullptr;
};

inline boxcontents readbox(HWND box)
{
    boxcontents b;
    b.caption = windowtext(box);
    b.text = windowtext(GetDlgItem(box, 0xFFFF));  // the text static
    b.icon = reinterpret_cast<HICON>(SendMessageA(GetDlgItem(box, 1088), STM_GETICON, 0, 0));
    for (HWND c : children(box)) {
        if (classname(c) == "Button" && IsWindowVisible(c))
            b.buttons.push_back(GetDlgCtrlID(c));
    }
    b.owner = GetWindow(box, GW_OWNER);
    return b;
}

// ---------------------------------------------------------------------------
// Dialog templates
// ---------------------------------------------------------------------------

struct templateitem {
    std::string classname;  // BUTTON, EDIT, STATIC, ... or the class's name
    int id;                 // as the 16-bit field holds it: -1 is 65535
    std::string text;       // "#n" for a resource number
    DWORD style;
    int x, y, cx, cy;
};

struct dialogtemplate {
    bool found = false;
    DWORD style = 0;
    DWORD exstyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string menu;       // "" for none, "#n" for a number
    std::string classname;  // "" for the dialog class
    std::string caption;
    int pointsize = 0;
    std::string font;
    std::vector<templateitem> items;
};

namespace detail {

// A name or number field of a template at p; moves p past it.
inline std::string nameornumber(const WORD*& p)
{
    if (*p == 0x0000) {
        p++;
        return "";
    }
    if (*p == 0xFFFF) {
        const WORD n = p[1];
        p += 2;
        return "#" + std::to_string(n);
    }
    std::string s;
    while (*p != 0)
        s += static_cast<char>(*p++);
    p++;
    return s;
}

}  // namespace detail

// Template `id` of the module `module`, decoded (DLGTEMPLATE form).
inline dialogtemplate loadtemplate(HMODULE module, int id)
{
    dialogtemplate t;
    HRSRC res = FindResourceA(module, MAKEINTRESOURCEA(id), reinterpret_cast<LPCSTR>(RT_DIALOG));
    if (res == nullptr)
        return t;
    const auto* head = static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(module, res)));
    if (head == nullptr)
        return t;
    t.found = true;
    t.style = head->style;
    t.exstyle = head->dwExtendedStyle;
    t.x = head->x;
    t.y = head->y;
    t.cx = head->cx;
    t.cy = head->cy;
    const WORD* p = reinterpret_cast<const WORD*>(head + 1);
    t.menu = detail::nameornumber(p);
    t.classname = detail::nameornumber(p);
    t.caption = detail::nameornumber(p);
    if (t.style & DS_SETFONT) {
        t.pointsize = *p++;
        t.font = detail::nameornumber(p);
    }
    static const char* const atoms[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"};
    for (int i = 0; i < head->cdit; i++) {
        p = reinterpret_cast<const WORD*>((reinterpret_cast<UINT_PTR>(p) + 3) & ~UINT_PTR(3));
        const auto* item = reinterpret_cast<const DLGITEMTEMPLATE*>(p);
        templateitem it;
        it.style = item->style;
        it.x = item->x;
        it.y = item->y;
        it.cx = item->cx;
        it.cy = item->cy;
        it.id = item->id;
        p = reinterpret_cast<const WORD*>(item + 1);
        if (*p == 0xFFFF && p[1] >= 0x80 && p[1] <= 0x85) {
            it.classname = atoms[p[1] - 0x80];
            p += 2;
        } else {
            it.classname = detail::nameornumber(p);
        }
        it.text = detail::nameornumber(p);
        const WORD extra = *p++;
        p = reinterpret_cast<const WORD*>(reinterpret_cast<const BYTE*>(p) + extra);
        t.items.push_back(it);
    }
    return t;
}

// A control as a template lays it out; the style without WS_CHILD and
// WS_VISIBLE, which every control has.
struct control {
    const char* role;
    const char* cls;
    int id;
    const char* text;  // nullptr: not compared
    DWORD style;
    int x, y, cx, cy;
};

inline void expectcontrol(const templateitem& got, const control& want)
{
    SCOPED_TRACE(want.role);
    EXPECT_EQ(got.classname, want.cls);
    EXPECT_EQ(got.id, want.id & 0xFFFF);
    if (want.text != nullptr) {
        EXPECT_EQ(got.text, want.text);
    }
    EXPECT_EQ(got.style, WS_CHILD | WS_VISIBLE | want.style) << std::hex << got.style;
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.cx, want.cx) << "width";
    EXPECT_EQ(got.cy, want.cy) << "height";
}

// ---------------------------------------------------------------------------
// Current directory with the tables
// ---------------------------------------------------------------------------

// A fresh temporary directory made current for the object's life, holding
// "coeff.txt" and "nagaoka.txt" with the given contents where not null.
class tablesdir {
public:
    tablesdir(const char* coeff, const char* nagaoka)
    {
        char base[MAX_PATH];
        GetTempPathA(sizeof base, base);
        GetCurrentDirectoryA(sizeof previous_, previous_);
        for (unsigned n = GetCurrentProcessId() * 100u;; n++) {
            path_ = std::string(base) + "wloma-test-" + std::to_string(n);
            if (CreateDirectoryA(path_.c_str(), nullptr))
                break;
        }
        write("coeff.txt", coeff);
        write("nagaoka.txt", nagaoka);
        SetCurrentDirectoryA(path_.c_str());
    }
    ~tablesdir()
    {
        SetCurrentDirectoryA(previous_);
        DeleteFileA((path_ + "\\coeff.txt").c_str());
        DeleteFileA((path_ + "\\nagaoka.txt").c_str());
        RemoveDirectoryA(path_.c_str());
    }
    tablesdir(const tablesdir&) = delete;
    tablesdir& operator=(const tablesdir&) = delete;
    const std::string& path() const
    {
        return path_;
    }

private:
    void write(const char* name, const char* contents)
    {
        if (contents == nullptr)
            return;
        std::FILE* fp = std::fopen((path_ + "\\" + name).c_str(), "wb");
        if (fp == nullptr)
            return;
        std::fputs(contents, fp);
        std::fclose(fp);
    }
    std::string path_;
    char previous_[MAX_PATH] = "";
};

}  // namespace wintest

#endif  // LOMA_TESTS_WINDOWS_WINTEST_H
