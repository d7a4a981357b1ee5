[Settings]
status=html4
hint=Obiekt osadzony w dokumencie: obrazek, film, aplet, wtyczka
complete=object data="|" type=""></object>
close=1

[Type]
declare=
classid=
codebase=
data=file
type=contenttype
codetype=contenttype
archive=
standby=
height=
width=
usemap=
name=
tabindex=
align=imgalign
border=
hspace=
vspace=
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
declare=b
align=d
border=d
hspace=d
vspace=d
class=s
style=s
