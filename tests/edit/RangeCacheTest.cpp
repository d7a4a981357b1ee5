// The highlighter states of every line, kept across edits: the window-free
// cache on its own, and the editor's views of one buffer after random edits,
// compared with a fresh colouring of the whole text.
#include "platform/edit/EditRanges.h"
#include "platform/edit/mwCustomEdit.h"
#include "platform/edit/PasSyn.h"
#include "platform/edit/PhpSyn.h"
#include "platform/vcl/Forms.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>

#include <memory>
#include <random>

namespace {

TEditSelection At(int line, int col) {
    TEditSelection s;
    s.caret = s.selBegin = s.selEnd = TTextPos{line, col};
    return s;
}

std::string pascalText(int lines) {
    std::string t = "program p;\r\n";
    for (int i = 1; i < lines; ++i) t += "  x" + std::to_string(i) + " := 'a' + 1;\r\n";
    return t;
}

// Each line's end state from a colouring of the whole text from its start.
std::vector<uint32_t> freshRanges(TmwCustomHighLighter* hl, const TEditBuffer& b) {
    TEditRangeCache fresh;
    fresh.Reset(hl, b.Count());
    fresh.Ensure(b, b.Count() - 1);
    std::vector<uint32_t> out;
    for (int i = 0; i < b.Count(); ++i) out.push_back(fresh.EndOf(i));
    return out;
}

struct FormDeleter {
    void operator()(TCustomForm* f) const { f->Free(); }
};

} // namespace

TEST(RangeCache, StopsWhereALineEndsAsBefore) {
    TmwPasSyn pas(nullptr);
    TEditBuffer b;
    b.SetText(pascalText(1000));
    TEditRangeCache c;
    c.Reset(&pas, b.Count());
    c.Ensure(b, 999);
    EXPECT_EQ(c.Scans(), 1000);
    // An edit that keeps the line's end state: that line only.
    b.Replace({5, 0}, {5, 0}, "y", nullptr, At(5, 0));
    c.Changed(TBufferChange{5, 1, 1, {5, 0}, {5, 0}, {5, 1}}, b.Count());
    EXPECT_EQ(c.Frontier(), 5);
    c.Ensure(b, 999);
    EXPECT_EQ(c.Scans(), 1001);
    // Lines inserted: the new ones, and the line after them is checked.
    b.Replace({500, 0}, {500, 0}, "a;\r\nb;\r\n", nullptr, At(500, 0));
    c.Changed(TBufferChange{500, 1, 3, {500, 0}, {500, 0}, {502, 0}}, b.Count());
    c.Ensure(b, b.Count() - 1);
    EXPECT_EQ(c.Scans(), 1004);
    EXPECT_EQ(c.EndOf(b.Count() - 1), freshRanges(&pas, b).back());
}

TEST(RangeCache, TwoEditsNeverLeaveStaleLinesBelow) {
    // Open a comment near the top and colour only a window's worth; type
    // inside the comment; then look far below.
    TmwPasSyn pas(nullptr);
    TEditBuffer b;
    b.SetText(pascalText(300));
    TEditRangeCache c;
    c.Reset(&pas, b.Count());
    c.Ensure(b, 299);
    b.Replace({3, 2}, {3, 2}, "{", nullptr, At(3, 2));
    c.Changed(TBufferChange{3, 1, 1, {3, 2}, {3, 2}, {3, 3}}, b.Count());
    c.Ensure(b, 40);
    b.Replace({10, 4}, {10, 4}, "z", nullptr, At(10, 4));
    c.Changed(TBufferChange{10, 1, 1, {10, 4}, {10, 4}, {10, 5}}, b.Count());
    c.Ensure(b, 40);
    c.Ensure(b, 150);
    EXPECT_EQ(c.EndOf(150), uint32_t(TmwPasSyn::rsBorComment));
    EXPECT_EQ(c.StartOf(151), uint32_t(TmwPasSyn::rsBorComment));
    std::vector<uint32_t> want = freshRanges(&pas, b);
    c.Ensure(b, 299);
    for (int i = 0; i < b.Count(); ++i) ASSERT_EQ(c.EndOf(i), want[size_t(i)]) << "line " << i;
    // Closing it again puts every line back.
    b.Replace({200, 0}, {200, 0}, "}", nullptr, At(200, 0));
    c.Changed(TBufferChange{200, 1, 1, {200, 0}, {200, 0}, {200, 1}}, b.Count());
    c.Ensure(b, 299);
    EXPECT_EQ(c.EndOf(150), uint32_t(TmwPasSyn::rsBorComment));
    EXPECT_EQ(c.EndOf(250), uint32_t(TmwPasSyn::rsNone));
}

