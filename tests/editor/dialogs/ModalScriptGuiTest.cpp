// The script helper's own limit: a dialog that outlives the script's action,
// or a box it opened that nobody answers, is closed and fails the test with
// its caption and text instead of hanging the test program.
#include "tests/editor/dialogs/ModalScript.h"
#include "tests/support/gui/GuiTestSupport.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Short, since these dialogs are meant to stand past it.
constexpr DWORD kStandLimitMs = 2000;
// Reached only when the script fails to close what stands.
constexpr UINT kWatchdogMs = 20000;

constexpr char kScriptCaption[] = "Scripted Box";
constexpr char kScriptText[] = "Nobody closes this";
constexpr char kRefusalCaption[] = "Refusal";
constexpr char kRefusalText[] = "The passphrases differ";

// The messages of the failures that the statement raises on this thread.
std::vector<std::string> FailuresOf(const std::function<void()>& statement)
{
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        statement();
    }
    std::vector<std::string> messages;
    for (int i = 0; i < results.size(); ++i)
        messages.push_back(results.GetTestPartResult(i).message());
    return messages;
}

std::string Described(const char* caption, const char* text)
{
    return std::string("\"") + caption + "\" saying \"" + text + "\"";
}

TEST(ModalScriptTest, WhatOutlivesTheScriptIsClosedAndFailsTheTestByName)
{
    struct Case
    {
        const char* name;
        std::function<void(HWND)> act;
        // The boxes closed, in order, each with a failure of its own.
        std::vector<std::string> closed;
    };
    const Case cases[] = {
        {"the action leaves the dialog up", [](HWND) {}, {Described(kScriptCaption, kScriptText)}},
        {"the action opens a box nobody answers",
         [](HWND hDialog) { ::MessageBoxA(hDialog, kRefusalText, kRefusalCaption, MB_OK); },
         {Described(kRefusalCaption, kRefusalText), Described(kScriptCaption, kScriptText)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quivane::test::DialogWatchdog watchdog(kWatchdogMs);
        bool acted = false;
        bool forced = false;
        const std::vector<std::string> failures = FailuresOf([&] {
            CModalScript script(kScriptCaption, c.act, kStandLimitMs);
            ::MessageBoxA(nullptr, kScriptText, kScriptCaption, MB_OK);
            acted = script.Acted();
            forced = script.Forced();
        });
        EXPECT_TRUE(acted);
        EXPECT_TRUE(forced);
        ASSERT_EQ(failures.size(), c.closed.size()) << ::testing::PrintToString(failures);
        for (size_t i = 0; i < failures.size(); ++i)
            EXPECT_NE(failures[i].find(c.closed[i]), std::string::npos) << failures[i];
    }
}

} // namespace
