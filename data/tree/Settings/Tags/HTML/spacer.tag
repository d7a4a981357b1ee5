[Settings]
status=nn
hint=Pusty odstęp o zadanych wymiarach (tylko Netscape)
complete=spacer type="|">
close=0

[Type]
type=spacertype
size=
width=
height=
align=imgalign

[Events]
