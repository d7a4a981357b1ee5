[Settings]
status=html4
hint=Nagłówek piątego stopnia
complete=h5>|</h5>
close=1

[Type]
align=align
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
class=s
style=s
