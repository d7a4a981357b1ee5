// The editor control: loading a 10 MB page with a stock highlighter and
// painting the first screen (time, and the memory the loaded text takes per
// byte of file), and one keystroke in the middle of a 5 MB document shown in
// two views of one buffer, until both are repainted. Long lines: Replace All
// of 20,000 hits on one 200 KB line, a keystroke with its repaint on a 1 MB
// line, the caret's blink on that line (processor time per blink), and
// printing an 80 KB line with wrapping.
#include "platform/edit/mwCustomEdit.h"
#include "platform/edit/PhpSyn.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>

namespace {

// A page of varied markup with an embedded script: about `bytes` bytes.
std::string makePage(size_t bytes) {
    static const char* rows[] = {
        "<tr><td class=\"c\">Kom\xF3rka %d</td><td><a "
        "href=\"strona%d.html\">odno\x9Cnik</a></td></tr>",
        "<p>Akapit %d z tekstem, kt\xF3ry ma kilka s\xB3\xF3w &amp; encj\xEA &nbsp; i "
        "<b>pogrubienie</b>.</p>",
        "<img src=\"obrazek%d.gif\" width=\"120\" height=\"80\" alt=\"Obraz %d\">",
        "<!-- komentarz %d -->",
        "<?php echo $wiersz[%d]; /* kod */ ?>",
        "<div style=\"color: #336699; margin: 0 %dpx\"><span>tekst</span></div>",
    };
    std::string out = "<html>\r\n<head><title>Test</title></head>\r\n<body>\r\n<table>\r\n";
    out.reserve(bytes + 256);
    char buf[256];
    for (int i = 0; out.size() < bytes; ++i) {
        std::snprintf(buf, sizeof buf, rows[i % 6], i, i);
        out += buf;
        out += "\r\n";
    }
    out += "</table>\r\n</body>\r\n</html>\r\n";
    return out;
}

size_t allocatedBytes() {
    return mallinfo2().uordblks;
}

struct FormDeleter {
    void operator()(TCustomForm* f) const { f->Free(); }
};

void BM_Load10MBAndPaint(benchmark::State& state) {
    const std::string page = makePage(10u << 20);
    // The page is read from a file, as a document is opened.
    char folder[] = "/tmp/korvane-bench-edit-XXXXXX";
    const std::string path = std::string(mkdtemp(folder)) + "/page.html";
    {
        std::ofstream f(path, std::ios::binary);
        f << page;
    }
    TwmPHPSyn php(nullptr);
    double perByte = 0;
    for (auto _ : state) {
        std::unique_ptr<TForm, FormDeleter> form(new TForm(nullptr));
        form->SetBounds(0, 0, 1000, 800);
        auto* e = new TmwCustomEdit(form.get());
        e->SetParent(form.get());
        e->SetAlign(alClient);
        e->Gutter()->SetShowLineNumbers(true);
        e->SetHighLighter(&php);
        form->Show();
        QApplication::processEvents();
        size_t before = allocatedBytes();
        auto t0 = std::chrono::steady_clock::now();
        e->Lines()->LoadFromFile(path);
        e->ClientWidget()->repaint();
        auto t1 = std::chrono::steady_clock::now();
        size_t after = allocatedBytes();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        perByte = double(after - before) / double(page.size());
        benchmark::DoNotOptimize(e->LineCount());
    }
    state.counters["bytes"] = double(page.size());
    std::remove(path.c_str());
    rmdir(folder);
    state.counters["alloc_per_file_byte"] = perByte;
}

void BM_KeystrokeTwoViews5MB(benchmark::State& state) {
    const std::string page = makePage(5u << 20);
    TwmPHPSyn php(nullptr);
    std::unique_ptr<TForm, FormDeleter> form(new TForm(nullptr));
    form->SetBounds(0, 0, 1000, 800);
    auto* a = new TmwCustomEdit(form.get());
    a->SetParent(form.get());
    a->SetAlign(alClient);
    auto* b = new TmwCustomEdit(form.get());
    b->SetParent(form.get());
    b->SetHeight(400);
    b->SetAlign(alBottom);
    a->SetHighLighter(&php);
    b->SetHighLighter(&php);
    a->SetText(page);
    b->ShareBufferWith(a);
    form->Show();
    int middle = a->LineCount() / 2;
    a->SetCaretXY(TPoint{5, middle});
    b->SetTopLine(middle - 5);
    a->ClientWidget()->repaint();
    b->ClientWidget()->repaint();
    QApplication::processEvents();
    // Count the paint events of both views, to see that both are updated.
    struct PaintCounter : QObject {
        int* n;
        explicit PaintCounter(int* c) : n(c) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++*n;
            return false;
        }
    };
    int paints = 0;
    PaintCounter counter(&paints);
    a->ClientWidget()->installEventFilter(&counter);
    b->ClientWidget()->installEventFilter(&counter);
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(a->Widget(), &press);
        if (state.range(0)) {
            // Worst case: both views repaint every visible line.
            a->ClientWidget()->repaint();
            b->ClientWidget()->repaint();
        } else {
            // What the event loop does: paint what the change invalidated.
            QApplication::processEvents();
        }
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["lines"] = double(a->LineCount());
    state.counters["paints"] = double(paints) / double(state.iterations());
}

