#pragma once
// The text buffer behind one or more editor views: lines of Windows-1250 bytes,
// the line-end style of the file it came from, the undo and redo lists, and the
// modified flag. Views register as listeners and follow every change, so two
// views of one document share the text instead of copying it.
//
// Positions inside the buffer are 0-based (line, column in bytes). Whole-text
// indexes are 1-based and count every line end as two characters (CR LF), as
// the editor reports them: in "ab" CR LF "cd" the "c" is index 5.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum TLineEndStyle { leCRLF, leLF, leCR };

// "\r\n", "\n" or "\r".
std::string_view LineEndText(TLineEndStyle style);
// The style of the first line end in text; fallback when it has none.
TLineEndStyle DetectLineEnd(std::string_view text, TLineEndStyle fallback = leCRLF);

struct TTextPos {
    int line = 0;
    int col = 0;
    friend bool operator==(const TTextPos& a, const TTextPos& b) {
        return a.line == b.line && a.col == b.col;
    }
    friend bool operator!=(const TTextPos& a, const TTextPos& b) { return !(a == b); }
    friend bool operator<(const TTextPos& a, const TTextPos& b) {
        return a.line < b.line || (a.line == b.line && a.col < b.col);
    }
    friend bool operator<=(const TTextPos& a, const TTextPos& b) { return !(b < a); }
};

// One change: lines [firstLine, firstLine + oldCount) became
// [firstLine, firstLine + newCount). start..oldEnd was the replaced text,
// start..newEnd is the new text. origin is whatever the caller passed (the
// view that made the change), nullptr for changes through the line list.
struct TBufferChange {
    int firstLine = 0;
    int oldCount = 0;
    int newCount = 0;
    TTextPos start, oldEnd, newEnd;
    const void* origin = nullptr;
    bool wholeText = false; // the text was replaced as a whole (load, Text, Clear)
};

// Caret and selection of the view that makes an edit, stored with the edit
// so that undo and redo put them back.
struct TEditSelection {
    TTextPos caret, selBegin, selEnd;
};

class TEditBuffer {
public:
    TEditBuffer();
    TEditBuffer(const TEditBuffer&) = delete;
    TEditBuffer& operator=(const TEditBuffer&) = delete;
    ~TEditBuffer();

    // --- lines ---------------------------------------------------------------
    int Count() const { return int(lines_.size()); }
    // The line's bytes; empty outside 0..Count-1. The view holds until that
    // line is changed or removed, or the whole text is replaced.
    std::string_view Line(int index) const;
    int LineLength(int index) const { return int(Line(index).size()); }
    // The line as a zero-terminated string (what a highlighter scans): the
    // line's own string once it was edited, else a copy made in scratch.
    const std::string& LineString(int index, std::string& scratch) const;

    // Every line followed by CR LF.
    std::string Text() const;
    // Every line followed by the given line end; without finalLineEnd the
    // last line has none.
    std::string TextWith(TLineEndStyle style, bool finalLineEnd = true) const;
    // Replaces the whole text (not undoable: the undo and redo lists are
    // emptied). LF, CR LF and lone CR end lines; a final line end adds no line.
    void SetText(std::string_view text, const void* origin = nullptr);
    // As SetText; the string itself becomes the store of the lines instead of
    // a copy of it (a page read from a file is not copied again), unless it
    // has much more room than text.
    void SetText(std::string&& text, const void* origin = nullptr);
    void SetText(const char* text, const void* origin = nullptr) {
        SetText(std::string_view(text), origin);
    }
    // As SetText, and remembers the text's line-end style and whether it ended
    // with a line end.
    void LoadText(std::string_view text);
    void LoadText(std::string&& text);
    void LoadText(const char* text) { LoadText(std::string_view(text)); }
    // As LoadText, with text's bytes themselves as the store of the lines:
    // keeper keeps them as they are until no line is a piece of them (a page
    // converted in the block it was read into is not copied once more).
    void LoadText(std::string_view text, std::shared_ptr<const void> keeper);
    void Clear(const void* origin = nullptr) { SetText(std::string_view(), origin); }

