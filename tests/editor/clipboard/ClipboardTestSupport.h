// Small helpers of the clipboard tests: shows built in a line, the whole
// show as one text (to see that a refused paste changed nothing), and raw
// bytes put on the clipboard exactly as given.
#pragma once

#include "document/Command.h"
#include "document/QuivaneDoc.h"
#include "document/Task.h"
#include "editor/ClipboardText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

using CommandTexts = std::vector<std::pair<const char*, const char*>>;

inline CTask* AddTask(CQuivaneDoc& document, CTask* parent, CTask* after, const char* name,
                      const CommandTexts& commands = {})
{
    CTask* task = document.InsertTask(parent, after);
    task->Name = name;
    CCommand* previous = nullptr;
    for (const auto& [time, text] : commands) {
        previous = task->InsertCommandAfter(previous);
        previous->Time.SetText(time);
        previous->Command.SetText(text);
    }
    return task;
}

// Every task in pre-order: depth, name, access, digest and commands.
inline std::string DescribeShow(const CQuivaneDoc& document)
{
    std::string text;
    for (const CTask* task = document.GetFirstTask(); task != nullptr;
         task = document.GetNextTask(task)) {
        for (const CTask* up = task->Parent; up != nullptr; up = up->Parent)
            text += "  ";
        text += task->Name.Str() + " [" + std::to_string(static_cast<int>(task->Access)) + " " +
                task->PassphraseDigest.Str() + "]";
        for (int i = 0; i < task->GetCommandCount(); ++i) {
            const CCommand* command = task->GetCommandAt(i);
            text += " {" + command->Time.OriginalText.Str() + "|" +
                    command->Command.OriginalText.Str() + (command->Remarked ? "|R}" : "}");
        }
        text += "\n";
    }
    return text;
}

// The names of the tasks of one level, in order.
inline std::vector<std::string> SiblingNames(const CTask* first)
{
    std::vector<std::string> names;
    for (; first != nullptr; first = first->NextSibling)
        names.push_back(first->Name.Str());
    return names;
}

inline void EmptyTheClipboard()
{
    ASSERT_TRUE(::OpenClipboard(ClipboardOwnerWindow()));
    ::EmptyClipboard();
    ::CloseClipboard();
}

// Puts exactly these bytes (no terminator added) as the only clipboard data.
inline void PutRawOnClipboard(UINT format, const std::string& bytes)
{
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size());
    ASSERT_NE(nullptr, block);
    auto* target = static_cast<char*>(::GlobalLock(block));
    if (bytes.empty())
        target[0] = 'x';
    else
        std::memcpy(target, bytes.data(), bytes.size());
    ::GlobalUnlock(block);
    ASSERT_TRUE(::OpenClipboard(ClipboardOwnerWindow()));
    ::EmptyClipboard();
    const bool placed = ::SetClipboardData(format, block) != nullptr;
    ::CloseClipboard();
    ASSERT_TRUE(placed);
}

inline std::string ClipboardString(UINT format)
{
    std::string text;
    EXPECT_EQ(ClipboardStatus::Done, ReadClipboardText(ClipboardOwnerWindow(), format, text));
    return text;
}
