#pragma once
// The multi-language highlighter: a text in one default language holding
// blocks of other languages (CSS, JavaScript, PHP and ASP inside HTML). It
// owns no colouring rules: each line is cut at the block markers and every
// segment goes to another highlighter; each marker is one token coloured with
// its scheme's marker attribute. The scanning is TMultiScanner's (window-free);
// the range layout is written down there.
#include "language/LineScannerSyn.h"
#include "language/MultiScanner.h"
#include "platform/edit/HighlighterBase.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TqvMultiSyn2;

// Offered a marker before it is recorded; may change its start (1-based in
// the line), length and text.
using TOnCheckMarker =
    std::function<void(TObject* Sender, int& StartPos, int& MarkerLen, std::string& MarkerText)>;

class TgmScheme : public TCollectionItem {
    K_DECLARE_CLASS(TgmScheme)
public:
    explicit TgmScheme(TCollection* collection);
    ~TgmScheme() override;

    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool on);
    const std::string& StartExpr() const { return startExpr_; }
    void SetStartExpr(const std::string& expr);
    const std::string& EndExpr() const { return endExpr_; }
    void SetEndExpr(const std::string& expr);
    // A reference, not owned.
    TmwCustomHighLighter* Highlighter() const { return highlighter_; }
    void SetHighlighter(TmwCustomHighLighter* hl);
    // Owned ("Marker"); setting it copies the given attribute's colours and style.
    TmwHighLightAttributes* MarkerAttri() const { return markerAttri_.get(); }
    void SetMarkerAttri(TmwHighLightAttributes* attr);
    const std::string& SchemeName() const { return schemeName_; }
    void SetSchemeName(const std::string& name);

    std::string DisplayName() const override;
    void SetDisplayName(const std::string& name) { SetSchemeName(name); }
    void Assign(const TPersistent* source) override;

    TOnCheckMarker OnCheckStartMarker;
    TOnCheckMarker OnCheckEndMarker;

    TqvMultiSyn2* Owner() const;

private:
    friend class TqvMultiSyn2;
    void hook();
    void unhook();
    void changed();

    bool caseSensitive_ = true;
    std::string startExpr_;
    std::string endExpr_;
    TmwCustomHighLighter* highlighter_ = nullptr;
    std::unique_ptr<TmwHighLightAttributes> markerAttri_;
    std::string schemeName_;
};

class TgmSchemes : public TCollection {
    K_DECLARE_CLASS(TgmSchemes)
public:
    explicit TgmSchemes(TqvMultiSyn2* owner);
    ~TgmSchemes() override;
    TqvMultiSyn2* Owner() const { return owner_; }
    TgmScheme* GetItem(int index) const { return static_cast<TgmScheme*>(Items(index)); }
    TgmScheme* Add() { return static_cast<TgmScheme*>(TCollection::Add()); }

protected:
    void Update(TCollectionItem* item) override;

private:
    TqvMultiSyn2* owner_;
};

// One marker of the current line.
struct TgmMarker {
    int fScheme = 0;
    int fStartPos = 0; // 1-based in the line
    int fMarkerLen = 0;
    std::string fMarkerText;
    bool fIsOpenSymbol = false;
};

class TqvMultiSyn2 : public TmwCustomHighLighter {
    K_DECLARE_CLASS(TqvMultiSyn2)
public:
    explicit TqvMultiSyn2(TComponent* owner);
    ~TqvMultiSyn2() override;

    TgmSchemes* Schemes() const { return schemes_.get(); }
    // Copies the given collection's items.
    void SetSchemes(TgmSchemes* schemes);
    // The highlighter outside every block (a reference). The highlighter
    // itself is refused with an exception.
    TmwCustomHighLighter* DefaultHighlighter() const { return default_; }
    void SetDefaultHighlighter(TmwCustomHighLighter* hl);
    const std::string& DefaultLanguageName() const { return defaultLanguageName_; }
    void SetDefaultLanguageName(const std::string& name) { defaultLanguageName_ = name; }

