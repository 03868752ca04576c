// A PostScript printer whose output goes to a file, added to the prefix the
// program runs in and taken away again. It is described by a small page
// description of its own (A4, 300 dpi) for the system's PostScript driver.
#pragma once

#include <string>

namespace quivane::test {

class FilePrinter
{
public:
    // Adds the printer named name (when missing) writing to port: "FILE:"
    // (StartDoc names the file) or a host path. error() says what failed.
    FilePrinter(const std::string& name, const std::string& port, bool makeDefault);
    // Takes the printer away again when this object added it.
    ~FilePrinter();
    FilePrinter(const FilePrinter&) = delete;
    FilePrinter& operator=(const FilePrinter&) = delete;

    bool Ready() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }
    const std::string& Name() const { return m_name; }

private:
    bool Add(const std::string& port);

    std::string m_name;
    bool m_added = false;
    std::string m_error;
};

// The host (Unix) path of a Windows path, for a port that writes a file.
std::string HostPath(const std::string& windowsPath);

} // namespace quivane::test
