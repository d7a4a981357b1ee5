[Settings]
hint=Obiekt obsługiwany przez wtyczkę przeglądarki (spoza HTML 4, zalecany OBJECT)
complete=embed src="|">
close=0

[Type]
src=file
type=contenttype
width=
height=
align=imgalign
name=
hidden=yesno
pluginspage=href
hspace=
vspace=
border=
autostart=truefalse
loop=truefalse

[Events]
