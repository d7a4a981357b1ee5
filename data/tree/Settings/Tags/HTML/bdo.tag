[Settings]
status=html4
hint=Wymuszenie kierunku tekstu (atrybut dir jest obowiązkowy)
complete=bdo dir="|"></bdo>
close=1

[Type]
id=id
class=class
style=style
title=
lang=lang
dir=dir

[Events]

[Attrs]
class=s
style=s
