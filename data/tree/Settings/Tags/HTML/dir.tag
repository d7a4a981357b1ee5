[Settings]
status=dep
hint=Lista katalogowa (przestarzały, zalecany UL)
complete=dir>|</dir>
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
compact=b
class=s
style=s
