[Settings]
status=html4
hint=Etykieta pola formularza
complete=label for="|"></label>
close=1

[Type]
for=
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
class=s
style=s
