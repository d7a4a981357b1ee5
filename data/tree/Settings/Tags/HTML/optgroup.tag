[Settings]
status=html4
hint=Grupa opcji listy wyboru
complete=optgroup label="|"></optgroup>
close=1

[Type]
disabled=
label=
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
disabled=b
class=s
style=s
