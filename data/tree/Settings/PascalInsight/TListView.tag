[Functions]

[Procedures]

[Properties]
GridLines=
FlatScrollBars=
