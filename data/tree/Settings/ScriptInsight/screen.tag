availHeight
availWidth
colorDepth
height
pixelDepth
width
