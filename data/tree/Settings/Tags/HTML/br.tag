[Settings]
status=html4
hint=Złamanie wiersza
complete=br>
close=0

[Type]
clear=clear
id=id
class=class
style=style
title=

[Events]

[Attrs]
clear=d
class=s
style=s
