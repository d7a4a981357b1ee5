[Wybierz obrazek...]
