[Settings]
status=html4
hint=Lista wypunktowana
complete=ul>|</ul>
close=1

[Type]
type=ultype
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
type=d
compact=bd
class=s
style=s
