[Settings]
hint=Miejsce, w którym wolno złamać wiersz wewnątrz NOBR
complete=wbr>
close=0

[Type]

[Events]
