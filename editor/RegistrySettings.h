// The one table of the values the editor keeps in the user's registry
// profile (HKEY_CURRENT_USER\Software\Morvath Inc.\Quivane), read and written
// through the application's profile functions. A value that is missing or
// cannot be read gives its default.
#pragma once

#include "framework/app/WinApp.h"

// One integer value of the profile.
struct RegistryValue
{
    const char* Section;
    const char* Entry;
    int Default;
};

// One text value of the profile; an empty default means "as its reader defines".
struct RegistryText
{
    const char* Section;
    const char* Entry;
    const char* Default;
};

namespace registry {

inline constexpr char kGeneralSection[] = "Settings\\General";
inline constexpr char kDirectoriesSection[] = "Settings\\Directories";
inline constexpr char kNetworkSection[] = "Settings\\Network";
inline constexpr char kLogBarSection[] = "Settings\\ControlBars\\Log";
inline constexpr char kOutputBarSection[] = "Settings\\ControlBars\\Output";
inline constexpr char kWindowSection[] = "Settings\\Window";
inline constexpr char kFindWindowSection[] = "Window";
inline constexpr char kMainToolbarSection[] = "Settings\\Toolbars\\Main";
inline constexpr char kBuildToolbarSection[] = "Settings\\Toolbars\\Build";

// Settings\General: what the Options sheet's General page edits.
inline constexpr RegistryValue kCreateBlankShowAtStartup{kGeneralSection,
                                                         "CreateBlankShowAtStartup", 0};
inline constexpr RegistryValue kSyntaxCheckDetailLevel{kGeneralSection, "SyntaxCheckDetailLevel",
                                                       0};
inline constexpr RegistryValue kInsertCommandAfterEdit{kGeneralSection, "InsertCommandAfterEdit",
                                                       1};
// 0 before, 1 after, 2 as a child of the selected task.
inline constexpr RegistryValue kPasteTasks{kGeneralSection, "PasteTasks", 0};
inline constexpr int kPasteTasksChoices = 3;
// 0 before, 1 after the focused command.
inline constexpr RegistryValue kPasteCommands{kGeneralSection, "PasteCommands", 0};
inline constexpr int kPasteCommandsChoices = 2;

// Settings\Directories: the folders the file dialogs open in.
inline constexpr RegistryText kInitialOpenDirectory{kDirectoriesSection, "InitialOpenDirectory",
                                                    ""};
inline constexpr RegistryText kInitialSaveAsDirectory{kDirectoriesSection, "InitialSaveAsDirectory",
                                                      ""};
inline constexpr RegistryText kInitialImportDirectory{kDirectoriesSection, "InitialImportDirectory",
                                                      ""};
inline constexpr RegistryText kInitialExportDirectory{kDirectoriesSection, "InitialExportDirectory",
                                                      ""};

// Settings\Network. The address is one number, first field in the most
// significant byte; address and port are read only while no show is open.
inline constexpr RegistryValue kHVXIPAddress{kNetworkSection, "HVXIPAddress", 0x7F000001};
inline constexpr RegistryValue kDyrnetPort{kNetworkSection, "DyrnetPort", 5501};
inline constexpr RegistryValue kMonitorSelectedTasksWhenOnline{kNetworkSection,
                                                               "MonitorSelectedTasksWhenOnline", 0};
inline constexpr RegistryText kHVXLoginName{kNetworkSection, "HVXLoginName", "admin"};

// Settings\ControlBars: the Log and Output bars.
inline constexpr RegistryValue kLogBarShow{kLogBarSection, "Show", 1};
inline constexpr RegistryValue kContinuouslyLogToDisk{kLogBarSection, "ContinuouslyLogToDisk", 0};
inline constexpr RegistryValue kLogDateTime{kLogBarSection, "LogDateTime", 0};
inline constexpr RegistryValue kLogVerboseNetwork{kLogBarSection, "LogVerboseNetwork", 0};
inline constexpr RegistryValue kLogScrolling{kLogBarSection, "LogScrolling", 1};
inline constexpr RegistryValue kLogHeartbeats{kLogBarSection, "LogHeartbeats", 0};
inline constexpr RegistryValue kOutputBarShow{kOutputBarSection, "Show", 1};

// Settings\Window: the main frame's show command (-1: nothing stored) and
// normal position; Window: where the find and replace dialog last closed.
inline constexpr RegistryValue kWindowShow{kWindowSection, "Show", -1};
inline constexpr RegistryValue kWindowLeft{kWindowSection, "Left", 0};
inline constexpr RegistryValue kWindowTop{kWindowSection, "Top", 0};
inline constexpr RegistryValue kWindowRight{kWindowSection, "Right", 0};
inline constexpr RegistryValue kWindowBottom{kWindowSection, "Bottom", 0};
inline constexpr RegistryValue kFindLeft{kFindWindowSection, "FindLeft", 0};
inline constexpr RegistryValue kFindTop{kFindWindowSection, "FindTop", 0};
inline constexpr RegistryValue kFindRight{kFindWindowSection, "FindRight", 0};
inline constexpr RegistryValue kFindBottom{kFindWindowSection, "FindBottom", 0};

// Settings\Toolbars: whether the Main and Build toolbars show.
inline constexpr RegistryValue kMainToolbarShow{kMainToolbarSection, "Show", 1};
inline constexpr RegistryValue kBuildToolbarShow{kBuildToolbarSection, "Show", 1};

inline int Read(const RegistryValue& value)
{
    return static_cast<int>(AfxGetApp()->GetProfileInt(value.Section, value.Entry, value.Default));
}

// A 0-or-1 value: anything else that was stored reads as set.
inline int ReadFlag(const RegistryValue& value)
{
    return Read(value) != 0 ? 1 : 0;
}

inline BOOL Write(const RegistryValue& value, int number)
{
    return AfxGetApp()->WriteProfileInt(value.Section, value.Entry, number);
}

inline BOOL WriteFlag(const RegistryValue& value, int flag)
{
    return Write(value, flag != 0 ? 1 : 0);
}

} // namespace registry
