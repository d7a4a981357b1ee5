[Settings]
status=html4
hint=Tytuł grupy pól formularza (FIELDSET)
complete=legend>|</legend>
close=1

[Type]
accesskey=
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
