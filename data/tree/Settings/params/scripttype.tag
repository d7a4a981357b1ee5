[text/javascript]
[text/vbscript]
