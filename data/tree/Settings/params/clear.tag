[left]
[all]
[right]
[none]
