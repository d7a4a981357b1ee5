[Settings]
status=html4
hint=Pole formularza: tekst, hasło, pole wyboru, przycisk, plik i inne
complete=input type="|" name="">
close=0

[Type]
type=inputtype
name=
value=
checked=
disabled=
readonly=
size=
maxlength=
src=image
alt=
usemap=
ismap=
tabindex=
accesskey=
accept=contenttype
align=imgalign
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
checked=b
disabled=b
readonly=b
ismap=b
align=d
class=s
style=s
