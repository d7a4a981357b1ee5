[fileopen]
[mouseover]
