[Settings]
status=nn
hint=Migający tekst (tylko Netscape)
complete=blink>|</blink>
close=1

[Type]

[Events]
