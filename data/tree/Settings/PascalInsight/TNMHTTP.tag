[Functions]
Get(URL)=
Head(URL)=

[Procedures]

[Properties]
Body=
Proxy=
ProxyPort=
UserName=
Password=
