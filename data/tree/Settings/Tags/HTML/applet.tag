[Settings]
status=dep
hint=Aplet Javy osadzony w dokumencie (przestarzały, zastępuje go OBJECT)
complete=applet code="|" width="" height=""></applet>
close=1

[Type]
codebase=
archive=
code=
object=
alt=
name=
width=
height=
align=imgalign
hspace=
vspace=
id=id
class=class
style=style
title=

[Events]

[Attrs]
class=s
style=s
