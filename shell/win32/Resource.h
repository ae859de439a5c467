#pragma once

// Resource and command ids of the Windows edition, shared by the resource script and the code.

#define IDR_MAINFRAME 128 // menu and icon
#define IDB_HEARTS 131
#define IDD_ABOUTBOX 100
#define IDD_EDIT_OPTION 132

#define IDS_APP_TITLE 57344

#define IDC_EDIT_COUNT 1004
#define IDC_CHECK_NOTEPAD 1009
#define IDC_CHECK_PRINTER 1010
#define IDC_CHECK_BROWSER 1011
#define IDC_SPIN_COUNT 1013
#define IDC_SUPPORT_SITE 1016
#define IDC_ABOUT_ICON 1017

#define ID_RETURN_TITLE 32772
#define ID_RESTART_SAME 32774
#define ID_RESTART_OTHER 32775
#define ID_BACK_QUESTION 32776
#define ID_EDIT_OPTIONS 32777
#define ID_APP_ABOUT 57664
#define ID_APP_EXIT 57665
