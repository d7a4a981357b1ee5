#pragma once
// TformDialog, "Zmień atrybuty": the Unix permissions of remote files as nine
// check boxes kept in step with a three-digit octal field.
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <string>

class TMaskEdit;
class TQVKvTBB97;

class TformDialog : public TForm {
    K_DECLARE_CLASS(TformDialog)
public:
    explicit TformDialog(TComponent* owner);
    TGroupBox* GroupBox1;
    TLabel *Label1, *Label2, *Label3, *Label4;
    // Owner, group and others: read, write, execute.
    TCheckBox *CheckBox1, *CheckBox2, *CheckBox3;
    TCheckBox *CheckBox6, *CheckBox5, *CheckBox4;
    TCheckBox *CheckBox9, *CheckBox8, *CheckBox7;
    TMaskEdit* attr;
    TQVKvTBB97 *btOK, *btCancel;

    // The octal digits of the boxes: owner, group, others.
    void PobierzAtrybuty(std::string& text) const;
    std::string PobierzAtrybuty() const;
    // The boxes from three octal digits; any other character clears its column.
    void UstawAtrybuty(const std::string& text);
    // The boxes from the listing's letter groups ("rwx", "r-x", "r--").
    void UstawAtrybuty2(const std::string& owner, const std::string& group,
                        const std::string& others);
    void ZmienAtr(TObject* sender);
    void attrExit(TObject* sender);

private:
    TCheckBox* column_[3][3];
};

extern TformDialog* formDialog;
