[yes]
[no]
[auto]
