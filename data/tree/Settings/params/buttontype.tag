[button]
[submit]
[reset]
