' A number with that many decimals: times ten to the decimals, plus 0.49, made
' whole, so the last decimal mostly rounds up (12.341 gives 12.35). Nothing
' stands before the point of a number below 1 (0.5 gives .50); a negative
' number keeps its sign in front (-0.05 gives -.05). A number past the range
' of a Long is rounded as a Double; one too large for its digits to mean
' anything is written with its exponent, to two decimals (3.31E+38). A figure
' the study could not compute is the text "NMF", shown as it is.
Function format(num, decimals)
    Dim v, digits, sign
    If Not IsNumeric(num) Then
        format = num
        Exit Function
    End If
    If Abs(num) >= 1E+15 / 10 ^ decimals Then
        digits = CStr(num)
        v = InStr(digits, "E")
        If v > 0 Then digits = CStr(Round(CDbl(Left(digits, v - 1)), 2)) & Mid(digits, v)
        format = digits
        Exit Function
    End If
    v = num * 10 ^ decimals + 0.49
    If Abs(v) < 2147483647 Then
        v = CLng(v)
    Else
        v = Round(v)
    End If
    sign = ""
    If v < 0 Then
        sign = "-"
        v = -v
    End If
    digits = CStr(v)
    If Len(digits) < decimals Then digits = String(decimals - Len(digits), "0") & digits
    format = sign & Left(digits, Len(digits) - decimals) & "." & Right(digits, decimals)
End Function

' A figure followed by its percent sign; "NMF" stands alone.
Function percent(figure)
    If IsNumeric(figure) Then
        percent = figure & "%"
    Else
        percent = figure
    End If
End Function
