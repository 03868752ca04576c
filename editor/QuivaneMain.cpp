// Entry point of quivane.exe: the application object and the framework's
// WinMain.
#include "editor/QuivaneApp.h"

namespace {

CQuivaneApp theApp;

} // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
