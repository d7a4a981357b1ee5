[Settings]
hint=Deklaracja typu dokumentu (wersja HTML)
complete=!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN" "http://www.w3.org/TR/html4/loose.dtd">|
close=0

[Type]

[Events]
