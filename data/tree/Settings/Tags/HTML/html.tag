[Settings]
status=html4
hint=Element główny dokumentu HTML
complete=html>|</html>
close=1

[Type]
version=
lang=lang
dir=dir

[Events]

[Attrs]
version=d
