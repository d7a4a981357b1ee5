[Settings]
status=html4
hint=Parametr obiektu lub apletu
complete=param name="|" value="">
close=0

[Type]
name=
value=
valuetype=valuetype
type=contenttype
id=id

[Events]
