[Settings]
hint=Tekst bez łamania wierszy (spoza HTML 4, zalecany CSS white-space)
complete=nobr>|</nobr>
close=1

[Type]
id=id
class=class
style=style
title=

[Events]

[Attrs]
class=s
style=s
