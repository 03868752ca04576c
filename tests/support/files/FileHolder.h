// Another program's hold on a file, as a viewer, a scanner or a copy takes
// it: opened with the given sharing, and let go after a while or kept until
// the holder goes.
#pragma once

#include <windows.h>

#include <string>
#include <thread>

namespace quivane::test {

class FileHolder
{
public:
    FileHolder(const std::string& path, DWORD share, DWORD access = GENERIC_READ)
        : m_handle(::CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~FileHolder()
    {
        if (m_release.joinable())
            m_release.join();
        Close();
    }
    FileHolder(const FileHolder&) = delete;
    FileHolder& operator=(const FileHolder&) = delete;

    bool IsHeld() const { return m_handle != INVALID_HANDLE_VALUE; }

    // The hold ends that long after this call, as a reader that finishes.
    void LetGoAfter(DWORD milliseconds)
    {
        m_release = std::thread([this, milliseconds] {
            ::Sleep(milliseconds);
            Close();
        });
    }

private:
    void Close()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
    }

    HANDLE m_handle;
    std::thread m_release;
};

} // namespace quivane::test
