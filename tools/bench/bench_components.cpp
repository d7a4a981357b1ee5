// Components on a form: made and freed per second with 1,000 and 2,000 on one
// form (plain components, and buttons that wrap a widget), and the size of the
// handle table after 4 million components were made and freed.
#include "platform/rtl/ObjectCore.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <benchmark/benchmark.h>
#include <QApplication>

#include <cstdio>
#include <malloc.h>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Makes n named components on a form, then frees the form with them.
template <class T> void formWith(benchmark::State& state) {
    const int n = int(state.range(0));
    for (auto _ : state) {
        auto* form = new TForm(nullptr);
        for (int i = 0; i < n; ++i) {
            auto* c = new T(form);
            c->SetName("C" + std::to_string(i));
            if constexpr (std::is_base_of_v<TControl, T>) c->SetParent(form);
        }
        form->Free();
    }
    state.counters["components/s"] =
        benchmark::Counter(double(n) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// Frees every other one first, then the rest, so removal from the middle counts.
void formFreedOutOfOrder(benchmark::State& state) {
    const int n = int(state.range(0));
    std::vector<TComponent*> made(static_cast<size_t>(n));
    for (auto _ : state) {
        auto* form = new TForm(nullptr);
        for (int i = 0; i < n; ++i) made[size_t(i)] = new TComponent(form);
        for (int i = 0; i < n; i += 2) made[size_t(i)]->Free();
        form->Free();
    }
    state.counters["components/s"] =
        benchmark::Counter(double(n) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void handleTableAfterFourMillion(benchmark::State& state) {
    for (auto _ : state) {
        size_t before = TObjectHandles::LiveCount();
        struct mallinfo2 m0 = mallinfo2();
        for (int i = 0; i < 4000000; ++i) {
            auto* c = new TComponent(nullptr);
            c->Free();
        }
        struct mallinfo2 m1 = mallinfo2();
        state.counters["table entries added"] = double(TObjectHandles::LiveCount() - before);
        state.counters["heap growth MB"] =
            (double(m1.uordblks) - double(m0.uordblks)) / (1024.0 * 1024.0);
    }
}

} // namespace

BENCHMARK_TEMPLATE(formWith, TComponent)
    ->Arg(1000)
    ->Arg(2000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(formWith, TButton)
    ->Arg(1000)
    ->Arg(2000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(formFreedOutOfOrder)->Arg(1000)->Arg(2000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(handleTableAfterFourMillion)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qargc = 1;
    char name[] = "bench_components";
    char* qargv[] = {name, nullptr};
    QApplication app(qargc, qargv);
    InitApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DoneApplication();
    return 0;
}
