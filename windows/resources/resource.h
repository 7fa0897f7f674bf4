// Resource, control and menu identifiers of wloma. Shared by the resource
// script (wloma.rc) and the C++ code, so it holds plain #defines only.
//
// Runs that code iterates over are contiguous: the fields 1002..1012, the
// digit keys 6000..6009, the gap items 7000..7004 and the usage items
// 8001..8003.
#ifndef LOMA_WINDOWS_RESOURCE_H
#define LOMA_WINDOWS_RESOURCE_H

// Resources, by number.
#define IDD_MAIN 101     // main window template (class "wloma")
#define IDI_WLOMA 102    // program icon
#define IDM_MAIN 103     // menu bar of the main window class
#define IDD_ABOUT 104    // About dialog
#define IDD_CUSTOM 105   // CUSTOM dialog: a gap between turns in wire diameters
#define IDB_FORM0 106    // circuit picture, network form 0
#define IDB_FORM1 107    // circuit picture, network form 1
#define IDD_CIRCUIT 108  // Circuit dialog

// Labels and frames: nothing addresses them.
#define IDC_NONE (-1)

// Main window controls.
#define IDC_CALCULATE 1000
#define IDC_LENGTH 1002       // element length, m
#define IDC_DIAMETER 1003     // element diameter, mm
#define IDC_FREQUENCY 1004    // frequency, MHz
#define IDC_IMPEDANCE 1005    // transceiver output impedance, ohm
#define IDC_WIRE 1006         // wire diameter of the coil, mm
#define IDC_COIL 1007         // coil diameter, mm
#define IDC_RESISTANCE 1008   // element resistance, ohm
#define IDC_REACTANCE 1009    // element reactance, ohm
#define IDC_CAPACITANCE 1010  // network capacitance, pF
#define IDC_INDUCTANCE 1011   // network inductance, uH
#define IDC_TURNS 1012        // turns of the coil
#define IDC_FIRSTFIELD IDC_LENGTH
#define IDC_LASTFIELD IDC_TURNS

// Keypad: digit keys at IDC_KEY0 + digit; there is no 6011.
#define IDC_KEY0 6000
#define IDC_KEY1 6001
#define IDC_KEY2 6002
#define IDC_KEY3 6003
#define IDC_KEY4 6004
#define IDC_KEY5 6005
#define IDC_KEY6 6006
#define IDC_KEY7 6007
#define IDC_KEY8 6008
#define IDC_KEY9 6009
#define IDC_KEYPOINT 6010
#define IDC_KEYCLEAR 6012

// CUSTOM dialog: its gap field (the same number as the length field, in
// another window). OK and Cancel are IDOK (1) and IDCANCEL (2).
#define IDC_GAP 1002

// Menu 103. Gap items at IDM_NOGAP + gap; usage items at IDM_FULL + mode.
#define IDM_NOGAP 7000
#define IDM_GAP1 7001
#define IDM_GAP2 7002
#define IDM_GAP3 7003
#define IDM_CUSTOMGAP 7004
#define IDM_FULL 8001
#define IDM_MATCHING 8002
#define IDM_COILONLY 8003
#define IDM_EXIT 9997
#define IDM_ABOUT 9999

#endif  // LOMA_WINDOWS_RESOURCE_H
