[Settings]
status=html4
hint=Tytuł tabeli
complete=caption>|</caption>
close=1

[Type]
align=captionalign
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
