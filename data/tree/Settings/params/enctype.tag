[application/x-www-form-urlencoded]
[multipart/form-data]
[text/plain]
