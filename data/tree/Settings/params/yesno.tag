[yes]
[no]
