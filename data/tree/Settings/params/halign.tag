[left]
[center]
[right]
