[Settings]
status=html4
hint=Lista wyboru formularza
complete=select name="|"></select>
close=1

[Type]
name=
size=
multiple=
disabled=
tabindex=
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
onchange=event

[Attrs]
multiple=b
disabled=b
class=s
style=s
