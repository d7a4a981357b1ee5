[Settings]
status=html4
hint=Lista definicji
complete=dl>|</dl>
close=1

[Type]
compact=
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
compact=bd
class=s
style=s
