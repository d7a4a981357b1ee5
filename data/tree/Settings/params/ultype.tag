[disc]
[square]
[circle]
