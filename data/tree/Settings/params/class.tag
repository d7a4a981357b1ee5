[Nowa klasa stylu]
