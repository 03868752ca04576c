// A document holding the fixture tree, a view that counts the update hints
// it receives, and a host that records what the document asks of its windows.
#pragma once

#include "TaskTreeSupport.h"
#include "document/DocumentHost.h"
#include "document/QuivaneDoc.h"
#include "document/Task.h"
#include "framework/docview/View.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class HintCountingView : public CView
{
public:
    std::vector<LPARAM> Hints;

    void OnDraw(CDC*) override {}

protected:
    void OnUpdate(CView*, LPARAM hint, CObject*) override { Hints.push_back(hint); }
};

class RecordingHost : public DocumentHost
{
public:
    std::vector<BOOL> FrameModified;
    std::vector<std::string> StatusTexts;
    std::vector<std::string> LogLines;

    // The frame's window call fails when set.
    bool FrameFails = false;

    void SetFrameModified(CQuivaneDoc&, BOOL modified) override
    {
        FrameModified.push_back(modified);
        if (FrameFails)
            throw std::runtime_error("the frame could not be marked");
    }
    void ShowStatusText(CQuivaneDoc&, const CString& text) override
    {
        StatusTexts.push_back(text.GetString());
    }
    void AddLogLine(CQuivaneDoc&, const CString& source, const CString& text, BOOL) override
    {
        LogLines.push_back(std::string(source) + ": " + text.GetString());
    }
};

// A document with the fixture tree (A B D E C F G in pre-order), a counting
// view and the recording host installed.
class FixtureDocument : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // A fresh document and tree, for each case of a table.
    void Rebuild()
    {
        TearDown();
        Tasks.clear();
        SetUp();
    }

    // The fixture task of that name.
    CTask* Task(const char* name) const;
    std::string Names() const { return PreOrderNames(Document->FirstTask); }

    RecordingHost Host;
    std::unique_ptr<CQuivaneDoc> Document;
    HintCountingView View;
    std::vector<CTask*> Tasks;
};
