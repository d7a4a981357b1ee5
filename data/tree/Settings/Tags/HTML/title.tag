[Settings]
status=html4
hint=Tytuł dokumentu, widoczny na pasku tytułu przeglądarki
complete=title>|</title>
close=1

[Type]
lang=lang
dir=dir

[Events]
