[Settings]
status=nn
hint=Warstwa o położeniu względnym (tylko Netscape 4)
complete=ilayer id="|"></ilayer>
close=1

[Type]
id=id
name=
left=
top=
src=file
z-index=
width=
height=
clip=
visibility=layervisibility
bgcolor=color
background=image

[Events]
