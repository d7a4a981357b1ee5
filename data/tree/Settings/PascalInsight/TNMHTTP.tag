[Functions]
Get(URL)=
Head(URL)=

[Procedures]

[Properties]
Body=
Proxy=
UserName=
Password=
ProxyPort=
