#include "language/qvHighlighterMulti.h"

#include "language/LineScannerSyn.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/TypInfo.h"

namespace {

// Drives a highlighter that is not one of the program's own through its
// component interface; the segment is copied because that interface keeps a
// reference to a whole string.
class THighlighterLineScanner : public TLineScanner {
public:
    explicit THighlighterLineScanner(TmwCustomHighLighter* hl)
        : hl_(hl), frame_(dynamic_cast<const TmwScannerHighlighter*>(hl)) {}
    void SetLine(std::string_view line, int lineNumber) override {
        line_.assign(line);
        hl_->SetLine(line_, lineNumber);
    }
    void Next() override { hl_->Next(); }
    // A table-driven highlighter (PHP) is read through its frame, whose
    // accessors are final: no virtual call per token.
    bool GetEol() const override { return frame_ ? frame_->GetEol() : hl_->GetEol(); }
    int GetTokenKind() const override {
        return frame_ ? frame_->GetTokenKind() : hl_->GetTokenKind();
    }
    int GetTokenPos() const override {
        return frame_ ? frame_->GetTokenPos() : hl_->GetTokenPos();
    }
    std::string_view GetToken() const override {
        const int p = frame_ ? frame_->GetTokenPos() : hl_->GetTokenPos();
        const int n = frame_ ? frame_->GetTokenLen() : hl_->GetTokenLen();
        const size_t pos = std::min(size_t(std::max(p, 0)), line_.size());
        const size_t len = std::min(size_t(std::max(n, 0)), line_.size() - pos);
        return std::string_view(line_).substr(pos, len);
    }
    uint32_t GetRange() const override { return hl_->GetRange(); }
    void SetRange(uint32_t range) override { hl_->SetRange(range); }
    void ResetRange() override { hl_->ResetRange(); }

private:
    TmwCustomHighLighter* hl_;
    const TmwScannerHighlighter* frame_;
    std::string line_;
};

void defineScheme(TClassInfo& ci) {
    using namespace vclprop;
    ci.setFactory(
        [](TObject* o) -> TObject* { return new TgmScheme(dynamic_cast<TCollection*>(o)); });
    Prop(ci, "CaseSensitive", &TgmScheme::CaseSensitive, &TgmScheme::SetCaseSensitive);
    Prop(ci, "StartExpr", &TgmScheme::StartExpr, &TgmScheme::SetStartExpr);
    Prop(ci, "EndExpr", &TgmScheme::EndExpr, &TgmScheme::SetEndExpr);
    RefProp(ci, "Highlighter", &TgmScheme::Highlighter, &TgmScheme::SetHighlighter);
    ObjProp(ci, "MarkerAttri", &TgmScheme::MarkerAttri);
    Prop(ci, "SchemeName", &TgmScheme::SchemeName, &TgmScheme::SetSchemeName);
}

void defineMulti(TClassInfo& ci) {
    using namespace vclprop;
    ci.setFactory(
        [](TObject* o) -> TObject* { return new TqvMultiSyn2(dynamic_cast<TComponent*>(o)); });
    ObjProp(ci, "Schemes", &TqvMultiSyn2::Schemes);
    RefProp(ci, "DefaultHighlighter", &TqvMultiSyn2::DefaultHighlighter,
            &TqvMultiSyn2::SetDefaultHighlighter);
    Prop(ci, "DefaultLanguageName", &TqvMultiSyn2::DefaultLanguageName,
         &TqvMultiSyn2::SetDefaultLanguageName);
}

} // namespace

K_DEFINE_CLASS_INIT(TgmScheme, TCollectionItem, defineScheme)
K_DEFINE_CLASS(TgmSchemes, TCollection)
K_DEFINE_CLASS_INIT(TqvMultiSyn2, TmwCustomHighLighter, defineMulti)

// --- TgmScheme ----------------------------------------------------------------

