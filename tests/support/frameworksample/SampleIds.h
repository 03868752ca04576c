/* Resource and command ids of the framework sample (shared with Sample.rc). */
#pragma once

#define IDR_SAMPLE_MAIN 2
#define IDR_SAMPLE_DOC 129
#define IDD_SAMPLE_DIALOG 100
#define IDC_SAMPLE_NAME 1000
#define ID_SAMPLE_ROUTE 32801
#define ID_SAMPLE_UNHANDLED 32802
#define IDB_SAMPLE_TOOLBAR 300
#define IDI_SAMPLE 301
