// CMessageBoxAnswer: answers the message boxes with the given captions that
// come up on this thread while it lives: a thread timer records each box's
// caption and text and presses its OK button.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class CMessageBoxAnswer
{
public:
    explicit CMessageBoxAnswer(std::vector<std::string> captions);
    ~CMessageBoxAnswer();
    CMessageBoxAnswer(const CMessageBoxAnswer&) = delete;
    CMessageBoxAnswer& operator=(const CMessageBoxAnswer&) = delete;

    struct Box
    {
        std::string Caption;
        std::string Text;
        bool operator==(const Box&) const = default;
    };
    // The boxes answered so far, oldest first; the list is emptied.
    std::vector<Box> Take();

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    void Tick();

    static CMessageBoxAnswer* s_current;
    std::vector<std::string> m_captions;
    std::vector<Box> m_boxes;
    std::vector<HWND> m_answered;
    UINT_PTR m_timer = 0;
};
