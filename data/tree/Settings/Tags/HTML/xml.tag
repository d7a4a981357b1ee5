[Settings]
status=ie
hint=Wyspa danych XML w dokumencie (tylko Internet Explorer)
complete=xml>|</xml>
close=1

[Type]
id=id
src=file

[Events]
