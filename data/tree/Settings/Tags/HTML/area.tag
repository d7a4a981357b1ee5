[Settings]
status=html4
hint=Obszar mapy odnośników po stronie klienta
complete=area shape="rect" coords="|" href="" alt="">
close=0

[Type]
shape=shape
coords=
href=href
target=target
nohref=
alt=
tabindex=
accesskey=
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
onfocus=event
onblur=event

[Attrs]
nohref=b
class=s
style=s
