[Functions]
MODIFIED=
FIND(Text)=
REPLACE(Text, Replacement)=
CREATE(Owner)=

[Procedures]
SELECTALL=
CLEARALL=
COPYTOCLIPBOARD=
CUTTOCLIPBOARD=
Indent=
UnIndent=

[Properties]
TEXT=
SELTEXT=
LINES=
CARETX=
CARETY=
SelStart=
SelLength=
FILENAME=
