/*
 * A thread timer's callback is dispatched by a modal box's own message loop, so a box is answered
 * while the code that opened it is still blocked. The static OnTimer reaches the object through
 * s_current, Tick records each new box and posts its OK, and Take hands the record over. Only one
 * instance may live at a time, since the constructor overwrites s_current and the destructor
 * clears it.
 */
#include "tests/editor/protection/MessageBoxAnswer.h"

#include <algorithm>

namespace {

constexpr UINT kTickMs = 10;

std::string TextOf(HWND hWnd)
{
    char text[1024] = {};
    ::GetWindowTextA(hWnd, text, static_cast<int>(sizeof(text)));
    return text;
}

// The box's message: the text of its one static control that has any.
std::string MessageOf(HWND hBox)
{
    std::string message;
    for (HWND hChild = ::GetWindow(hBox, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        char className[32] = {};
        ::GetClassNameA(hChild, className, static_cast<int>(sizeof(className)));
        if (::lstrcmpiA(className, "Static") == 0 && !TextOf(hChild).empty())
            message = TextOf(hChild);
    }
    return message;
}

} // namespace

CMessageBoxAnswer* CMessageBoxAnswer::s_current = nullptr;

CMessageBoxAnswer::CMessageBoxAnswer(std::vector<std::string> captions)
    : m_captions(std::move(captions))
{
    s_current = this;
    m_timer = ::SetTimer(nullptr, 0, kTickMs, OnTimer);
}

CMessageBoxAnswer::~CMessageBoxAnswer()
{
    ::KillTimer(nullptr, m_timer);
    s_current = nullptr;
}

std::vector<CMessageBoxAnswer::Box> CMessageBoxAnswer::Take()
{
    std::vector<Box> boxes;
    boxes.swap(m_boxes);
    return boxes;
}

void CALLBACK CMessageBoxAnswer::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (s_current != nullptr)
        s_current->Tick();
}

void CMessageBoxAnswer::Tick()
{
    // A box stays answered while it closes; a new box may take its handle later.
    std::erase_if(m_answered, [](HWND hBox) { return !::IsWindow(hBox); });
    for (const std::string& caption : m_captions) {
        HWND hBox = ::FindWindowA("#32770", caption.c_str());
        // FindWindowA searches the whole desktop, so the thread id keeps out another program's box
        // with the same caption. A box in m_answered is skipped because its posted click may still
        // be queued at the next tick.
        if (hBox == nullptr || !::IsWindowVisible(hBox) ||
            ::GetWindowThreadProcessId(hBox, nullptr) != ::GetCurrentThreadId() ||
            std::find(m_answered.begin(), m_answered.end(), hBox) != m_answered.end())
            continue;
        m_answered.push_back(hBox);
        m_boxes.push_back({caption, MessageOf(hBox)});
        ::PostMessageA(hBox, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
}
