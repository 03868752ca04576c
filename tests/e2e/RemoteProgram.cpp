/*
 * Starts the program under test in its own process and looks at it from outside, through window
 * messages and a block of memory reserved inside that process. Free functions cover files,
 * registry settings and windows that can be read by handle alone. RemoteProgram holds the process
 * handles and the block, which is reserved on the first query that needs it and forgotten by End.
 * Tree, tab and list view queries copy a struct into the block, send the message with the block's
 * address and copy the answer back. They share that one block, so each query copies its answer out
 * before the next one starts.
 */
#include "tests/e2e/RemoteProgram.h"

#include "tests/support/process/ProcessStart.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace quivane::e2e {
namespace {

constexpr size_t kPageSize = 64 * 1024;
constexpr size_t kTextOffset = 4096; // texts follow the structure in the page
// Despite its name, this limits each message sent with a timeout and the wait for start-up as well
// as the wait in End.
constexpr DWORD kCloseWaitMs = 10000;
constexpr int kMaxTreeItems = 2000;

// What EnumWindows hands to MatchTop: the filters, where an empty string lets everything through,
// and the windows that passed.
struct TopSearch
{
    DWORD processId;
    std::string className;
    std::string containing;
    std::vector<HWND> found;
};

// Collects the visible top-level windows of one process. It returns TRUE on a mismatch too,
// because FALSE would end the enumeration before later windows were seen.
BOOL CALLBACK MatchTop(HWND hwnd, LPARAM param)
{
    auto* search = reinterpret_cast<TopSearch*>(param);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    if (pid != search->processId || !::IsWindowVisible(hwnd))
        return TRUE;
    if (!search->className.empty() && ClassName(hwnd) != search->className)
        return TRUE;
    std::string text = WindowText(hwnd);
    // A system message box keeps its text in a static control with id 0xFFFF. Adding it to the
    // caption lets a search find a box by what it says as well as by its title.
    if (HWND message = ::GetDlgItem(hwnd, 0xFFFF))
        text += "\n" + WindowText(message);
    if (search->containing.empty() || text.find(search->containing) != std::string::npos)
        search->found.push_back(hwnd);
    return TRUE;
}

struct ChildSearch
{
    std::string className;
    std::vector<HWND> found;
};

// Unlike MatchTop, this ignores case in class names and takes hidden windows too. An empty class
// name matches every descendant.
BOOL CALLBACK MatchChild(HWND hwnd, LPARAM param)
{
    auto* search = reinterpret_cast<ChildSearch*>(param);
    if (search->className.empty() ||
        _stricmp(ClassName(hwnd).c_str(), search->className.c_str()) == 0)
        search->found.push_back(hwnd);
    return TRUE;
}

// Writes one line per window and recurses into its children, two spaces deeper each time. A window
// with left 20, top 20, right 1180 and bottom 940 is written as (20,20 1160x920). Its text is cut
// to 40 characters.
void Describe(HWND hwnd, int depth, std::string& out)
{
    RECT rect = {};
    ::GetWindowRect(hwnd, &rect);
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + ClassName(hwnd) + " id " +
           std::to_string(::GetDlgCtrlID(hwnd)) + (::IsWindowVisible(hwnd) ? "" : " hidden") +
           " (" + std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
           std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top) +
           ") \"" + WindowText(hwnd).substr(0, 40) + "\"\n";
    for (HWND child = ::GetWindow(hwnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        Describe(child, depth + 1, out);
}

} // namespace

// Turns a POSIX path into one that Windows calls accept under Wine, whose Z: drive stands for the
// root by default: /home/a.exe becomes Z:\home\a.exe. A path that does not start with a slash only
// gets its slashes turned.
std::string WindowsPath(std::string path)
{
    if (!path.empty() && path.front() == '/')
        path = "Z:" + path;
    for (char& ch : path)
        if (ch == '/')
            ch = '\\';
    return path;
}

// The result ends in a backslash, so callers append a file name directly. A folder that exists
// already is kept with its files, so a test that checks for a missing file must delete it first.
std::string TestFolder(const char* name)
{
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + name + "\\";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// A file that is missing or cannot be opened reads as an empty string, which lets callers poll for
// it. Binary mode keeps line ends as they are.
std::string FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Removes the line of each of the three options from a saved show. If one of them is absent it
// returns false before writing, so the file stays as it was.
bool DropStoredLayout(const std::string& path)
{
    std::string text = FileBytes(path);
    for (const char* option : {"FrameDockSizes", "SplitterSizes", "FrameWndPlacement"}) {
        const size_t at = text.find(std::string("<Option Name=\"") + option + "\"");
        if (at == std::string::npos)
            return false;
        // With line feeds at 99 and 180 around the option, start is 100 and 81 characters go, the
        // closing line feed included. On the first line rfind gives npos, and adding 1 wraps it to
        // 0.
        const size_t start = text.rfind('\n', at) + 1;
        text.erase(start, text.find('\n', at) + 1 - start);
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return true;
}

void ClearProfile()
{
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kProfileKey);
}

// Creates the missing keys on the way to the section. If the key cannot be opened, the value is
// silently not written.
void WriteProfileDword(const char* section, const char* entry, DWORD value)
{
    HKEY key = nullptr;
    const std::string path = std::string(kProfileKey) + "\\" + section;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                          nullptr) != ERROR_SUCCESS)
        return;
    ::RegSetValueExA(key, entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    ::RegCloseKey(key);
}

// Call it after ClearProfile, which deletes the whole key these values stand under.
void WriteTestWindowPlacement()
{
    WriteProfileDword("Settings\\Window", "Show", SW_SHOWNORMAL);
    WriteProfileDword("Settings\\Window", "Left", 20);
    WriteProfileDword("Settings\\Window", "Top", 20);
    WriteProfileDword("Settings\\Window", "Right", 1180);
    WriteProfileDword("Settings\\Window", "Bottom", 940);
}

// For a window of another process, GetWindowTextA reads the stored caption without sending a
// message, so a hung program cannot block it. It does not fetch what an edit control holds;
// ControlText does that.
std::string WindowText(HWND hwnd)
{
    char text[1024] = {};
    ::GetWindowTextA(hwnd, text, sizeof(text));
    return text;
}

// A timeout or a failed send returns 0, which callers cannot tell from a real answer of 0.
LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutA(hwnd, message, wParam, lParam, SMTO_ABORTIFHUNG, kCloseWaitMs,
                               &result))
        return 0;
    return static_cast<LRESULT>(result);
}

