[Settings]
status=html4
hint=Wiersz tabeli
complete=tr>|</tr>
close=1

[Type]
align=cellalign
char=
charoff=
valign=valign
bgcolor=color
bordercolor=color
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
bgcolor=d
bordercolor=i
class=s
style=s