    // Line-list edits (what the Lines property does): not undoable, so they
    // empty the undo and redo lists, whose positions they would invalidate.
    void PutLine(int index, std::string_view s, const void* origin = nullptr);
    void InsertLine(int index, std::string_view s, const void* origin = nullptr);
    void DeleteLine(int index, const void* origin = nullptr);

    // The line end the buffer's file has (new documents: CR LF). Saving writes
    // FileText().
    TLineEndStyle LineEnd() const { return lineEnd_; }
    void SetLineEnd(TLineEndStyle style) { lineEnd_ = style; }
    // Whether the file's last line had a line end (new and empty documents:
    // yes). LoadText sets it and SetText leaves it: Text puts CR LF after every
    // line, so a file without a final line end would otherwise gain one when it
    // is saved.
    bool FinalLineEnd() const { return finalLineEnd_; }
    void SetFinalLineEnd(bool on) { finalLineEnd_ = on; }
    // The text as its file holds it: TextWith(LineEnd(), FinalLineEnd()).
    std::string FileText() const { return TextWith(lineEnd_, finalLineEnd_); }

    // --- positions -----------------------------------------------------------
    // A position moved onto the text: line within the lines, column within the
    // line's length.
    TTextPos Clamp(TTextPos p) const;
    // 1-based index of the character at p (a column past the line's end counts
    // as the line's end).
    int CharIndex(TTextPos p) const;
    // The position of a 1-based index; indexes inside a line end give the end
    // of that line; out-of-range indexes are clamped to the text.
    TTextPos PosOfIndex(int index) const;
    // Length of Text().
    int TextLength() const;
    // The text from a to b, line ends as CR LF.
    std::string GetText(TTextPos a, TTextPos b) const;
    // Where inserting text at p ends.
    static TTextPos EndOfInsert(TTextPos p, std::string_view text);

    // --- editing -------------------------------------------------------------
    // Replaces a..b with text (CR LF, LF or CR split lines) as one undoable
    // edit and answers the end of the new text. A start past the end of its
    // line is padded with blanks. before is the view's caret and selection
    // before the edit (undo restores it; redo puts the caret after the new
    // text). typing merges the edit with the previous one when it continues it
    // (consecutive typed characters undo together).
    TTextPos Replace(TTextPos a, TTextPos b, std::string_view text, const void* origin,
                     const TEditSelection& before, bool typing = false);
    // Edits between these undo as one step (nested). after, given to the
    // outermost end, is the view's caret and selection once the whole action
    // is done (what redo puts back); without it, the caret after the last edit.
    void BeginUndoBlock();
    void EndUndoBlock();
    void EndUndoBlock(const TEditSelection& after);
    // The next typed character starts a new undo step.
    void BreakTyping() { breakTyping_ = true; }

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // Undo or redo one step; answers the caret and selection to restore
    // (false when there was nothing to do).
    bool Undo(const void* origin, TEditSelection& restored);
    bool Redo(const void* origin, TEditSelection& restored);
    void ClearUndo();
    // The most undo steps kept (oldest dropped first, always whole); 0 keeps
    // none.
    int MaxUndo() const { return maxUndo_; }
    void SetMaxUndo(int n);
    // Steps that Undo can take back, and the records the newest one holds.
    int UndoCount() const { return int(undo_.size()); }
    int RedoCount() const { return int(redo_.size()); }
    int LastUndoRecords() const { return undo_.empty() ? 0 : int(undo_.back().records.size()); }
    // Counts every change of the text (edits, undo, line-list edits, whole
    // text): a view keys what it computed from a line's text on it.
    uint64_t Generation() const { return generation_; }

    bool Modified() const { return modified_; }
    void SetModified(bool on);

