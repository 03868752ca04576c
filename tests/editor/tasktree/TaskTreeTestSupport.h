// Fixture of the task tree tests: a show document and a frame whose one view
// is the task tree, created through a CCreateContext as the program's child
// frame creates it, with the program's keys. The frame stands in for the
// child frame (it records the commands header and the command-list paste);
// the show's Log bar lines are recorded by a document host. Input is real:
// SendInput moves the pointer, presses buttons and types keys. A failing test
// leaves a screenshot (tests/support/gui).
#pragma once

#include "document/DocumentHost.h"
#include "document/QuivaneDoc.h"
#include "editor/LeftView.h"
#include "editor/TaskTreeHost.h"
#include "framework/Framework.h"
#include "tests/editor/clipboard/ClipboardTestSupport.h"
#include "tests/support/frameworksample/RecordingApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class CTaskTreeTestFrame : public CFrameWnd, public TaskTreeFrame
{
public:
    void SetCommandsHeaderText(const CString& text) override
    {
        m_header = text.Str();
        if (m_onHeaderChange)
            m_onHeaderChange();
    }
    void HideSecondCommandPane() override { ++m_hiddenPanes; }
    void ActivateTasksHeader() override { ++m_tasksHeaderActivations; }
    void PasteCommands() override { ++m_commandPastes; }

    std::string m_header;
    // Called as the selection change gives the header, while it runs.
    std::function<void()> m_onHeaderChange;
    int m_hiddenPanes = 0;
    int m_tasksHeaderActivations = 0;
    int m_commandPastes = 0;
};

// Records the show's Log bar lines as "source - text".
class CRecordingDocumentHost : public DocumentHost
{
public:
    void AddLogLine(CQuivaneDoc&, const CString& source, const CString& text, BOOL) override
    {
        m_lines.push_back(source.Str() + " - " + text.Str());
    }
    std::vector<std::string> m_lines;
};

// Modifier keys held through SendInput for one scope.
enum Modifiers : unsigned
{
    kNoKeys = 0,
    kShift = 1,
    kControl = 2,
};

// Dispatches what is queued (through the accelerators) until the condition
// holds or the time is up; the condition's last value.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 3000);

class TaskTreeTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    CLeftView& Tree() { return *m_pView; }
    CQuivaneDoc& Show() { return *m_pDocument; }
    // Adds a task (see AddTask) and rebuilds the tree as a document update does.
    CTask* Add(CTask* parent, CTask* after, const char* name, const CommandTexts& commands = {});
    void Rebuild();
    HTREEITEM ItemOf(const char* label) const;
    std::vector<std::string> SelectedLabels() const;
    // The saved show file's bytes.
    std::string SavedShow();

    // Real input at an item's label (its centre) or at a client point.
    void Click(const char* label, unsigned modifiers = kNoKeys);
    void ClickAt(CPoint client, unsigned modifiers = kNoKeys, bool right = false);
    void PressKey(UINT key, unsigned modifiers = kNoKeys);
    void TypeText(const char* text);
    // Presses on one label, moves the pointer in steps to the point, releases.
    void Drag(const char* from, CPoint toClient, unsigned modifiersAtRelease = kNoKeys);
    // The same through each client point in turn, released at the last.
    void DragAlong(const char* from, const std::vector<CPoint>& path,
                   unsigned modifiersAtRelease = kNoKeys);
    CPoint LabelCentre(const char* label) const;
    CPoint BelowLabel(const char* label) const;

    CTaskTreeTestFrame* m_pFrame = nullptr;
    CLeftView* m_pView = nullptr;
    CQuivaneDoc* m_pDocument = nullptr;
    CRecordingDocumentHost m_host;

private:
    void HoldModifiers(unsigned modifiers, bool down);
    std::string m_folder;
};
