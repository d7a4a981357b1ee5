[Settings]
status=html4
hint=Obrazek osadzony w dokumencie
complete=img src="|" alt="">
close=0

[Type]
src=image
alt=
longdesc=file
name=
height=
width=
usemap=
ismap=
align=imgalign
border=
hspace=
vspace=
lowsrc=image
dynsrc=file
loop=
controls=
start=imgstart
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
ismap=b
align=d
border=d
hspace=d
vspace=d
lowsrc=n
dynsrc=i
loop=i
controls=bi
start=i
class=s
style=s
