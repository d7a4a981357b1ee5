[Settings]
status=html4
hint=Nagłówek dokumentu: tytuł, metadane, style i skrypty
complete=head>|</head>
close=1

[Type]
profile=
lang=lang
dir=dir

[Events]
