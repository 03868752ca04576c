// A second reference for the XML parse of show files: a native pugixml parse of the same files,
// best of five, from the file and from the text already in memory (a copy, as the other
// parsers keep the caller's text unchanged). Built in the host build only, when the library is
// installed.
#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr int kRuns = 5;

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        double best = 1e30;
        bool parsed = false;
        for (int run = 0; run < kRuns; ++run) {
            pugi::xml_document document;
            const auto start = std::chrono::steady_clock::now();
            parsed = static_cast<bool>(document.load_file(argv[i]));
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
            best = std::min(best, elapsed.count());
        }
        std::printf("    reference, pugixml parse:  %8.1f ms (%s)\n", best * 1000.0,
                    parsed ? "parsed" : "FAILED");
        std::ifstream file(argv[i], std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
        double bestInMemory = 1e30;
        for (int run = 0; run < kRuns; ++run) {
            pugi::xml_document document;
            const auto start = std::chrono::steady_clock::now();
            document.load_buffer(text.data(), text.size());
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
            bestInMemory = std::min(bestInMemory, elapsed.count());
        }
        std::printf("    reference, pugixml parse in memory: %8.1f ms\n", bestInMemory * 1000.0);
        std::printf("    file: %s\n", argv[i]);
    }
    return 0;
}
