[Settings]
status=ie
hint=Przewijany tekst (tylko Internet Explorer)
complete=marquee>|</marquee>
close=1

[Type]
behavior=behavior
direction=mdirection
bgcolor=color
width=
height=
hspace=
vspace=
loop=
scrollamount=
scrolldelay=
truespeed=
id=id
class=class
style=style
title=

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
truespeed=b
class=s
style=s