TgmScheme::TgmScheme(TCollection* collection)
    : TCollectionItem(collection),
      markerAttri_(std::make_unique<TmwHighLightAttributes>("Marker")) {
    markerAttri_->OnChange = [this](TObject*) { changed(); };
}

TgmScheme::~TgmScheme() {
    unhook();
}

TqvMultiSyn2* TgmScheme::Owner() const {
    auto* schemes = dynamic_cast<TgmSchemes*>(Collection());
    return schemes ? schemes->Owner() : nullptr;
}

void TgmScheme::changed() {
    if (TqvMultiSyn2* owner = Owner()) owner->dirty_ = true;
    Changed();
}

void TgmScheme::hook() {
    TqvMultiSyn2* owner = Owner();
    if (owner && highlighter_ && highlighter_ != owner) owner->hookHighlighter(this, highlighter_);
}

void TgmScheme::unhook() {
    TqvMultiSyn2* owner = Owner();
    if (owner && highlighter_ && highlighter_ != owner)
        owner->unhookHighlighter(this, highlighter_);
}

void TgmScheme::SetCaseSensitive(bool on) {
    if (caseSensitive_ == on) return;
    caseSensitive_ = on;
    changed();
}

void TgmScheme::SetStartExpr(const std::string& expr) {
    if (startExpr_ == expr) return;
    const bool differs = caseSensitive_ ? true : AnsiUpperCase(startExpr_) != AnsiUpperCase(expr);
    startExpr_ = expr;
    if (TqvMultiSyn2* owner = Owner()) owner->dirty_ = true;
    if (differs) changed();
}

void TgmScheme::SetEndExpr(const std::string& expr) {
    if (endExpr_ == expr) return;
    const bool differs = caseSensitive_ ? true : AnsiUpperCase(endExpr_) != AnsiUpperCase(expr);
    endExpr_ = expr;
    if (TqvMultiSyn2* owner = Owner()) owner->dirty_ = true;
    if (differs) changed();
}

void TgmScheme::SetHighlighter(TmwCustomHighLighter* hl) {
    if (highlighter_ == hl) return;
    unhook();
    highlighter_ = hl;
    hook();
    changed();
}

void TgmScheme::SetMarkerAttri(TmwHighLightAttributes* attr) {
    markerAttri_->Assign(attr);
}

void TgmScheme::SetSchemeName(const std::string& name) {
    if (schemeName_ == name) return;
    schemeName_ = name;
    Changed();
}

std::string TgmScheme::DisplayName() const {
    return schemeName_.empty() ? TCollectionItem::DisplayName() : schemeName_;
}

void TgmScheme::Assign(const TPersistent* source) {
    if (auto s = dynamic_cast<const TgmScheme*>(source)) {
        SetCaseSensitive(s->caseSensitive_);
        SetStartExpr(s->startExpr_);
        SetEndExpr(s->endExpr_);
        SetHighlighter(s->highlighter_);
        markerAttri_->Assign(s->markerAttri_.get());
        SetSchemeName(s->schemeName_);
        OnCheckStartMarker = s->OnCheckStartMarker;
        OnCheckEndMarker = s->OnCheckEndMarker;
        return;
    }
    TCollectionItem::Assign(source);
}

// --- TgmSchemes ---------------------------------------------------------------

TgmSchemes::TgmSchemes(TqvMultiSyn2* owner)
    : TCollection(TgmScheme::StaticClassInfo(),
                  [](TCollection* c) -> TCollectionItem* { return new TgmScheme(c); }),
      owner_(owner) {}

TgmSchemes::~TgmSchemes() {
    // The items unhook their highlighters while they still know the owner.
    Clear();
}

void TgmSchemes::Update(TCollectionItem* item) {
    TCollection::Update(item);
    if (owner_) owner_->SchemesChanged();
}

// --- TqvMultiSyn2 ---------------------------------------------------------------

