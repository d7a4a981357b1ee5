[Functions]
ReadString(Section, Ident, Default)=

[Procedures]
Create(FileName)=
WriteString(Section, Ident, Value)=
ReadSection(Section, Strings)=
ReadSections(Strings)=
ReadSectionValues(Section, Strings)=
EraseSection(Section)=
DeleteKey(Section, Ident)=
UpdateFile=

[Properties]
