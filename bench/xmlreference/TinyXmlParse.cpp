// The reference that File/Open is measured against: a native tinyxml2 parse of
// the same source files, best of five, with the process's resident memory
// once the last document is held, and the parse of the text already in
// memory (XMLDocument::Parse), which is what COXXmlParser::ParseBuffer does.
// Built in the host build only, when the library is installed.
#include <tinyxml2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr int kRuns = 5;

// Resident set size in MB from /proc, or 0 where it cannot be read.
double ResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        double best = 1e30;
        tinyxml2::XMLError result = tinyxml2::XML_SUCCESS;
        tinyxml2::XMLDocument kept;
        for (int run = 0; run < kRuns; ++run) {
            tinyxml2::XMLDocument document;
            const auto start = std::chrono::steady_clock::now();
            result = document.LoadFile(argv[i]);
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
            best = std::min(best, elapsed.count());
        }
        kept.LoadFile(argv[i]);
        std::printf("    reference, tinyxml2 parse: %8.1f ms (%s), resident %.1f MB\n",
                    best * 1000.0, result == tinyxml2::XML_SUCCESS ? "parsed" : "FAILED",
                    ResidentMegabytes());
        std::ifstream file(argv[i], std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
        double bestInMemory = 1e30;
        for (int run = 0; run < kRuns; ++run) {
            tinyxml2::XMLDocument document;
            const auto start = std::chrono::steady_clock::now();
            document.Parse(text.data(), text.size());
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
            bestInMemory = std::min(bestInMemory, elapsed.count());
        }
        std::printf("    reference, tinyxml2 parse in memory: %8.1f ms\n", bestInMemory * 1000.0);
        std::printf("    file: %s\n", argv[i]);
    }
    return 0;
}
