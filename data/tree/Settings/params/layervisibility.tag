[show]
[hide]
[inherit]
