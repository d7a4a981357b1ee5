[data]
[ref]
[object]
