[Functions]

[Procedures]

[Properties]
IMAGES=
