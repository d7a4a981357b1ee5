[Settings]
status=nn
hint=Treść dla przeglądarek, które nie obsługują warstw
complete=nolayer>|</nolayer>
close=1

[Type]

[Events]
