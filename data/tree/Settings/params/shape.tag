[rect]
[circle]
[poly]
[default]
