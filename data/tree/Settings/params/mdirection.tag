[left]
[right]
[up]
[down]
