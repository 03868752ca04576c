// The upload's progress window: the upload constructs and destroys it on its
// own thread without ever making a window; its template is a captioned
// modal frame with one empty line of text across its width.
#include "editor/UploadToHVXDlg.h"
#include "editor/res/Resource.h"
#include "framework/Framework.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

constexpr char kCaption[] = "Uploading to HVX....";

int CountThreadWindows(DWORD threadId)
{
    int count = 0;
    ::EnumThreadWindows(
        threadId,
        [](HWND, LPARAM lParam) -> BOOL {
            ++*reinterpret_cast<int*>(lParam);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

TEST(UploadToHVXDialogTest, ConstructingAndDestroyingMakesNoWindowOnAnyThread)
{
    const int uiWindows = CountThreadWindows(::GetCurrentThreadId());
    {
        CUploadToHVXDlg dialog;
        EXPECT_EQ(nullptr, dialog.m_hWnd);
        EXPECT_EQ(nullptr, ::FindWindowA(nullptr, kCaption));
    }
    EXPECT_EQ(uiWindows, CountThreadWindows(::GetCurrentThreadId()));

    // The compile thread's upload: nothing there may own a window.
    int workerWindows = -1;
    bool captionFound = true;
    std::thread worker([&] {
        auto dialog = std::make_unique<CUploadToHVXDlg>();
        captionFound = ::FindWindowA(nullptr, kCaption) != nullptr;
        dialog.reset();
        workerWindows = CountThreadWindows(::GetCurrentThreadId());
    });
    worker.join();
    EXPECT_EQ(0, workerWindows);
    EXPECT_FALSE(captionFound);
}

TEST(UploadToHVXDialogTest, TemplateIsOneEmptyLineAcrossACaptionedModalFrame)
{
    HWND hWnd = nullptr;
    {
        CUploadToHVXDlg dialog;
        ASSERT_TRUE(dialog.Create(IDD_UPLOAD_TO_HVX));
        hWnd = dialog.m_hWnd;
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_STREQ(kCaption, caption);
        const LONG style = ::GetWindowLongA(hWnd, GWL_STYLE);
        EXPECT_EQ(static_cast<LONG>(WS_CAPTION), style & WS_CAPTION);
        EXPECT_EQ(0, style & WS_SYSMENU);
        EXPECT_NE(0, ::GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);

        CRect units(0, 0, 187, 22);
        dialog.MapDialogRect(&units);
        CRect client;
        dialog.GetClientRect(&client);
        EXPECT_EQ(units.Width(), client.Width());
        EXPECT_EQ(units.Height(), client.Height());

        HWND hText = ::GetDlgItem(hWnd, IDC_UPLOAD_STATUS_TEXT);
        ASSERT_NE(nullptr, hText);
        EXPECT_EQ(hText, dialog.m_StatusText.m_hWnd);
        EXPECT_EQ(0, ::GetWindowTextLengthA(hText));
        CRect line;
        ::GetWindowRect(hText, &line);
        ::MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&line), 2);
        EXPECT_EQ(0, line.left);
        EXPECT_EQ(client.right, line.right);
    }
    // The object takes a window it made down with it.
    EXPECT_FALSE(::IsWindow(hWnd));
}

} // namespace
