/*
 * Installs a PostScript printer under a name the caller chooses and removes it when the object
 * goes. The constructor first tries to open a printer of that name; only when that fails does it
 * write a page description to the temporary folder, add a driver built on it, and then add the
 * printer on that driver. Failures are not thrown but kept as text, which is what readiness is
 * judged by. HostPath stands apart and asks Wine for the Unix form of a path.
 */
#include "tests/support/printer/FilePrinter.h"

#include <windows.h>

#include <winspool.h>

#include <cstdio>

namespace quivane::test {

namespace {

// Lengths are in points, 72 to the inch: A4 is 595 x 842, and the printable area leaves 18 on each
// side (595 - 18 = 577, 842 - 18 = 824).
constexpr char kPageDescription[] = "*PPD-Adobe: \"4.3\"\n"
                                    "*FormatVersion: \"4.3\"\n"
                                    "*FileVersion: \"1.0\"\n"
                                    "*LanguageVersion: English\n"
                                    "*LanguageEncoding: ISOLatin1\n"
                                    "*PCFileName: \"QVFILE.PPD\"\n"
                                    "*Manufacturer: \"Quivane\"\n"
                                    "*Product: \"(File)\"\n"
                                    "*PSVersion: \"(3010) 0\"\n"
                                    "*ModelName: \"Quivane File\"\n"
                                    "*ShortNickName: \"Quivane File\"\n"
                                    "*NickName: \"Quivane File\"\n"
                                    "*ColorDevice: False\n"
                                    "*LanguageLevel: \"3\"\n"
                                    "*TTRasterizer: Type42\n"
                                    "*DefaultResolution: 300dpi\n"
                                    "*OpenUI *PageSize: PickOne\n"
                                    "*DefaultPageSize: A4\n"
                                    "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
                                    "*CloseUI: *PageSize\n"
                                    "*DefaultImageableArea: A4\n"
                                    "*ImageableArea A4/A4: \"18 18 577 824\"\n"
                                    "*DefaultPaperDimension: A4\n"
                                    "*PaperDimension A4/A4: \"595 842\"\n";

// The printing calls take texts they do not change as char*.
char* Text(const char* text)
{
    return const_cast<char*>(text);
}

// The pointer is the string's own, so the string must outlive the call and stay unchanged
// meanwhile.
char* Text(const std::string& text)
{
    return Text(text.c_str());
}

// Call it straight after the failing call, before another one can replace the thread's last error.
std::string ErrorText(const char* what)
{
    return std::string(what) + " (error " + std::to_string(::GetLastError()) + ")";
}

} // namespace

FilePrinter::FilePrinter(const std::string& name, const std::string& port, bool makeDefault)
    : m_name(name)
{
    HANDLE printer = nullptr;
    // A printer that already exists is used as it stands: the port is not applied to it, and the
    // destructor will leave it alone.
    if (::OpenPrinterA(Text(m_name), &printer, nullptr))
        ::ClosePrinter(printer);
    else if (!Add(port))
        return;
    if (makeDefault && !::SetDefaultPrinterA(m_name.c_str()))
        m_error = ErrorText("the printer could not be made the default");
}

FilePrinter::~FilePrinter()
{
    if (!m_added)
        return;
    HANDLE printer = nullptr;
    // Deleting needs full access, which an open without defaults does not ask for.
    PRINTER_DEFAULTSA access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (::OpenPrinterA(Text(m_name), &printer, &access)) {
        ::DeletePrinter(printer);
        ::ClosePrinter(printer);
    }
    ::DeletePrinterDriverA(nullptr, nullptr, Text(m_name));
}

bool FilePrinter::Add(const std::string& port)
{
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    const std::string description = std::string(folder) + "quivane-file-printer.ppd";
    FILE* file = std::fopen(description.c_str(), "wb");
    if (file == nullptr || std::fputs(kPageDescription, file) < 0 || std::fclose(file) != 0) {
        m_error = "the page description could not be written";
        return false;
    }
    // The driver carries the printer's own name; the printer entry below and the destructor both
    // find it by that.
    DRIVER_INFO_3A driver = {};
    driver.cVersion = 3;
    driver.pName = Text(m_name);
    driver.pDriverPath = Text("wineps.drv");
    driver.pConfigFile = Text("wineps.drv");
    // A full path, as the file lies outside the system's driver folder; APD_COPY_FROM_DIRECTORY
    // allows that.
    driver.pDataFile = Text(description);
    driver.pDefaultDataType = Text("RAW");
    if (!::AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driver),
                               APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY)) {
        m_error = ErrorText("the printer driver could not be added");
        return false;
    }
    PRINTER_INFO_2A info = {};
    info.pPrinterName = Text(m_name);
    info.pPortName = Text(port);
    info.pDriverName = Text(m_name);
    info.pPrintProcessor = Text("WinPrint");
    info.pDatatype = Text("RAW");
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    // The level 2 must match the PRINTER_INFO_2 structure, and the driver named in it must be
    // installed by now.
    HANDLE printer = ::AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    if (printer == nullptr) {
        m_error = ErrorText("the printer could not be added");
        return false;
    }
    ::ClosePrinter(printer);
    m_added = true;
    return true;
}

std::string HostPath(const std::string& windowsPath)
{
    using ToHost = char*(__cdecl*)(const WCHAR*);
    // Through void*: a FARPROC is no function of this type.
    const auto toHost = reinterpret_cast<ToHost>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    // A path too long for the buffer makes the conversion return 0, and the answer is then empty,
    // as it is where kernel32 lacks Wine's function.
    wchar_t wide[MAX_PATH] = {};
    if (toHost == nullptr ||
        ::MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide, MAX_PATH) == 0)
        return {};
    char* host = toHost(wide);
    if (host == nullptr)
        return {};
    // Copied first, because the text Wine returned is on the process heap and is the caller's to
    // free.
    std::string path(host);
    ::HeapFree(::GetProcessHeap(), 0, host);
    return path;
}

} // namespace quivane::test
