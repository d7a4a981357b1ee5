#pragma once
// The system clipboard: text (Windows-1250 program strings) and pictures.
#include "platform/vcl/Graphics.h"

#include <string>

enum TClipboardFormat { CF_TEXT = 1, CF_BITMAP = 2 };

class TClipboard : public TPersistent {
    K_DECLARE_CLASS(TClipboard)
public:
    std::string AsText() const;
    void SetAsText(const std::string& text);
    bool HasFormat(int format) const;
    void Clear();
    // Copies a picture or graphic to the clipboard.
    void Assign(const TPersistent* source) override;
    // The clipboard's picture into a picture or bitmap.
    void AssignTo(TPersistent* dest) const override;
};

// The one clipboard object.
TClipboard* Clipboard();
