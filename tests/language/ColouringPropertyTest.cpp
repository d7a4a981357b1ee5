// Colouring line by line from the stored ranges, after any edits, equals
// colouring the whole text from the start, whatever else the same scanner
// objects coloured in between.
#include "language/ASPScanner.h"
#include "language/CSSScanner.h"
#include "language/HTMLScanner.h"
#include "language/HTMLScanner3.h"
#include "language/JScriptScanner.h"
#include "language/MultiScanner.h"

#include "HtmlGenerator.h"
#include "MainSchemeScanners.h"
#include "ScannerTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The multi-language scanner as the main window sets it up, over the first
// or the second HTML scanner.
struct MultiSetup : TMainSchemeScanners {
    explicit MultiSetup(bool second) {
        multi.SetDefault(second ? static_cast<TLineScanner*>(&html3) : &html);
    }
};

// Checks the property for one scanner; other(text) colours an unrelated text
// with the same scanner objects between the edits.
void CheckIncrementalEqualsFull(TLineScanner& s, unsigned seed) {
    THtmlGenerator gen(seed);
    std::string text = gen.Page(40);
    TRangeStore store(s);
    store.Load(THtmlGenerator::Lines(text));
    for (int step = 0; step < 150; ++step) {
        gen.Edit(text);
        const std::vector<std::string> lines = THtmlGenerator::Lines(text);
        store.ReplaceChanged(lines);

        // Another editor uses the same highlighter meanwhile, lines out of order.
        THtmlGenerator noise(gen.Next());
        const std::vector<std::string> other = THtmlGenerator::Lines(noise.Page(5));
        for (size_t k = other.size(); k-- > 0;) {
            s.SetRange(gen.Next());
            ScanTokens(s, other[k]);
        }

        ASSERT_EQ(store.Lines(), lines);
        const std::vector<uint32_t> full = LineRanges(s, lines);
        ASSERT_EQ(store.Ranges(), full) << "step " << step;
        std::vector<std::vector<Tok>> fullTokens;
        s.ResetRange();
        for (size_t i = 0; i < lines.size(); ++i) fullTokens.push_back(ScanTokens(s, lines[i]));
        for (size_t i = lines.size(); i-- > 0;)
            ASSERT_EQ(store.LineTokens(i), fullTokens[i]) << "step " << step << " line " << i;
    }
}

TEST(ColouringProperty, MultiLanguageOverTheHTMLScanner) {
    for (unsigned seed : {1u, 2u, 3u}) {
        MultiSetup m(false);
        CheckIncrementalEqualsFull(m.multi, seed);
    }
}

TEST(ColouringProperty, MultiLanguageOverTheSecondHTMLScanner) {
    for (unsigned seed : {4u, 5u, 6u}) {
        MultiSetup m(true);
        CheckIncrementalEqualsFull(m.multi, seed);
    }
}

TEST(ColouringProperty, SingleLanguageScanners) {
    const std::vector<std::function<std::unique_ptr<TLineScanner>()>> makers = {
        [] { return std::make_unique<THTMLScanner>(); },
        [] { return std::make_unique<THTMLScanner3>(); },
        [] { return std::make_unique<TCSSScanner>(); },
        [] { return std::make_unique<TJScriptScanner>(); },
        [] { return std::make_unique<TASPScanner>(); },
    };
    unsigned seed = 10;
    for (const auto& make : makers) {
        auto s = make();
        CheckIncrementalEqualsFull(*s, seed++);
    }
}

} // namespace
