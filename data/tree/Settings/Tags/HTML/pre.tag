[Settings]
status=html4
hint=Tekst preformatowany: odstępy i złamania wierszy zostają zachowane
complete=pre>|</pre>
close=1

[Type]
width=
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
width=d
class=s
style=s
