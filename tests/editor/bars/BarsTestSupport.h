// Fixture of the Log and Output bar tests: a frame of 1000 x 600 client
// pixels with a sizable dock bar on each side and the two bars created and
// docked at the bottom as a show's frame makes them. The frame records where
// a click on an Output line sends the editor.
#pragma once

#include "document/Task.h"
#include "editor/OutputBar.h"
#include "editor/RemoteLogBar.h"
#include "framework/Framework.h"
#include "tests/support/gui/DockFrameFixture.h"
#include "tests/support/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CRecordingApp;

using quivane::test::PumpPending;
// The test program's application, which records its message boxes.
CRecordingApp& TestApp();

// Runs the work on a worker thread while this (the UI) thread waits without
// pumping or answering sent messages. FALSE when the worker did not finish in
// time, as a worker waiting for the UI thread would not; it is then let
// finish (pumping) before the call returns.
bool RunOnBlockedWorker(const std::function<void()>& work);

struct GoToCall
{
    int nPane;
    std::uint64_t nTaskSerial;
    int nRow;
    int nColumn;
    std::string detail;
};

class CBarsTestFrame : public CFrameWnd, public CommandLocationTarget
{
public:
    BOOL GoToCommand(int nPane, std::uint64_t nTaskSerial, int nRow, int nColumn,
                     const CString& strDetail) override
    {
        m_calls.push_back({nPane, nTaskSerial, nRow, nColumn, strDetail.GetString()});
        return TRUE;
    }
    std::vector<GoToCall> m_calls;
};

// A Log bar whose date and time prefix reads a fixed moment.
class CFixedClockLogBar : public CRemoteLogBar
{
public:
    CTime GetLogTime() const override { return m_time; }
    CTime m_time{2026, 3, 7, 9, 5, 2};
};

class BarsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The list items, oldest first.
    std::vector<std::string> LogLines() const;
    std::vector<std::string> OutputLines() const;

    quivane::test::DockFrameFixture m_frame;
    CBarsTestFrame* m_pFrame = nullptr;
    // Destroyed before the frame, which they are registered with.
    std::unique_ptr<CFixedClockLogBar> m_pLogBar;
    std::unique_ptr<COutputBar> m_pOutputBar;
};

// Runs the test in a folder of its own, so "Quivane.log" lands there.
class ScopedTempFolder
{
public:
    ScopedTempFolder();
    ~ScopedTempFolder();
    ScopedTempFolder(const ScopedTempFolder&) = delete;
    ScopedTempFolder& operator=(const ScopedTempFolder&) = delete;

    std::string Path(const char* name) const { return m_path + "\\" + name; }
    // The file's bytes; empty when it cannot be read.
    std::string ReadFile(const char* name) const;
    void WriteFile(const char* name, const std::string& bytes) const;

private:
    std::string m_path;
    std::string m_previous;
};
