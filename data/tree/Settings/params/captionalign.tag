[top]
[bottom]
[left]
[right]
