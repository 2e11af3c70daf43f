Dim o
WScript.Echo "before" ' expect: before
Set o = CreateObject("No.Such.Component") ' expect runtime error line 3: 429 ActiveX component can't create object
