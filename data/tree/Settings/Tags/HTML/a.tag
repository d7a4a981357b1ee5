[Settings]
status=html4
hint=Odnośnik lub kotwica: łączy z innym dokumentem albo oznacza miejsce w dokumencie
complete=a href="|"></a>
close=1

[Type]
charset=charset
type=contenttype
name=
href=href
hreflang=lang
target=target
rel=linktype
rev=linktype
accesskey=
shape=shape
coords=
tabindex=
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
class=s
style=s
