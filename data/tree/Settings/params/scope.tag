[row]
[col]
[rowgroup]
[colgroup]
