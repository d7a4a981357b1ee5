[Settings]
status=html4
hint=Tekst czcionką o stałej szerokości znaków
complete=tt>|</tt>
close=1

[Type]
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
