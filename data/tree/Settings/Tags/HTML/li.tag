[Settings]
status=html4
hint=Element listy
complete=li>|</li>
close=1

[Type]
type=litype
value=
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
value=d
class=s
style=s
