[Settings]
status=dep
hint=Domyślny rozmiar czcionki dokumentu (przestarzały, zalecany CSS)
complete=basefont size="|">
close=0

[Type]
size=
color=color
face=font
id=id

[Events]
