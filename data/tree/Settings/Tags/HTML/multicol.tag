[Settings]
status=nn
hint=Tekst w kilku kolumnach (tylko Netscape)
complete=multicol cols="|"></multicol>
close=1

[Type]
cols=
gutter=
width=

[Events]
