#include "platform/vcl/RichEdit.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

QColor colorAt(TRichEdit& r, int pos) {
    auto* p = qobject_cast<QPlainTextEdit*>(r.Widget());
    QTextCursor c(p->document());
    c.setPosition(pos + 1); // the format of the character before the cursor
    return c.charFormat().foreground().color();
}

TEST(RichEditRuns, ColouredRunAndOneEditableRange) {
    TRichEdit r(nullptr);
    int changes = 0;
    r.OnChange = [&](TObject*) { ++changes; };
    r.SetText("ala domk kot");
    r.SetRunColor(4, 4, clRed);
    EXPECT_EQ(colorAt(r, 4), ColorToQColor(clRed));
    EXPECT_NE(colorAt(r, 0), ColorToQColor(clRed));
    r.ProtectAllBut(4, 4);
    changes = 0;

    // An edit outside the word is undone and reported to nobody.
    r.SetText("Ela domk kot");
    EXPECT_EQ(r.Text(), "ala domk kot");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(colorAt(r, 4), ColorToQColor(clRed));

    // The word itself may change, longer or shorter.
    r.SetText("ala domek kot");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(r.EditableLength(), 5);
    r.SetText("ala dom kot");
    EXPECT_EQ(r.EditableLength(), 3);
    r.SetText("xala dom kot");
    EXPECT_EQ(r.Text(), "ala dom kot");

    r.ClearProtection();
    r.SetText("free");
    EXPECT_EQ(r.Text(), "free");
}

} // namespace
