[Settings]
status=html4
hint=Mapa odnośników po stronie klienta
complete=map name="|"></map>
close=1

[Type]
name=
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
