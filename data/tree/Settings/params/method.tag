[get]
[post]
