[Nowa funkcja JavaScript]
