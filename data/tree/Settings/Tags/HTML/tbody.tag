[Settings]
status=html4
hint=Treść tabeli (grupa wierszy)
complete=tbody>|</tbody>
close=1

[Type]
align=cellalign
char=
charoff=
valign=valign
id=id
class=class
style=style
title=
lang=lang
dir=dir

[Events]
onclick=event
ondblclick=event
onmousedown=event
onmouseup=event
onmouseover=event
onmousemove=event
onmouseout=event
onkeypress=event
onkeydown=event
onkeyup=event

[Attrs]
class=s
style=s
