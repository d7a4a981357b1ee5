[Settings]
status=dep
hint=Jednowierszowe pole wyszukiwania (przestarzały, zalecany FORM)
complete=isindex>
close=0

[Type]
prompt=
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
