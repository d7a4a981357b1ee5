[Settings]
status=dep
hint=Krój, rozmiar i kolor czcionki (przestarzały, zalecany CSS)
complete=font face="|"></font>
close=1

[Type]
size=
color=color
face=font
point-size=
weight=
id=id
class=class
style=style
title=
lang=lang
dir=dir

[Events]

[Attrs]
point-size=n
weight=n
class=s
style=s
