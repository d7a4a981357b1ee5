back()
forward()
go()
length
