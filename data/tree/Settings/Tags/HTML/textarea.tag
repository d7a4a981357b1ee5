[Settings]
status=html4
hint=Wielowierszowe pole tekstowe formularza
complete=textarea name="|" rows="5" cols="40"></textarea>
close=1

[Type]
name=
rows=
cols=
disabled=
readonly=
tabindex=
accesskey=
wrap=wrap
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
onselect=event
onchange=event

[Attrs]
disabled=b
readonly=b
wrap=n
class=s
style=s
