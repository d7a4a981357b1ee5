[text/css]
