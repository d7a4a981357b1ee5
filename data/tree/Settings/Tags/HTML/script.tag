[Settings]
status=html4
hint=Skrypt wykonywany przez przeglądarkę
complete=script type="text/javascript">|</script>
close=1

[Type]
charset=charset
type=scripttype
language=language
src=file
defer=
event=
for=

[Events]

[Attrs]
language=d
defer=b
