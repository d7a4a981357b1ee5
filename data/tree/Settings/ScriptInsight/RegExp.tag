exec()
global
ignoreCase
lastIndex
source
test()
