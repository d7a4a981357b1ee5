[Settings]
hint=Komentarz
complete=!-- | -->
close=1

[Type]

[Events]
