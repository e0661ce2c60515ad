' The conclusion of MAIN and of the summary, which words its last row
' otherwise and ends its buying rows without a period.
Function conclusionWords(quality, hvr, buy, price, big, old, forSummary)
    Dim p, ending
    If Not big Then
        conclusionWords = coName & " " & " is too small"
        If Not old Then conclusionWords = conclusionWords & " and too young"
        conclusionWords = conclusionWords & ". Investment would be speculative."
    ElseIf Not old Then
        conclusionWords = coName & " " & " is too young" & ". Investment would be speculative."
    ElseIf quality <= 3.3 Then
        conclusionWords = coName & " " & "  does not meet your standards for quality at this time."
    Else
        ' "N/A" is never below a price, so it gives the current price.
        If buy < price Then
            p = format(buy, 2)
        Else
            p = format(price, 2)
        End If
        If forSummary Then
            ending = ""
        Else
            ending = "."
        End If
        If quality < 6.7 Then
            conclusionWords = "If you're satisfied with the growth and/or efficiency issues, " & coName & " " _
                & "might be a buy at " & p & ending
        ElseIf hvr < 90 Then
            conclusionWords = "If there's no fundamental reason for the current low price, " & coName & " " _
                & "would be a buy at " & p & ending
        ElseIf hvr > 110 Then
            conclusionWords = coName & " " & " might be a buy at $" & p & ending
        ElseIf buy < price Then
            conclusionWords = coName & " " & "would be a buy at $" & p & ending
        ElseIf forSummary Then
            conclusionWords = coName & " " & "should be a good buy at $" & p
        Else
            conclusionWords = coName & " " & "might be a buy at $" & p & ending
        End If
    End If
End Function
