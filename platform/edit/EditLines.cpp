#include "platform/edit/EditLines.h"

#include "platform/rtl/AtomicFile.h"
#include "platform/os/Paths.h"

K_DEFINE_CLASS(TmwEditLines, TStrings)

TmwEditLines::TmwEditLines(TEditBuffer* buffer, const void* origin)
    : buffer_(buffer), origin_(origin) {}

std::string TmwEditLines::Get(int index) const {
    if (index < 0 || index >= Count()) IndexError(index);
    return std::string(buffer_->Line(index));
}

void TmwEditLines::Put(int index, const std::string& s) {
    if (index < 0 || index >= Count()) IndexError(index);
    buffer_->PutLine(index, s, origin_);
}

void TmwEditLines::Delete(int index) {
    if (index < 0 || index >= Count()) IndexError(index);
    buffer_->DeleteLine(index, origin_);
}

void TmwEditLines::Insert(int index, const std::string& s) {
    if (index < 0 || index > Count()) IndexError(index);
    buffer_->InsertLine(index, s, origin_);
}

void TmwEditLines::LoadFromFile(std::string_view fileName) {
    buffer_->LoadText(ReadFileBytes(fileName));
}

void TmwEditLines::SaveToFile(std::string_view fileName) const {
    AtomicWriteFile(fileName, buffer_->FileText());
}

void TmwEditLines::SetUpdateState(bool updating) {
    if (updating)
        buffer_->BeginUpdate();
    else
        buffer_->EndUpdate();
}
