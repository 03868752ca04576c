// Shows, hosts and files for the source-file tests.
#pragma once

#include "document/DocumentHost.h"
#include "document/QuivaneDoc.h"
#include "document/SourceFileWriter.h"
#include "framework/core/Object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A stand-in for the frame's dock state: a few numbers through the archive.
class TestDockState : public CObject
{
    DECLARE_SERIAL(TestDockState)
public:
    void Serialize(CArchive& archive) override;
    int Bars = 0;
    int Width = 0;
    CString Name;
};

// Another serialisable class, which a stored dock state must never become.
class OtherSerialObject : public CObject
{
    DECLARE_SERIAL(OtherSerialObject)
public:
    void Serialize(CArchive& archive) override;
    int Value = 0;
};

class LayoutHost : public DocumentHost
{
public:
    std::unique_ptr<CObject> GetFrameDockState(CQuivaneDoc& document) override;
    const CRuntimeClass* GetDockStateClass() override;
    void ShowFileMessage(CQuivaneDoc& document, const CString& text) override;
    BOOL AskFileQuestion(CQuivaneDoc& document, const CString& text) override;

    // The state the frame hands the writer; null for none.
    std::unique_ptr<CObject> FrameState;
    std::vector<std::string> Messages;
    std::vector<std::string> Questions;
    BOOL Answer = FALSE;
};

// A document with a host installed, and a private folder for its files.
class SourceFileFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    std::unique_ptr<CQuivaneDoc> NewDocument() const;
    CString PathOf(const char* name) const;

    LayoutHost Host;
    std::unique_ptr<CQuivaneDoc> Document;
    std::string Folder;
};

// Adds a task under parent (top level for null) after the last of its siblings.
CTask* AddTask(CQuivaneDoc& document, CTask* parent, const char* name);
CCommand* AddCommand(CTask& task, const char* time, const char* text);

std::string ReadWholeFile(const CString& path);
void WriteWholeFile(const CString& path, const std::string& contents);
// A source file with the given options and tasks inside the usual frame.
std::string SourceText(const std::string& options, const std::string& tasks,
                       const char* version = "2.21");
// Every stored field of both shows, compared with messages naming the field.
void ExpectSameShow(CQuivaneDoc& expected, CQuivaneDoc& actual);
