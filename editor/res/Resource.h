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

/* Dialog templates and their controls. */
#define IDD_UPLOAD_TO_HVX 153
#define IDC_UPLOAD_STATUS_TEXT 1004
#define IDD_PRINT_PROGRESS 218
#define IDC_PRINT_PROGRESS_TEXT 1005
#define IDD_LOCAL_MEDIA_STORAGE 215
#define IDC_LOCAL_MEDIA_STORAGE_PATH 1061

/* Labels and group boxes that no code refers to. */
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

/* Tools/Options: the "Quivane Options" sheet's General and Network pages. */
#define ID_NETWORK_OPTIONS 32925
#define IDD_GENERAL_PAGE 102
#define IDC_CREATE_BLANK_SHOW 1022
#define IDC_SYNTAX_DETAIL 1023
#define IDC_INSERT_AFTER_EDIT 1024
#define IDC_PASTE_TASKS 1034
#define IDC_PASTE_COMMANDS 1035
#define IDD_NETWORK_PAGE 211
#define IDC_VERBOSE_NETWORK 1022
#define IDC_LOG_SCROLLING 1023
#define IDC_MONITOR_TASKS 1035
#define IDC_LOG_DATE_TIME 1036
#define IDC_LOG_HEARTBEATS 1037
#define IDC_CONTINUOUS_LOG 1038
#define IDC_SERVER_PORT 1061
#define IDC_RECENT_CONNECTIONS 1062
#define IDC_SERVER_ADDRESS 1070
#define IDC_SERVER_NOTE 1071

/* Task protection: "Change Task Protection" and "Unlock Task". */
#define IDD_TASK_ACCESS 213
#define IDC_ACCESS_ANY 1051
#define IDC_OLD_PASSPHRASE 1052
#define IDC_ACCESS_READ_ONLY 1053
#define IDC_ACCESS_READ_WRITE 1054
#define IDC_NEW_PASSPHRASE 1055
#define IDC_REPEAT_PASSPHRASE 1056
#define IDC_OLD_PASSPHRASE_LABEL 1057
#define IDC_NEW_PASSPHRASE_LABEL 1058
#define IDC_REPEAT_PASSPHRASE_LABEL 1059
#define IDD_UNLOCK_TASK 214
#define IDC_UNLOCK_PASSPHRASE 1060

/* The Output bar's line icons: success, warning, error. */
#define IDI_OUTPUT_WARNING 142
#define IDI_OUTPUT_SUCCESS 143
#define IDI_OUTPUT_ERROR 145

/* "Logging Options": kept by the main frame, shown by no command. */
#define IDD_LOGGING_OPTIONS 191
#define IDC_LOGGING_DATE_TIME 1022
#define IDC_LOGGING_HEARTBEATS 1023
#define IDC_LOGGING_CONTINUOUS 1024
#define IDC_LOGGING_SAVE_NOW 3

/* The editor's shell: start-up, splash, About, main frame bars, login. */
#define IDS_OLE_INIT_FAILED 100
#define IDD_ABOUTBOX 100
#define IDC_ABOUT_TEXT 1000
#define IDC_ABOUT_PICTURE 1027
#define IDB_ABOUT 136
#define IDR_BUILD_TOOLBAR 189
#define IDI_BUILD_SYNCHRONIZE 204
#define IDI_BUILD_CONNECT 205
#define IDI_BUILD_CHECK_SYNTAX 207
#define IDI_BUILD_LOG_SCROLLING 208
#define IDI_BUILD_NETWORK 227
#define IDD_LOGIN 212
#define IDC_LOGIN_USER 1049
#define IDC_LOGIN_PASSWORD 1050
#define IDB_SPLASH 219
#define ID_LOG_SCROLLING 32926
/* The cool toolbar: texts of its customize menu (commands 32893 to 32898). */
#define IDS_OXCUSTTB_DELETE 26585
#define IDS_OXCUSTTB_APPEARANCE 26586
#define IDS_OXCUSTTB_IMAGEONLY 26587
#define IDS_OXCUSTTB_IMAGEANDTEXT 26588
#define IDS_OXCUSTTB_SEPARATOR_BEFORE 26589
#define IDS_OXCUSTTB_SEPARATOR_AFTER 26590

/* The menu bar: its caption while it floats. */
#define IDS_OX_MENUBAR_CAPTION 26966

/* The task tree: its context menu and the commands only it offers. */
#define IDR_TASK_TREE_MENU 145
#define ID_START_TASKS 32827
#define ID_PROTECTION 32906

/* The command list: hand cursor over remark circles and collapse boxes, and
 * the marker of the command the show server executes. */
#define IDC_COMMAND_HAND 172
#define IDB_EXECUTION_MARKER 195

/* A show's frame: its status panes (connection state, server address:port). */
#define ID_INDICATOR_CONNECTION 4
#define ID_INDICATOR_SERVER_ADDRESS 5
/* The timeline view: its context menu's commands and its zoom cursors. */
#define ID_TIMELINE_ZOOM_MODE 34001
#define ID_TIMELINE_EDIT_DATA_POINTS 34002
#define ID_TIMELINE_SAVE_WAVE 34004
#define ID_TIMELINE_SAVE_WAVE_AS 34005
#define ID_TIMELINE_RELOAD_WAVE 34006
#define ID_TIMELINE_UNSELECT_RANGE 34007
/* The hand over a curve point is the command list's hand cursor. */
#define IDC_TIMELINE_HAND IDC_COMMAND_HAND
#define IDC_TIMELINE_ZOOM_IN 216
#define IDC_TIMELINE_ZOOM_OUT 217
