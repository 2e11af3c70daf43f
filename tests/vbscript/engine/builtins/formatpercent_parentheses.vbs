' A negative percentage in parentheses has its percent sign inside them.
WScript.Echo FormatPercent(-0.5, 0, , -1), FormatPercent(-0.255, 1, , -1) ' expect: (50%) (25.5%)
WScript.Echo FormatPercent(0.5, 0, , -1), FormatPercent(-0.5, 0) ' expect: 50% -50%
