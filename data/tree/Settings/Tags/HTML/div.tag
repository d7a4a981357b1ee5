[Settings]
status=html4
hint=Ogólny blok treści, zwykle formatowany stylami
complete=div>|</div>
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
