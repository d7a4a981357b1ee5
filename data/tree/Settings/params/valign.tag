[top]
[middle]
[bottom]
[baseline]
