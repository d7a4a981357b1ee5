[Wybierz arkusz...]
