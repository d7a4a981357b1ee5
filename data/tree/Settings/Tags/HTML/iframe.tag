[Settings]
status=html4
hint=Ramka osadzona w treści dokumentu
complete=iframe src="|"></iframe>
close=1

[Type]
longdesc=file
name=
src=file
frameborder=frameborder
marginwidth=
marginheight=
scrolling=scrolling
align=imgalign
height=
width=
id=id
class=class
style=style
title=

[Events]

[Attrs]
class=s
style=s
