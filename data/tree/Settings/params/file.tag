[Wybierz plik...]
