// Command and string ids of the toolbar tests' resources.
#pragma once

#define IDS_TEST_PROMPT_AND_TIP 40001
#define IDS_TEST_PROMPT_ONLY 40002
#define IDS_TEST_NO_STRING 40003
#define IDS_TEST_LONG_TIP 40004
#define IDS_TEST_INDICATOR 40010
