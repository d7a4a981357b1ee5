[Settings]
hint=Komentarz
complete=!-- | -->
close=0

[Type]

[Events]
