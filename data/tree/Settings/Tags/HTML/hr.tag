[Settings]
status=html4
hint=Pozioma linia
complete=hr>
close=0

[Type]
align=halign
noshade=
size=
width=
color=color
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
align=d
noshade=bd
size=d
width=d
color=i
class=s
style=s
