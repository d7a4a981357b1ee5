[Functions]
EOF=
RecordCount=
FieldCount=
FieldsName(Index)=

[Procedures]
SetQuery(DatabaseName, SQL)=
First=
Next=
Last=
Edit=
Insert=
Post=
Cancel=
Close=

[Properties]
Field(FieldName)=
Fields(Index)=