// One line of minified markup with a script, about bytes long, with hits
// "ab" every ten bytes.
std::string longLine(size_t bytes) {
    static const char* parts[] = {"<p class=\"ab\">", "x ab=1; ", "<b>ab</b>", "$ab ", "&ab; "};
    std::string out = "<?php /* ab */ ?>";
    out.reserve(bytes + 32);
    for (int i = 0; out.size() < bytes; ++i) out += parts[i % 5];
    return out;
}

struct Window {
    std::unique_ptr<TForm, FormDeleter> form{new TForm(nullptr)};
    TmwCustomEdit* edit;
    TwmPHPSyn php{nullptr};
    Window() {
        form->SetBounds(0, 0, 1000, 800);
        edit = new TmwCustomEdit(form.get());
        edit->SetParent(form.get());
        edit->SetAlign(alClient);
        edit->SetHighLighter(&php);
        form->Show();
    }
};

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_ReplaceAll20000HitsOn200KBLine(benchmark::State& state) {
    std::string line;
    for (int i = 0; i < 20000; ++i) line += i % 2 ? "<b>ab</b> " : "$ab = 1;  ";
    Window w;
    int hits = 0, changes = 0;
    w.edit->OnChange = [&](TObject*) { ++changes; };
    for (auto _ : state) {
        w.edit->SetText("<?php\r\n" + line + "\r\n?>");
        w.edit->ClientWidget()->repaint();
        changes = 0;
        auto t0 = std::chrono::steady_clock::now();
        hits = w.edit->SearchReplace("ab", "xyz", ssoReplaceAll);
        w.edit->ClientWidget()->repaint();
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["line_bytes"] = double(line.size());
    state.counters["hits"] = hits;
    state.counters["changes"] = changes;
    state.counters["undo_records"] = w.edit->Buffer()->LastUndoRecords();
}

void BM_KeystrokeOn1MBLine(benchmark::State& state) {
    Window w;
    const std::string line = longLine(1u << 20);
    w.edit->SetText("<html>\r\n" + line + "\r\n</html>");
    // Typing in the middle of the line.
    w.edit->SetCaretXY(TPoint{int(line.size() / 2), 2});
    w.edit->ClientWidget()->repaint();
    QApplication::processEvents();
    long long scans0 = w.edit->Ranges().Scans();
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(w.edit->Widget(), &press);
        w.edit->ClientWidget()->repaint();
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["scans_per_key"] =
        double(w.edit->Ranges().Scans() - scans0) / double(state.iterations());
}

void BM_CaretBlinkOn1MBLine(benchmark::State& state) {
    Window w;
    const std::string line = longLine(state.range(0));
    w.edit->SetText("<html>\r\n" + line + "\r\n</html>");
    w.edit->SetFocus();
    w.edit->SetCaretXY(TPoint{int(line.size() / 2), 2});
    w.edit->ClientWidget()->repaint();
    QApplication::processEvents();
    // The blink timer's own work: toggle the caret and repaint its line.
    for (auto _ : state) {
        double c0 = cpuSeconds();
        QEventLoop loop;
        QTimer::singleShot(
            QApplication::cursorFlashTime() > 0 ? QApplication::cursorFlashTime() / 2 + 20 : 520,
            &loop, &QEventLoop::quit);
        loop.exec();
        double c1 = cpuSeconds();
        state.SetIterationTime(c1 - c0);
    }
}

void BM_PrintWrapped80KBLine(benchmark::State& state) {
    Window w;
    const std::string line = longLine(80u << 10);
    w.edit->SetText(line);
    QTemporaryDir dir;
    TmwPrintOptions o;
    o.WrapLongLines = true;
    o.Highlighted = state.range(0) != 0;
    int pages = 0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.path() + "/out.pdf");
        auto t0 = std::chrono::steady_clock::now();
        pages = w.edit->PrintTo(printer, o);
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["pages"] = pages;
}

} // namespace

BENCHMARK(BM_Load10MBAndPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_KeystrokeTwoViews5MB)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(200);
BENCHMARK(BM_ReplaceAll20000HitsOn200KBLine)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK(BM_KeystrokeOn1MBLine)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);
// The same with a short line, for the cost of the blink itself.
BENCHMARK(BM_CaretBlinkOn1MBLine)
    ->Arg(1 << 20)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(6);
// With the highlighter's colours, and in plain black.
BENCHMARK(BM_PrintWrapped80KBLine)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qargc = 1;
    char name[] = "bench_edit";
    char* qargv[] = {name, nullptr};
    QApplication app(qargc, qargv);
    InitApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DoneApplication();
    return 0;
}
