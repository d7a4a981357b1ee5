[Settings]
status=dep
hint=Przykład kodu wyświetlany dosłownie (przestarzały, zalecany PRE)
complete=xmp>|</xmp>
close=1

[Type]

[Events]
