// Resource ids of the control tests' dialog templates.
#pragma once

#define IDD_TEST_GENERAL_PAGE 3101
#define IDD_TEST_NETWORK_PAGE 3102
#define IDD_TEST_FOCUS_DIALOG 3103
#define IDC_TEST_PORT_EDIT 3110
