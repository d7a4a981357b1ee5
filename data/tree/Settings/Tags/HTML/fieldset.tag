[Settings]
status=html4
hint=Grupa powiązanych pól formularza
complete=fieldset>|</fieldset>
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
