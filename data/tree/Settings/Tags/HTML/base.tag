[Settings]
status=html4
hint=Adres bazowy dla względnych odnośników dokumentu
complete=base href="|">
close=0

[Type]
href=href
target=target

[Events]
