[left]
[center]
[right]
[justify]
