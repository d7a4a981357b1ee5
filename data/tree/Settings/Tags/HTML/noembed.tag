[Settings]
hint=Treść dla przeglądarek, które nie obsługują EMBED
complete=noembed>|</noembed>
close=1

[Type]

[Events]
