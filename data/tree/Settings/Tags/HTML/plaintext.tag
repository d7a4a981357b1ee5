[Settings]
status=dep
hint=Reszta dokumentu jako zwykły tekst (przestarzały, zalecany PRE)
complete=plaintext>|</plaintext>
close=1

[Type]

[Events]
