' A number with that many decimals: times ten to the decimals, plus 0.49,
' made whole, so the last decimal mostly rounds up (12.341 gives 12.35).
' Nothing stands before the point of a number below 1 (0.05 gives .05); a
' negative number keeps its sign in front.
Function format(num, dec)
    Dim v, sign
    v = CLng(num * 10 ^ dec + 0.49)
    sign = ""
    If v < 0 Then
        sign = "-"
        v = -v
    End If
    v = CStr(v)
    If Len(v) < dec Then v = String(dec - Len(v), "0") & v
    format = sign & Left(v, Len(v) - dec) & "." & Right(v, dec)
End Function

Function statusBuyPrice()
    If company.buyPrice = "N/A" Then
        statusBuyPrice = "N/A"
    Else
        statusBuyPrice = "<font face=Arial,Helvetica,Geneva,Swiss,SunSans-Regular>$" & format(company.buyPrice, 2) & "</font>"
    End If
End Function
