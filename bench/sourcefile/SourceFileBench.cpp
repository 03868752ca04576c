// Saves the build benchmark's realistic show as a source file and loads it
// back, printing milliseconds and MB/s of each beside a plain copy of the
// same bytes, the floor that the disk and Wine set.
#include "bench/build/ShowDocument.h"
#include "bench/build/ShowGenerator.h"
#include "document/QuivaneDoc.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kRuns = 5;

template <typename Work> double BestSeconds(Work work)
{
    double best = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count());
    }
    return best;
}

void Report(const char* what, double seconds, double bytes)
{
    std::printf("  %-34s %9.1f ms  %8.1f MB/s\n", what, seconds * 1000.0, bytes / seconds / 1e6);
}

std::unique_ptr<CQuivaneDoc> NewDocument()
{
    auto document = std::make_unique<CQuivaneDoc>();
    document->m_bAutoDelete = FALSE;
    return document;
}

} // namespace

int main()
{
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    const CString path = CString(folder) + "sourcefile_bench.qvs";
    const CString copyPath = CString(folder) + "sourcefile_bench_copy.qvs";

    auto document = NewDocument();
    LoadGeneratedShow(*document, GenerateShow(RealisticShowSize()));
    // The aliases are derived once, as the first save of a show does.
    document->PrecompileCommands();
    document->Precompiled = TRUE;

    BOOL saved = TRUE;
    const double save = BestSeconds([&] { saved = document->WriteSourceXml(path) && saved; });
    WIN32_FILE_ATTRIBUTE_DATA attributes = {};
    GetFileAttributesExA(path, GetFileExInfoStandard, &attributes);
    const double bytes = static_cast<double>(attributes.nFileSizeLow);

    BOOL loaded = TRUE;
    const double load = BestSeconds([&] {
        auto reader = NewDocument();
        loaded = reader->ReadSourceXml(path) && loaded;
        reader->DeleteAllTasks();
    });
    const double copy = BestSeconds([&] { CopyFileA(path, copyPath, FALSE); });

    std::printf("sourcefile_bench: %.0f bytes, saved %s, loaded %s (best of %d)\n", bytes,
                saved ? "yes" : "NO", loaded ? "yes" : "NO", kRuns);
    Report("save (write, flush, verify, replace)", save, bytes);
    Report("load (parse and build the tree)", load, bytes);
    Report("reference: CopyFile of the file", copy, bytes);
    DeleteFileA(path);
    DeleteFileA(copyPath);
    return 0;
}
