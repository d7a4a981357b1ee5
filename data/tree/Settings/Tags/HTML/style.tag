[Settings]
status=html4
hint=Arkusz stylów osadzony w nagłówku dokumentu
complete=style type="text/css">|</style>
close=1

[Type]
type=styletype
media=media
lang=lang
dir=dir
title=

[Events]
