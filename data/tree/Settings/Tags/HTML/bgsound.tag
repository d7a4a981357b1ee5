[Settings]
status=ie
hint=Dźwięk odtwarzany w tle strony (tylko Internet Explorer)
complete=bgsound src="|">
close=0

[Type]
src=file
loop=
balance=
volume=

[Events]
