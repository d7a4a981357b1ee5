[Functions]
IsKnownWord(Word)=
GetVariants(Word)=

[Procedures]

[Properties]
