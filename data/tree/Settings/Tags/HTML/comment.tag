[Settings]
status=ie
hint=Komentarz ukryty przed przeglądarką (tylko Internet Explorer)
complete=comment>|</comment>
close=1

[Type]

[Events]
