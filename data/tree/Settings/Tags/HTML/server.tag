[Settings]
status=nn
hint=Skrypt wykonywany po stronie serwera Netscape
complete=server>|</server>
close=1

[Type]

[Events]
