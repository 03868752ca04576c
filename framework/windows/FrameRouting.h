// Shared by the frame sources only: the frame whose command routing is under
// way on this thread, so that a child frame and its MDI frame do not route a
// command back to each other.
#pragma once

class CFrameWnd;

class CPushRoutingFrame
{
public:
    explicit CPushRoutingFrame(CFrameWnd* pNewFrame);
    ~CPushRoutingFrame();
    CPushRoutingFrame(const CPushRoutingFrame&) = delete;
    CPushRoutingFrame& operator=(const CPushRoutingFrame&) = delete;

    // The frame routing at the moment, or nullptr.
    static CFrameWnd* Current();

private:
    CFrameWnd* m_pOldFrame;
};
