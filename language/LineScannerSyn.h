#pragma once
// What the program's five single-language highlighters share: the editor
// control's highlighter operations forwarded to a window-free line scanner,
// and the attribute of each token kind.
#include "language/LineScanner.h"
#include "platform/edit/HighlighterBase.h"
#include "platform/rtl/Variant.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class TLineScannerSyn : public TmwCustomHighLighter {
public:
    void SetLine(const std::string& line, int lineNumber) override;
    void Next() override { scanner_->Next(); }
    bool GetEol() const override { return scanner_->GetEol(); }
    std::string GetToken() const override { return std::string(scanner_->GetToken()); }
    int GetTokenPos() const override { return scanner_->GetTokenPos(); }
    int GetTokenLen() const override { return int(scanner_->GetToken().size()); }
    int GetTokenKind() const override { return scanner_->GetTokenKind(); }
    // Final: the multi-language highlighter asks KindAttribute directly.
    TmwHighLightAttributes* GetTokenAttribute() const final {
        return KindAttribute(scanner_->GetTokenKind());
    }
    uint32_t GetRange() const override { return scanner_->GetRange(); }
    void SetRange(uint32_t range) override { scanner_->SetRange(range); }
    void ResetRange() override { scanner_->ResetRange(); }
    TmwHighLightAttributes* GetDefaultAttribute(int kind) const override;
    int GetCapability() const override { return hcRegistry | hcExportable; }

    // The scanner (the multi-language highlighter drives it directly).
    TLineScanner& Scanner() const { return *scanner_; }
    // The attribute of a token kind; nullptr for the null kind and unknown kinds.
    TmwHighLightAttributes* KindAttribute(int kind) const {
        return kind >= 0 && size_t(kind) < kinds_.size() ? kinds_[size_t(kind)] : nullptr;
    }

protected:
    TLineScannerSyn(TComponent* owner, std::unique_ptr<TLineScanner> scanner, int kindCount);
    // A new attribute for the given token kinds.
    TmwHighLightAttributes* Attr(const std::string& displayName, std::initializer_list<int> kinds,
                                 TColor foreground = clNone, TColor background = clNone,
                                 TFontStyles style = 0);
    // The attributes GetDefaultAttribute answers (nullptr for none).
    void SetDefaultAttributes(TmwHighLightAttributes* whitespace, TmwHighLightAttributes* comment,
                              TmwHighLightAttributes* keyword);

private:
    std::unique_ptr<TLineScanner> scanner_;
    std::vector<TmwHighLightAttributes*> kinds_;
    TmwHighLightAttributes* defaults_[3] = {};
};

// Colours and style at once (instances set their own over the class defaults).
inline void SetAttr(TmwHighLightAttributes* a, TColor foreground, TColor background = clNone,
                    TFontStyles style = 0) {
    a->SetAll(foreground, background, style);
}

// A published attribute property (a persistent sub-object; setting it copies
// the given attribute's colours and style).
template <class C>
void AttributeProp(TClassInfo& ci, std::string name, TmwHighLightAttributes* C::*field) {
    TPropInfo p;
    p.name = std::move(name);
    p.kind = TPropKind::Object;
    p.object = [field](const TObject& o) -> TObject* { return dynamic_cast<const C&>(o).*field; };
    p.get = [field](const TObject& o) { return ObjectToVariant(dynamic_cast<const C&>(o).*field); };
    p.set = [field](TObject& o, const Variant& v) {
        (dynamic_cast<C&>(o).*field)->Assign(dynamic_cast<TPersistent*>(VariantToObject(v)));
    };
    ci.AddProperty(std::move(p));
}

// The class factory of a highlighter: an instance on the given owner.
template <class C> void HighlighterFactory(TClassInfo& ci) {
    ci.setFactory([](TObject* o) -> TObject* { return new C(dynamic_cast<TComponent*>(o)); });
}

// The attribute properties the code highlighters (ASP, JavaScript) share, in
// their published order.
template <class C> void CodeAttributeProps(TClassInfo& ci) {
    AttributeProp(ci, "CommentAttri", &C::CommentAttri);
    AttributeProp(ci, "IdentifierAttri", &C::IdentifierAttri);
    AttributeProp(ci, "KeyAttri", &C::KeyAttri);
    AttributeProp(ci, "NumberAttri", &C::NumberAttri);
    AttributeProp(ci, "SpaceAttri", &C::SpaceAttri);
    AttributeProp(ci, "StringAttri", &C::StringAttri);
    AttributeProp(ci, "SymbolAttri", &C::SymbolAttri);
}
