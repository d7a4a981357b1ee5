[Settings]
status=html4
hint=Formularz wysyłający dane pod wskazany adres
complete=form action="|" method="post"></form>
close=1

[Type]
action=file
method=method
enctype=enctype
accept=contenttype
name=
target=target
accept-charset=charset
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
onsubmit=event
onreset=event

[Attrs]
class=s
style=s