    // --- listeners -----------------------------------------------------------
    // Keyed by an identity (a view); hooking the same key again replaces it.
    using ChangeHandler = std::function<void(const TBufferChange&)>;
    // onModified: the modified flag was set or cleared; onUpdateEnd: the
    // outermost EndUpdate ended.
    void AddListener(const void* key, ChangeHandler onChange, std::function<void()> onModified,
                     std::function<void()> onUpdateEnd = nullptr);
    void RemoveListener(const void* key);
    int ListenerCount() const { return int(listeners_.size()); }

    // Line-list update brackets: listeners may defer work until the end.
    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return updateCount_ > 0; }

private:
    // One replacement: start..start+removed became start..start+inserted.
    struct Record {
        TTextPos start;
        std::string removed, inserted;
        // The buffer had no line at all before or after it (an empty text).
        bool emptyBefore = false, emptyAfter = false;
    };
    // One user action: its records in the order they were made, and the
    // view's caret and selection before and after it.
    struct Group {
        std::vector<Record> records;
        TEditSelection before, after;
        bool typing = false;
    };
    // A line is a piece of block_ (the text last set as a whole) until it is
    // edited; then it has a string of its own. A heap string for each of the
    // 135,000 lines of a large page cost more than all else the editor does
    // to load it, and a third of the page's size again in memory.
    struct LineRec {
        std::unique_ptr<std::string> own;
        // The line's bytes in block_ while it has no string of its own.
        uint32_t at = 0, size = 0;
    };
    void takeBlock(std::string&& text, const void* origin);
    // view becomes the text; its bytes are own's or keeper's.
    void takeBlock(std::string_view view, std::string&& own, std::shared_ptr<const void> keeper,
                   const void* origin);
    // The line's own string, made from block_ the first time.
    std::string& edit(int index);
    static LineRec ownLine(std::string_view s) {
        return LineRec{std::make_unique<std::string>(s), 0, 0};
    }
    // Before lines [first, last) are removed: block_ goes once no line is in it.
    void dropping(int first, int last);
    void releaseBlockIfUnused();

    // leaveEmpty: a text left as one empty line becomes no line at all.
    TTextPos doReplace(TTextPos a, TTextPos b, std::string_view text, const void* origin,
                       bool leaveEmpty);
    void notify(const TBufferChange& c);
    void lineEdit(const TBufferChange& c);
    void invalidateFrom(int line) {
        if (line < startsValid_) startsValid_ = line < 0 ? 0 : line;
    }
    void ensureStarts(int upto) const;
    void trimUndo();

    std::vector<LineRec> lines_;
    // The bytes of block_: its own string, or kept alive by blockKeeper_.
    std::string block_;
    std::shared_ptr<const void> blockKeeper_;
    const char* blockData_ = nullptr;
    // Lines that are still pieces of block_.
    size_t blockLines_ = 0;
    TLineEndStyle lineEnd_ = leCRLF;
    bool finalLineEnd_ = true;
    // Oldest first; the newest group is the one the next Undo takes back.
    std::deque<Group> undo_, redo_;
    int maxUndo_ = 1024;
    int blockDepth_ = 0;
    // Inside an undo block: the block's group is open at the back of undo_.
    bool blockOpen_ = false;
    uint64_t generation_ = 0;
    bool breakTyping_ = true;
    bool modified_ = false;
    int updateCount_ = 0;
    // Start index (0-based, in Text) of each line, valid for lines below startsValid_.
    mutable std::vector<int> starts_;
    mutable int startsValid_ = 0;
    struct Listener {
        const void* key;
        ChangeHandler onChange;
        std::function<void()> onModified;
        std::function<void()> onUpdateEnd;
    };
    std::vector<Listener> listeners_;
};

inline std::string_view TEditBuffer::Line(int index) const {
    if (index < 0 || size_t(index) >= lines_.size()) return {};
    const LineRec& r = lines_[size_t(index)];
    return r.own ? std::string_view(*r.own) : std::string_view(blockData_ + r.at, r.size);
}

// Splits text into lines at LF, CR LF and lone CR; a final line end adds no
// line (so "" gives none and "a\r\n" gives one).
std::vector<std::string> SplitLines(std::string_view text);
