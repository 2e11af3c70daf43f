Const MAX_HAND = 6
Const TITLE = "戰鬥"
Const NEG = -5
Const RATE = 1.5
Const YES = True
Private Const HIDDEN_NAME = "h"
Public Const SHOWN_NAME = "s"
WScript.Echo MAX_HAND + 1, TITLE, NEG, RATE * 2, YES ' expect: 7 戰鬥 -5 3 True
WScript.Echo HIDDEN_NAME & SHOWN_NAME ' expect: hs
WScript.Echo TypeName(MAX_HAND), TypeName(TITLE) ' expect: Integer String
Function UseConst()
    Const LOCAL_LIMIT = 3
    UseConst = MAX_HAND * LOCAL_LIMIT
End Function
WScript.Echo UseConst() ' expect: 18
