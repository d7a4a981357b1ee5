name
text
