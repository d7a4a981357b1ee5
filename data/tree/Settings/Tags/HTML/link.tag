[Settings]
status=html4
hint=Powiązanie dokumentu z innym zasobem, np. z arkuszem stylów
complete=link rel="stylesheet" type="text/css" href="|">
close=0

[Type]
charset=charset
href=linkhref
hreflang=lang
type=contenttype
rel=linktype
rev=linktype
media=media
target=target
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
