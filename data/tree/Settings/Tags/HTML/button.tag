[Settings]
status=html4
hint=Przycisk formularza, który może zawierać tekst i obrazki
complete=button type="|"></button>
close=1

[Type]
name=
value=
type=buttontype
disabled=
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
disabled=b
class=s
style=s
