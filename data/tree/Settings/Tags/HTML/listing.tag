[Settings]
status=dep
hint=Wydruk programu wyświetlany dosłownie (przestarzały, zalecany PRE)
complete=listing>|</listing>
close=1

[Type]

[Events]
