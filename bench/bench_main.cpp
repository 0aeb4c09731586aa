// The benchmark program: first the table of target figures, measured side by
// side in one run, then the Google Benchmark cases.
//   --targets-only   the table alone
//   --no-targets     the cases alone (Google Benchmark's own flags apply)
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/bench_support.hpp"

int main(int argc, char** argv) {
    bool targets = true, cases = true;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--targets-only") == 0) cases = false;
        else if (i > 0 && std::strcmp(argv[i], "--no-targets") == 0) targets = false;
        else rest.push_back(argv[i]);
    }
    if (targets) benchsupport::printTargets();
    if (!cases) return 0;
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    if (benchmark::ReportUnrecognizedArguments(n, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
