/* Resource ids of Quivane (the .rc script and the C++ sources share them). */
#pragma once

/* The main frame: title string, menu with no show open, keys, Main toolbar. */
#define IDR_MAINFRAME 2
/* The show document template: strings and the menu while a show is open. */
#define IDR_QUIVANETYPE 129

/* Status pane texts, used for the width of panes 1 and 2. */
#define ID_INDICATOR_SMPTE 32850
#define ID_INDICATOR_ONLINE 32849

/* Commands of the editor's menus and keys. */
#define ID_EXPORT_TASKS 146
#define ID_IMPORT_TASKS 147
#define ID_EDIT_RENAME 150
#define ID_COMPILE 140
#define ID_EDIT_INSERT 32774
#define ID_SELECT_ALL 32778
#define ID_INSERT_KEY 32780
#define ID_PASTE_SPECIAL 32787
#define ID_INDENT_TASKS 32789
#define ID_UNINDENT_TASKS 32790
#define ID_TAB_KEY 32797
#define ID_VIEW_AVAILABLE_COMMANDS 32802
#define ID_TOOLS_OPTIONS 32803
#define ID_EDIT_DELETE 32819
#define ID_STOP_TASKS 32828
#define ID_CONNECT 32838
#define ID_EXPORT_TEXT 32853
#define ID_REPLACE_ALL_TASKS 32859
#define ID_FIND_ALL_TASKS 32858
#define ID_FIND 32860
#define ID_REPLACE 32861
#define ID_VIEW_LOG 32869
#define ID_VIEW_OUTPUT 32870
#define ID_VIEW_BUILD_TOOLBAR 32881
#define ID_SYNCHRONIZE 32888
#define ID_CHECK_SYNTAX 32894
#define ID_CLEAR_LOG 32907
#define ID_LOCAL_MEDIA_STORAGE 32908
#define ID_VIEW_KEY_1 34400
#define ID_VIEW_KEY_2 34401
#define ID_VIEW_KEY_3 34402
#define ID_VIEW_KEY_4 34403
