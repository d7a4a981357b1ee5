[Settings]
status=html4
hint=Lista numerowana
complete=ol>|</ol>
close=1

[Type]
type=oltype
compact=
start=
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
type=d
compact=bd
start=d
class=s
style=s
