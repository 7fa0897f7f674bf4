// The three modal dialogs: About (104), CUSTOM (105), which sets the gap
// between the coil's turns, and Circuit (108), which shows the network form
// of the last calculation.
#include "textpaths.h"
#include "wloma.h"

namespace wloma {

namespace {

// The gap last read from the CUSTOM dialog's field; kept from one opening
// of the dialog to the next.
win16::int16 ppitch = 0;

void readgap(HWND hDlg) {
    char buf[20];
    GetDlgItemTextA(hDlg, IDC_GAP, buf, sizeof buf);
    ppitch = parsegap(buf);
}

}  // namespace

INT_PTR CALLBACK _about(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only OK ends it; Escape (command 2) leaves it open.
    if (message == WM_COMMAND && win16::commandid(wParam, lParam) == IDOK) {
        EndDialog(hDlg, 0);
        return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK _custom(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_COMMAND) return FALSE;
    switch (win16::commandid(wParam, lParam)) {
        case IDOK:
            // Read the field again: with Enter typed in it, it has not lost
            // the focus, and its text would otherwise not count.
            readgap(hDlg);
            core::pitch = ppitch;
            EndDialog(hDlg, 0);
            return TRUE;
        case IDCANCEL:
            EndDialog(hDlg, 0);
            return TRUE;
        case IDC_GAP:
            if (win16::notifycode(wParam, lParam) != EN_KILLFOCUS) return FALSE;
            readgap(hDlg);
            return TRUE;
        default:
            return FALSE;
    }
}

INT_PTR CALLBACK _bit(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(hDlg, &ps);
            // Loaded at every painting, so that it shows flg as it stands now.
            HBITMAP b = LoadBitmapA(hInst, MAKEINTRESOURCEA(core::flg > 0 ? IDB_FORM1 : IDB_FORM0));
            BITMAP bm = {};
            GetObjectA(b, sizeof bm, &bm);
            HDC hdcb = CreateCompatibleDC(hdc);
            HGDIOBJ bo = SelectObject(hdcb, b);
            BitBlt(hdc, 0, 0, bm.bmWidth, bm.bmHeight, hdcb, 0, 0, SRCCOPY);
            SelectObject(hdcb, bo);
            DeleteDC(hdcb);
            DeleteObject(b);
            EndPaint(hDlg, &ps);
            return TRUE;
        }
        case WM_COMMAND:
            if (win16::commandid(wParam, lParam) != IDOK) return FALSE;
            EndDialog(hDlg, 0);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace wloma
