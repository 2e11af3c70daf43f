Function FirstOver(arr, limit)
    Dim x
    FirstOver = -1
    For Each x In arr
        If x > limit Then
            FirstOver = x
            Exit Function
        End If
    Next
End Function
WScript.Echo FirstOver(Array(1, 5, 9, 12), 6), FirstOver(Array(1, 2), 6) ' expect: 9 -1
