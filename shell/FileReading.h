#pragma once
// Reading the files a user or a document names, with limits: only regular files
// (a pipe, device or folder would block or never end), and no more than a size
// a page never reaches. A linked file a document names (an inclusion, a linked
// script or style sheet) is never hidden either, so a downloaded page cannot
// pull a private file into what the user publishes.
#include "platform/rtl/Exception.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <string>
#include <string_view>

constexpr size_t DocumentSizeLimit = size_t(512) << 20;  // 512 MB
constexpr size_t LinkedFileSizeLimit = size_t(16) << 20; // 16 MB

// A file refused by the limits, with a Polish message that says why.
KORVANE_EXCEPTION(EFileRefused, EFOpenError)

// Asks for huge pages inside a fresh buffer of many megabytes (a page read
// whole, its converted text), which is otherwise touched with a page fault
// per 4 KB.
void AdviseHugePages(char* p, size_t size);

// A file's bytes in a block of their own with room on both sides, so opening
// can complete a page in place (a tag put in near its top, a final line end)
// without moving the rest. Nothing is written to the block before the file
// is read into it: a large block arrives fresh from the system, and clearing
// it first cost as much as reading the file.
// A large block is mapped on its own, on whole huge pages.
struct TFileBytesRelease {
    void operator()(char* p) const;
    size_t mapped = 0; // 0 for a block from the heap
};

class TFileBytes {
public:
    TFileBytes() = default;
    // room bytes before and after size bytes of undefined content (before
    // bytes before when given).
    TFileBytes(size_t size, size_t room, size_t before = SIZE_MAX);
    static TFileBytes Of(std::string_view bytes, size_t room);

    char* Data() { return block_.get() + begin_; }
    const char* Data() const { return block_.get() + begin_; }
    size_t Size() const { return size_; }
    std::string_view View() const { return {Data(), size_}; }
    void Resize(size_t size) { size_ = size; } // within the room after
    // The text becomes size bytes after roomBefore bytes of the block.
    void Reframe(size_t roomBefore, size_t size) {
        begin_ = roomBefore;
        size_ = size;
    }
    size_t Room() const { return room_; }
    size_t RoomBefore() const { return begin_; }
    size_t RoomAfter() const { return capacity_ - begin_ - size_; }
    // Replaces length bytes at at with text, moving the shorter side of the
    // rest into the room (into a larger block when that side lacks room).
    void Replace(size_t at, size_t length, std::string_view text);
    // Drops the first n bytes.
    void DropFront(size_t n) {
        begin_ += n;
        size_ -= n;
    }

private:
    std::unique_ptr<char[], TFileBytesRelease> block_;
    size_t capacity_ = 0, begin_ = 0, size_ = 0, room_ = 0;
};

// ReadRegularFile into a TFileBytes with room bytes after and, before, room
// bytes and an eighth of the file's size, where opening decodes a page in
// place (room never written costs no memory).
TFileBytes ReadRegularFileBytes(std::string_view programName, size_t limit, size_t room);

// The whole regular file, at most limit bytes. Raises EFOpenError 'Cannot open
// file "X". reason' for a missing or unreadable file, EFileRefused for one that
// is no regular file or is larger than limit.
std::string ReadRegularFile(std::string_view programName, size_t limit);

// Why a linked file may not be read ("" when it may): not a regular file, a
// hidden file or a file in a hidden folder (a part of the name as written, or
// of its real path beyond the document's folder, beginning with "."), or larger
// than LinkedFileSizeLimit. A missing file gives "" (reading it fails).
// documentFolder is the folder the name is relative to.
std::string LinkedFileRefusal(std::string_view fileName, std::string_view writtenName,
                              std::string_view documentFolder);