TqvMultiSyn2::TqvMultiSyn2(TComponent* owner)
    : TmwCustomHighLighter(owner), schemes_(std::make_unique<TgmSchemes>(this)) {}

TqvMultiSyn2::~TqvMultiSyn2() {
    destroying_ = true;
    if (default_) unhookHighlighter(this, default_);
    default_ = nullptr;
    schemes_.reset();
}

void TqvMultiSyn2::SetSchemes(TgmSchemes* schemes) {
    if (schemes && schemes != schemes_.get()) schemes_->Assign(schemes);
}

void TqvMultiSyn2::SetDefaultHighlighter(TmwCustomHighLighter* hl) {
    if (hl == default_) return;
    if (hl == this)
        throw Exception("It is not good to set the DefaultHighlighter of a mwMultimw to the "
                        "mwMultimw itself. Please do not try this again");
    if (default_) unhookHighlighter(this, default_);
    default_ = hl;
    if (hl) hookHighlighter(this, hl);
    dirty_ = true;
    if (!destroying_) DefHighlightChange(this);
}

void TqvMultiSyn2::hookHighlighter(const void* key, TmwCustomHighLighter* hl) {
    hl->FreeNotification(this);
    hl->HookAttrChangeEvent(key, [this](TObject*) {
        if (!destroying_) DefHighlightChange(this);
    });
}

void TqvMultiSyn2::unhookHighlighter(const void* key, TmwCustomHighLighter* hl) {
    hl->UnhookAttrChangeEvent(key);
}

void TqvMultiSyn2::SchemesChanged() {
    dirty_ = true;
    if (!destroying_) DefHighlightChange(this);
}

void TqvMultiSyn2::Notification(TComponent* c, TOperation op) {
    TmwCustomHighLighter::Notification(c, op);
    if (op != opRemove || !c) return;
    // The highlighter is being destroyed: forget it without calling it.
    if (default_ && static_cast<TComponent*>(default_) == c) {
        default_ = nullptr;
        dirty_ = true;
    }
    if (!schemes_) return;
    for (int i = 0; i < schemes_->Count(); ++i) {
        TgmScheme* s = schemes_->GetItem(i);
        if (s->highlighter_ && static_cast<TComponent*>(s->highlighter_) == c) {
            s->highlighter_ = nullptr;
            dirty_ = true;
        }
    }
}

TLineScanner* TqvMultiSyn2::scannerOf(TmwCustomHighLighter* hl) const {
    // A scheme cannot colour its block with this highlighter itself.
    if (!hl || hl == this) return nullptr;
    if (auto* own = dynamic_cast<TLineScannerSyn*>(hl)) return &own->Scanner();
    adapters_.push_back(std::make_unique<THighlighterLineScanner>(hl));
    return adapters_.back().get();
}

void TqvMultiSyn2::prepare() const {
    if (!dirty_) return;
    dirty_ = false;
    adapters_.clear();
    scanner_.SetDefault(scannerOf(default_));
    defaultSyn_ = scanner_.Default() ? dynamic_cast<const TLineScannerSyn*>(default_) : nullptr;
    std::vector<TMultiScanner::Scheme>& out = scanner_.Schemes();
    out.clear();
    schemeHighlighters_.clear();
    schemeSyns_.clear();
    for (int i = 0; i < schemes_->Count(); ++i) {
        TgmScheme* item = schemes_->GetItem(i);
        TMultiScanner::Scheme s;
        s.start = TMarkerExpr(item->StartExpr(), item->CaseSensitive());
        s.end = TMarkerExpr(item->EndExpr(), item->CaseSensitive());
        s.scanner = scannerOf(item->Highlighter());
        TqvMultiSyn2* self = const_cast<TqvMultiSyn2*>(this);
        s.checkStart = [self, item](int& start, int& length, std::string& text) {
            if (item->OnCheckStartMarker) item->OnCheckStartMarker(self, start, length, text);
        };
        s.checkEnd = [self, item](int& start, int& length, std::string& text) {
            if (item->OnCheckEndMarker) item->OnCheckEndMarker(self, start, length, text);
        };
        out.push_back(std::move(s));
        schemeHighlighters_.push_back(out.back().scanner ? item->Highlighter() : nullptr);
        schemeSyns_.push_back(dynamic_cast<const TLineScannerSyn*>(schemeHighlighters_.back()));
    }
}

