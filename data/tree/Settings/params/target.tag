[_blank]
[_self]
[_parent]
[_top]
