[true]
[false]
