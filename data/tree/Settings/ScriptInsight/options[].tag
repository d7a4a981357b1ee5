defaultSelected
index
length
selected
text
value
