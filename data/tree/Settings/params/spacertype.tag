[horizontal]
[vertical]
[block]
