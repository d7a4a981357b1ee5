[Settings]
status=html4
hint=Opcja listy wyboru
complete=option>|</option>
close=1

[Type]
selected=
disabled=
label=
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
selected=b
disabled=b
class=s
style=s
