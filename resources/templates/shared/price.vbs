Function noBuyPrice()
    noBuyPrice = company.buyPrice = "N/A"
End Function

Function fundamentals()
    fundamentals = coName & possessive & " fundamentals do not justify a purchase."
End Function

' The coloured box of a figure: red when it fails or there is no buy price,
' green when it is good, in between red in novice mode and yellow in advanced.
Function judgedBox(fails, good)
    If fails Or noBuyPrice Then
        judgedBox = "images/redbuyprice.jpg"
    ElseIf good Then
        judgedBox = "images/greenbuyprice.jpg"
    ElseIf company.NoviceMode Then
        judgedBox = "images/redbuyprice.jpg"
    Else
        judgedBox = "images/yellowbuyprice.jpg"
    End If
End Function

' A large figure on its box.
Function onBox(picture, figure)
    onBox = "<table cellspacing=""0"" cellpadding=""0""><tr><td background=""" & picture _
        & """ width=""170"" align=""center"" valign=""middle"" style=""padding-top:12px; padding-bottom:12px"">" _
        & "<span class=""big"">" & figure & "</span></td></tr></table>"
End Function

' A percentage, large with a small " %", or "N/A" without a buy price.
Function largePercent(figure)
    If noBuyPrice Then
        largePercent = "N/A"
    Else
        largePercent = figure & "<span class=""smaller""> %</span>"
    End If
End Function