TEST(RangeCache, WholeTextAndDeletedLines) {
    TmwPasSyn pas(nullptr);
    TEditBuffer b;
    b.SetText("a\r\n{\r\nb\r\n}\r\nc");
    TEditRangeCache c;
    c.Reset(&pas, b.Count());
    c.Ensure(b, 4);
    EXPECT_EQ(c.EndOf(2), uint32_t(TmwPasSyn::rsBorComment));
    // The comment's opening line goes: the lines after it are rescanned.
    b.Replace({1, 0}, {2, 0}, "", nullptr, At(1, 0));
    c.Changed(TBufferChange{1, 2, 1, {1, 0}, {2, 0}, {1, 0}}, b.Count());
    EXPECT_FALSE(c.Settled(0));
    c.Ensure(b, 3);
    EXPECT_EQ(c.EndOf(1), uint32_t(TmwPasSyn::rsNone));
    EXPECT_EQ(c.EndOf(3), uint32_t(TmwPasSyn::rsNone));
    b.SetText("{");
    TBufferChange whole;
    whole.wholeText = true;
    c.Changed(whole, b.Count());
    EXPECT_EQ(c.Frontier(), 0);
    c.Ensure(b, 10);
    EXPECT_EQ(c.EndOf(0), uint32_t(TmwPasSyn::rsBorComment));
}

TEST(RangeCache, SplitViewsColourAsAFreshColouringAfterRandomEdits) {
    std::unique_ptr<TForm, FormDeleter> form(new TForm(nullptr));
    form->SetBounds(0, 0, 600, 500);
    auto* a = new TmwCustomEdit(form.get());
    a->SetParent(form.get());
    a->SetAlign(alClient);
    auto* v = new TmwCustomEdit(form.get());
    v->SetParent(form.get());
    v->SetHeight(200);
    v->SetAlign(alBottom);
    TmwPasSyn pas(nullptr);
    TwmPHPSyn php(nullptr);
    a->SetHighLighter(&pas);
    a->SetText(pascalText(400));
    v->ShareBufferWith(a);
    v->SetHighLighter(&php);
    form->Show();
    TmwCustomEdit* views[] = {a, v};
    TmwCustomHighLighter* hls[] = {&pas, &php};
    const char* pieces[] = {"{",  "}",  "(*", "*)", "'",  "<?php ", "?>",
                            "/*", "*/", "x",  " ",  "\"", "<!--",   "-->"};
    std::mt19937 rng(12345);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    for (int step = 0; step < 600; ++step) {
        TmwCustomEdit* e = views[pick(2)];
        int n = std::max(1, e->LineCount());
        int line = pick(n) + 1;
        e->SetCaretXY(TPoint{pick(12) + 1, line});
        switch (pick(6)) {
        case 0:
        case 1:
            e->SetSelText(pieces[pick(int(std::size(pieces)))]);
            break;
        case 2:
            e->CommandProcessor(ecDeleteLine);
            break;
        case 3: {
            // A pasted block of several lines.
            std::string block = std::string(pieces[pick(int(std::size(pieces)))]) + "\r\nq;\r\n" +
                                pieces[pick(int(std::size(pieces)))];
            QApplication::clipboard()->setText(QString::fromLatin1(block.c_str()));
            e->PasteFromClipboard();
            break;
        }
        case 4:
            e->Undo();
            break;
        default:
            e->Redo();
            break;
        }
        // Scroll about and paint, as a user looking at the text would.
        for (TmwCustomEdit* w : views) {
            if (pick(3) == 0) w->SetTopLine(pick(std::max(1, w->LineCount())) + 1);
            w->ClientWidget()->grab();
        }
        if (step % 50 != 49) continue;
        for (int k = 0; k < 2; ++k) {
            TmwCustomEdit* w = views[k];
            std::vector<uint32_t> want = freshRanges(hls[k], *w->Buffer());
            TEditRangeCache fresh;
            fresh.Reset(hls[k], w->LineCount());
            fresh.Ensure(*w->Buffer(), w->LineCount() - 1);
            for (int i = 0; i < w->LineCount(); ++i) {
                ASSERT_EQ(w->RangeAtLineEnd(i), want[size_t(i)])
                    << "view " << k << " line " << i << " step " << step;
                std::vector<TEditToken> got, expected;
                w->ForEachToken(i, [&](int p, int l, TmwHighLightAttributes* at) {
                    got.push_back(TEditToken{p, l, at});
                });
                WalkLine(hls[k], std::string(w->Buffer()->Line(i)), i, fresh.StartOf(i),
                         [&](int p, int l, TmwHighLightAttributes* at) {
                             expected.push_back(TEditToken{p, l, at});
                         });
                ASSERT_EQ(got.size(), expected.size()) << "view " << k << " line " << i;
                for (size_t t = 0; t < got.size(); ++t) {
                    ASSERT_EQ(got[t].pos, expected[t].pos) << "line " << i;
                    ASSERT_EQ(got[t].len, expected[t].len) << "line " << i;
                    ASSERT_EQ(got[t].attr, expected[t].attr) << "line " << i;
                }
            }
        }
    }
    form->Hide();
}