// Sends WM_GETTEXT, which the system carries across processes, so no memory in the other process
// is needed. The length is capped at 4095, inside the buffer.
std::string ControlText(HWND hwnd)
{
    char text[4096] = {};
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutA(hwnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                          SMTO_ABORTIFHUNG, kCloseWaitMs, &copied);
    return std::string(text, std::min<size_t>(copied, sizeof text - 1));
}

std::string ClassName(HWND hwnd)
{
    char name[128] = {};
    ::GetClassNameA(hwnd, name, sizeof(name));
    return name;
}

// EnumChildWindows also visits children of children, so the result covers the whole depth below
// parent.
std::vector<HWND> Descendants(HWND parent, const std::string& className)
{
    ChildSearch search{className, {}};
    ::EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND DescendantById(HWND parent, int id)
{
    for (HWND child : Descendants(parent))
        if (::GetDlgCtrlID(child) == id)
            return child;
    return nullptr;
}

std::vector<std::string> ListBoxLines(HWND list)
{
    // The wide message, with room to spare: the system carries it across
    // processes, where the narrow one's conversion overran short buffers.
    constexpr size_t kLineRoom = 4096;
    std::vector<std::string> lines;
    const LRESULT count = Send(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // A negative length is an error, such as a line removed since the count was taken. The
        // loop then stops and returns the lines read so far.
        const LRESULT length = Send(list, LB_GETTEXTLEN, i, 0);
        if (length < 0 || static_cast<size_t>(length) >= kLineRoom)
            break;
        std::wstring wide(kLineRoom, L'\0');
        DWORD_PTR copied = 0;
        ::SendMessageTimeoutW(list, LB_GETTEXT, static_cast<WPARAM>(i),
                              reinterpret_cast<LPARAM>(wide.data()), SMTO_ABORTIFHUNG, kCloseWaitMs,
                              &copied);
        wide.resize(std::wcslen(wide.c_str()));
        // Two bytes per wide character leave room for a double-byte code page. An empty line makes
        // the conversion return 0 and still adds an empty string, so positions match the list's
        // rows.
        std::string line(wide.size() * 2 + 1, '\0');
        const int bytes =
            ::WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()),
                                  line.data(), static_cast<int>(line.size()), nullptr, nullptr);
        line.resize(static_cast<size_t>(std::max(bytes, 0)));
        lines.push_back(line);
    }
    return lines;
}

std::string DescribeWindows(HWND top)
{
    std::string out;
    if (top != nullptr)
        Describe(top, 0, out);
    return out;
}

RemoteProgram::~RemoteProgram()
{
    End();
}