TmwCustomHighLighter* TqvMultiSyn2::activeHighlighter() const {
    const int scheme = scanner_.CurrentScheme();
    if (scheme >= 0 && size_t(scheme) < schemeHighlighters_.size() &&
        schemeHighlighters_[size_t(scheme)])
        return schemeHighlighters_[size_t(scheme)];
    return default_;
}

void TqvMultiSyn2::SetLine(const std::string& line, int lineNumber) {
    prepare();
    scanner_.SetLine(line, lineNumber);
}

std::string TqvMultiSyn2::GetToken() const {
    return std::string(scanner_.GetToken());
}

int TqvMultiSyn2::ScanTokens(TEditToken* out, int room, int stopCol) {
    // The base loop with the scanner read directly; inside a segment of one
    // of the program's own scanners the tokens come a run at a time, and
    // their attributes all follow from one scheme's kinds.
    int count = 0;
    const size_t stop = out ? size_t(std::max(stopCol, 0)) : TMarkerExpr::npos;
    while (count < room && !scanner_.GetEol()) {
        if (out) {
            const int pos = scanner_.GetTokenPos();
            const int len = int(scanner_.GetToken().size());
            out[count] = TEditToken{pos, len, tokenAttribute()};
            if (pos + len >= stopCol) return count + 1;
        }
        if (++count == room) break;
        const TLineScannerSyn* syn = activeSyn();
        if (!syn) {
            scanner_.Next();
            continue;
        }
        for (bool fresh = false; !fresh;) {
            constexpr int kRun = 64;
            TTableScanner::Token run[kRun];
            const int got = scanner_.TableTokens(run, std::min(room - count, kRun), stop, fresh);
            for (int k = 0; out && k < got; ++k)
                out[count + k] =
                    TEditToken{int(run[k].pos), int(run[k].len), syn->KindAttribute(run[k].kind)};
            count += got;
            if (!fresh && (count == room || (got > 0 && run[got - 1].pos + run[got - 1].len >= stop)))
                return count;
        }
    }
    return count;
}

uint32_t TqvMultiSyn2::GetRange() const {
    prepare();
    return scanner_.GetRange();
}

void TqvMultiSyn2::SetRange(uint32_t range) {
    prepare();
    scanner_.SetRange(range);
}

void TqvMultiSyn2::ResetRange() {
    prepare();
    scanner_.ResetRange();
}

TIdentChars TqvMultiSyn2::GetIdentChars() const {
    TmwCustomHighLighter* active = activeHighlighter();
    return active ? active->GetIdentChars() : TmwCustomHighLighter::GetIdentChars();
}

TmwHighLightAttributes* TqvMultiSyn2::GetDefaultAttribute(int kind) const {
    TmwCustomHighLighter* active = activeHighlighter();
    return active ? active->GetDefaultAttribute(kind) : nullptr;
}

int TqvMultiSyn2::GetAttribCount() const {
    return schemes_->Count();
}

TmwHighLightAttributes* TqvMultiSyn2::GetAttribute(int index) const {
    if (index < 0 || index >= schemes_->Count()) return nullptr;
    return schemes_->GetItem(index)->MarkerAttri();
}

std::vector<TgmMarker> TqvMultiSyn2::Markers() const {
    std::vector<TgmMarker> out;
    for (const TMultiScanner::Marker& m : scanner_.Markers())
        out.push_back({m.scheme, m.start, m.length, m.text, m.open});
    return out;
}
