Function Mark(i)
    Dim slots(2)
    slots(i) = "x"
    Mark = "[" & Join(slots, ",") & "]"
End Function
WScript.Echo Mark(0) ' expect: [x,,]
WScript.Echo Mark(2) ' expect: [,,x]