// The program path is quoted here but the arguments are passed on unchanged, so callers quote
// their own paths. True means the process was started, not that its windows are up; callers wait
// for those.
bool RemoteProgram::Start(const std::string& posixOrWindowsPath, const std::string& arguments)
{
    const std::string program = WindowsPath(posixOrWindowsPath);
    std::string commandLine = "\"" + program + "\"";
    if (!arguments.empty())
        commandLine += " " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (!testsupport::StartProcess(program.c_str(), commandLine, FALSE, startup, m_process)) {
        m_error = "cannot start " + program + " (error " + std::to_string(::GetLastError()) + ")";
        m_process = {};
        return false;
    }
    ::WaitForInputIdle(m_process.hProcess, kCloseWaitMs);
    return true;
}

// Polls with a zero wait: the process handle is signalled once the process has ended.
bool RemoteProgram::Running() const
{
    return m_process.hProcess != nullptr &&
           ::WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT;
}

// Gives STILL_ACTIVE before a start, while the program runs and after End, so read the code before
// calling End.
DWORD RemoteProgram::ExitCode() const
{
    DWORD code = STILL_ACTIVE;
    if (m_process.hProcess != nullptr)
        ::GetExitCodeProcess(m_process.hProcess, &code);
    return code;
}

// Can be called repeatedly: without a process it returns at once. Termination is asynchronous,
// hence the wait before the handles are closed.
void RemoteProgram::End()
{
    if (m_process.hProcess == nullptr)
        return;
    if (Running())
        ::TerminateProcess(m_process.hProcess, 1);
    ::WaitForSingleObject(m_process.hProcess, kCloseWaitMs);
    ::CloseHandle(m_process.hThread);
    ::CloseHandle(m_process.hProcess);
    m_process = {};
    // The address was valid only in the process that ended. Kept, it would be used on the next
    // program started.
    m_page = nullptr;
}

// Suspends only the program's first thread. Suspensions are counted, so each successful Pause
// needs its own Resume.
bool RemoteProgram::Pause()
{
    return m_process.hThread != nullptr &&
           ::SuspendThread(m_process.hThread) != static_cast<DWORD>(-1);
}

void RemoteProgram::Resume()
{
    if (m_process.hThread != nullptr)
        ::ResumeThread(m_process.hThread);
}

// The callback should post messages, not send them to a window of the paused thread, which cannot
// answer until Resume. It runs even if the pause failed; the return value tells which happened.
bool RemoteProgram::WhilePaused(const std::function<void()>& send)
{
    const bool paused = Pause();
    send();
    if (paused)
        Resume();
    return paused;
}

HWND RemoteProgram::TopWindow(const std::string& className, const std::string& containing) const
{
    TopSearch search{m_process.dwProcessId, className, containing, {}};
    ::EnumWindows(MatchTop, reinterpret_cast<LPARAM>(&search));
    return search.found.empty() ? nullptr : search.found.front();
}

