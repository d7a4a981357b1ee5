[Settings]
status=html4
hint=Zestaw ramek dzielący okno na części
complete=frameset cols="|"></frameset>
close=1

[Type]
rows=
cols=
border=
bordercolor=color
frameborder=frameborder
framespacing=
id=id
class=class
style=style
title=

[Events]
onload=event
onunload=event

[Attrs]
border=n
bordercolor=n
frameborder=i
framespacing=i
class=s
style=s
