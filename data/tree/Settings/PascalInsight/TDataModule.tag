[Functions]
CREATE(Value)=

[Procedures]

[Properties]
