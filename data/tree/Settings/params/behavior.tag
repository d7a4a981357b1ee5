[scroll]
[slide]
[alternate]
