WScript.Echo FormatNumber(1234567.891, 2) ' expect: 1,234,567.89
WScript.Echo FormatNumber(1234.5) ' expect: 1,234.50
WScript.Echo FormatNumber(0.5, 2) ' expect: 0.50
WScript.Echo FormatNumber(-1234.5, 1) ' expect: -1,234.5
WScript.Echo FormatNumber(12, 0) ' expect: 12
WScript.Echo FormatNumber(1234.5, 2, -1, 0, 0) ' expect: 1234.50
WScript.Echo FormatNumber(0.5, 2, 0) ' expect: .50
WScript.Echo TypeName(FormatNumber(1)) ' expect: String
