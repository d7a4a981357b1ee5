[Settings]
status=nn
hint=Pole formularza tworzące parę kluczy (tylko Netscape)
complete=keygen name="|">
close=0

[Type]
name=
challenge=

[Events]
