[ltr]
[rtl]
