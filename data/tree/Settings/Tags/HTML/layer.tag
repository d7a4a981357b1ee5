[Settings]
status=nn
hint=Warstwa o położeniu bezwzględnym (tylko Netscape 4)
complete=layer id="|"></layer>
close=1

[Type]
id=id
name=
left=
top=
pagex=
pagey=
src=file
z-index=
above=
below=
width=
height=
clip=
visibility=layervisibility
bgcolor=color
background=image

[Events]
