[fixed]
