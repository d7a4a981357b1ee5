[Settings]
status=html4
hint=Metadane dokumentu: opis, słowa kluczowe, kodowanie znaków
complete=meta name="|" content="">
close=0

[Type]
http-equiv=httpequiv
name=metaname
content=
scheme=
lang=lang
dir=dir

[Events]