    void SetLine(const std::string& line, int lineNumber) override;
    void Next() override { scanner_.Next(); }
    bool GetEol() const override { return scanner_.GetEol(); }
    std::string GetToken() const override;
    int GetTokenPos() const override { return scanner_.GetTokenPos(); }
    int GetTokenLen() const override { return int(scanner_.GetToken().size()); }
    int GetTokenKind() const override { return scanner_.GetTokenKind(); }
    TmwHighLightAttributes* GetTokenAttribute() const override { return tokenAttribute(); }
    int ScanTokens(TEditToken* out, int room, int stopCol) override;
    uint32_t GetRange() const override;
    void SetRange(uint32_t range) override;
    void ResetRange() override;
    TIdentChars GetIdentChars() const override;
    TmwHighLightAttributes* GetDefaultAttribute(int kind) const override;
    std::string GetLanguageName() const override { return "General Multi-Highlighter"; }
    // No export pair of its own.
    int GetCapability() const override { return hcRegistry; }
    // Its attributes are the schemes' marker attributes.
    int GetAttribCount() const override;
    TmwHighLightAttributes* GetAttribute(int index) const override;

    // The markers of the current line, in order.
    std::vector<TgmMarker> Markers() const;
    // The window-free scanner (for tests).
    const TMultiScanner& Scanner() const { return scanner_; }

    // Tells the editors to repaint (a scheme or a hooked highlighter changed).
    void SchemesChanged();

protected:
    void Notification(TComponent* c, TOperation op) override;

private:
    friend class TgmScheme;
    void hookHighlighter(const void* key, TmwCustomHighLighter* hl);
    void unhookHighlighter(const void* key, TmwCustomHighLighter* hl);
    // Rebuilds the scanner's schemes when something changed.
    void prepare() const;
    TmwCustomHighLighter* activeHighlighter() const;
    // Inline: the editor's line walk asks it for every token.
    TmwHighLightAttributes* tokenAttribute() const;
    TLineScanner* scannerOf(TmwCustomHighLighter* hl) const;
    // The program's own highlighter of the current scheme (as tokenAttribute
    // finds it), or nullptr.
    const TLineScannerSyn* activeSyn() const {
        const int scheme = scanner_.CurrentScheme();
        if (scheme >= 0 && size_t(scheme) < schemeHighlighters_.size() &&
            schemeHighlighters_[size_t(scheme)])
            return schemeSyns_[size_t(scheme)];
        return defaultSyn_;
    }

    std::unique_ptr<TgmSchemes> schemes_;
    TmwCustomHighLighter* default_ = nullptr;
    std::string defaultLanguageName_;

    bool destroying_ = false;
    mutable TMultiScanner scanner_;
    mutable bool dirty_ = true;
    // Scanners over highlighters that are not the program's own.
    mutable std::vector<std::unique_ptr<TLineScanner>> adapters_;
    mutable std::vector<TmwCustomHighLighter*> schemeHighlighters_;
    // The program's own highlighters among them (nullptr for others): their
    // token attribute follows from the token kind without a virtual call.
    mutable std::vector<const TLineScannerSyn*> schemeSyns_;
    mutable const TLineScannerSyn* defaultSyn_ = nullptr;
};

inline TmwHighLightAttributes* TqvMultiSyn2::tokenAttribute() const {
    if (const TMultiScanner::Marker* m = scanner_.CurrentMarker()) {
        if (m->scheme < 0 || m->scheme >= schemes_->Count()) return nullptr;
        return schemes_->GetItem(m->scheme)->MarkerAttri();
    }
    // Without a default highlighter the line is one token of no colour.
    if (!scanner_.Default()) return nullptr;
    // The active highlighter as activeHighlighter() finds it; for the
    // program's own, its scanner is the one the multi scanner just read.
    const int scheme = scanner_.CurrentScheme();
    const TLineScannerSyn* syn = defaultSyn_;
    if (scheme >= 0 && size_t(scheme) < schemeHighlighters_.size() &&
        schemeHighlighters_[size_t(scheme)])
        syn = schemeSyns_[size_t(scheme)];
    if (syn) return syn->KindAttribute(scanner_.GetTokenKind());
    TmwCustomHighLighter* active = activeHighlighter();
    return active ? active->GetTokenAttribute() : nullptr;
}
