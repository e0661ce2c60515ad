' A number with that many decimals: times ten to the decimals, plus 0.49, made
' whole, so the last decimal mostly rounds up (12.341 gives 12.35). Nothing
' stands before the point of a number below 1 (0.5 gives .50); a negative
' number keeps its sign in front (-0.05 gives -.05).
Function format(num, decimals)
    Dim v, digits, sign
    v = CLng(num * 10 ^ decimals + 0.49)
    sign = ""
    If v < 0 Then
        sign = "-"
        v = -v
    End If
    digits = CStr(v)
    If Len(digits) < decimals Then digits = String(decimals - Len(digits), "0") & digits
    format = sign & Left(digits, Len(digits) - decimals) & "." & Right(digits, decimals)
End Function
