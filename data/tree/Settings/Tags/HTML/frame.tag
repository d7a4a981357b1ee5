[Settings]
status=html4
hint=Pojedyncza ramka w zestawie ramek
complete=frame src="|">
close=0

[Type]
longdesc=file
name=
src=file
frameborder=frameborder
marginwidth=
marginheight=
noresize=
scrolling=scrolling
bordercolor=color
id=id
class=class
style=style
title=

[Events]

[Attrs]
noresize=b
bordercolor=n
class=s
style=s
