[JavaScript]
[JavaScript1.1]
[JavaScript1.2]
[VBScript]