std::vector<HWND> RemoteProgram::TopWindows() const
{
    TopSearch search{m_process.dwProcessId, {}, {}, {}};
    ::EnumWindows(MatchTop, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> RemoteProgram::Dialogs() const
{
    TopSearch search{m_process.dwProcessId, "#32770", {}, {}};
    ::EnumWindows(MatchTop, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void* RemoteProgram::RemotePage()
{
    if (m_page == nullptr && m_process.hProcess != nullptr)
        m_page = ::VirtualAllocEx(m_process.hProcess, nullptr, kPageSize, MEM_COMMIT | MEM_RESERVE,
                                  PAGE_READWRITE);
    return m_page;
}

bool RemoteProgram::Write(void* remote, const void* data, size_t size)
{
    SIZE_T written = 0;
    return ::WriteProcessMemory(m_process.hProcess, remote, data, size, &written) &&
           written == size;
}

bool RemoteProgram::Read(const void* remote, void* data, size_t size)
{
    SIZE_T read = 0;
    return ::ReadProcessMemory(m_process.hProcess, remote, data, size, &read) && read == size;
}

// For messages whose lParam is a bare text buffer, so the text starts at the beginning of the
// page.
std::string RemoteProgram::TextByPointer(HWND hwnd, UINT message, WPARAM wParam, size_t capacity)
{
    char* page = static_cast<char*>(RemotePage());
    if (page == nullptr || capacity > kPageSize)
        return {};
    const std::string zeros(capacity, '\0');
    // The page still holds the previous answer. Clearing it makes a message that writes nothing
    // yield an empty text instead of an old one.
    Write(page, zeros.data(), capacity);
    Send(hwnd, message, wParam, reinterpret_cast<LPARAM>(page));
    std::string text(capacity, '\0');
    if (!Read(page, text.data(), capacity))
        return {};
    text.resize(std::strlen(text.c_str()));
    return text;
}

// The struct goes over in this process's layout, so both processes need the same pointer size. It
// may take at most the 4096 bytes before the text area. The answer is copied back over data.
LRESULT RemoteProgram::SendWithStruct(HWND hwnd, UINT message, WPARAM wParam, void* data,
                                      size_t size)
{
    char* page = static_cast<char*>(RemotePage());
    if (page == nullptr || size > kTextOffset || !Write(page, data, size))
        return 0;
    const LRESULT result = Send(hwnd, message, wParam, reinterpret_cast<LPARAM>(page));
    Read(page, data, size);
    return result;
}

// Works for any struct with pszText and cchTextMax, here the tree, tab and list view items. A
// capacity of 512 ends at 4096 + 512 = 4608, well inside the 65536 bytes of the page.
template <typename Query>
std::string RemoteProgram::QueryText(HWND hwnd, UINT message, WPARAM wParam, Query& query,
                                     int capacity)
{
    char* page = static_cast<char*>(RemotePage());
    if (page == nullptr || kTextOffset + static_cast<size_t>(capacity) > kPageSize)
        return {};
    // An address in the other process: it must not be dereferenced here, only read through Read.
    query.pszText = page + kTextOffset;
    query.cchTextMax = capacity;
    const std::string zeros(static_cast<size_t>(capacity), '\0');
    Write(page + kTextOffset, zeros.data(), zeros.size());
    SendWithStruct(hwnd, message, wParam, &query, sizeof query);
    std::string text(static_cast<size_t>(capacity), '\0');
    if (!Read(page + kTextOffset, text.data(), text.size() - 1))
        return {};
    text.resize(std::strlen(text.c_str()));
    return text;
}

// Lists the items from top to bottom as the tree shows them, leaving out what lies under collapsed
// items.
std::vector<TreeItem> RemoteProgram::TreeItems(HWND tree)
{
    std::vector<TreeItem> items;
    if (RemotePage() == nullptr)
        return items;
    auto next = [&](HTREEITEM item, UINT how) {
        return reinterpret_cast<HTREEITEM>(
            Send(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
    };
    std::vector<std::pair<HTREEITEM, int>> stack{{next(nullptr, TVGN_ROOT), 0}};
    while (!stack.empty() && static_cast<int>(items.size()) < kMaxTreeItems) {
        auto [item, depth] = stack.back();
        stack.pop_back();
        if (item == nullptr)
            continue;
        TVITEMA query = {};
        query.mask = TVIF_TEXT | TVIF_STATE | TVIF_HANDLE;
        query.hItem = item;
        query.stateMask = static_cast<UINT>(-1);
        const std::string text = QueryText(tree, TVM_GETITEMA, 0, query, 512);
        items.push_back({item, depth, text, query.state});
        // The sibling is pushed before the child, so the child is popped first and a whole branch
        // is listed before the next sibling. For A, expanded with child B, and its sibling C, the
        // order is A, B, C with depths 0, 1, 0.
        stack.emplace_back(next(item, TVGN_NEXT), depth);
        if (query.state & TVIS_EXPANDED)
            stack.emplace_back(next(item, TVGN_CHILD), depth + 1);
    }
    return items;
}

RECT RemoteProgram::TreeItemRect(HWND tree, HTREEITEM item)
{
    RECT rect = {};
    // TVM_GETITEMRECT expects the item handle in the first bytes of the rectangle that it then
    // fills. TRUE asks for the label's rectangle, not the full row.
    std::memcpy(&rect, &item, sizeof item);
    SendWithStruct(tree, TVM_GETITEMRECT, TRUE, &rect, sizeof rect);
    return rect;
}

std::string RemoteProgram::TabText(HWND tabs, int index)
{
    TCITEMA query = {};
    query.mask = TCIF_TEXT;
    return QueryText(tabs, TCM_GETITEMA, static_cast<WPARAM>(index), query, 256);
}

// A row whose text cannot be read adds an empty string, so an index in the result is the row
// number.
std::vector<std::string> RemoteProgram::ListViewTexts(HWND list, int column)
{
    std::vector<std::string> texts;
    if (RemotePage() == nullptr)
        return texts;
    const LRESULT count = Send(list, LVM_GETITEMCOUNT, 0, 0);
    for (LRESULT row = 0; row < count; ++row) {
        LVITEMA query = {};
        query.iSubItem = column;
        texts.push_back(QueryText(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), query, 1024));
    }
    return texts;
}

RECT RemoteProgram::ListViewItemRect(HWND list, int row)
{
    RECT rect = {};
    // The left field carries the request in, here the bounds of the entire row, and is overwritten
    // by the answer.
    rect.left = LVIR_BOUNDS;
    SendWithStruct(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), &rect, sizeof rect);
    return rect;
}

} // namespace quivane::e2e
