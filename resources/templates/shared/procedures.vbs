<!--#include format.vbs-->
' The company's name as the page shows it: never read as markup.
Function coName()
    coName = HTMLEncode(company.cname)
End Function

Function statusbuyprice()
    If company.buyPrice = "N/A" Then
        statusbuyprice = "N/A"
    Else
        statusbuyprice = "$" & format(company.buyPrice, 2)
    End If
End Function

Function hvrstatus()
    If company.NoviceMode Then
        If company.hvr > 110 Then
            hvrstatus = "<font color=""red"">Hot</font>"
        ElseIf company.hvr < 90 Then
            hvrstatus = "<font color=""blue"">Cold</font>"
        Else
            hvrstatus = "<font color=""green"">Reasonable</font>"
        End If
    ElseIf company.hvr <= 0 Then
        hvrstatus = "NMF"
    Else
        hvrstatus = company.hvr & "%"
    End If
End Function

' The price cell's opening: in advanced mode yellow, and a click opens the
' price dialog.
Function advScript()
    If company.NoviceMode Then
        advScript = "<td id=""cprice"" align=""center"" nowrap>"
    Else
        advScript = "<td id=""cprice"" align=""center"" nowrap bgcolor=""yellow"" style=""cursor:hand"">"
    End If
End Function

' The status bar; MOOD adds a column. 99%: a bordered table of 100% comes out a
' pixel wider than the page and would bring a scroll bar.
Function statusBar(extraHeading, extraValue)
    statusBar = "<table width=""99%"" border=""1"" cellspacing=""2"" cellpadding=""3"" bgcolor=""#ffffff"">" _
        & "<tr><th>Ticker</th><th>Company Name</th><th>Price</th>" _
        & "<th>Buy Price</th><th>Quality Index</th>" & extraHeading & "</tr>" _
        & "<tr><td align=""center"" nowrap>" & HTMLEncode(company.ticker) & "</td>" _
        & "<td align=""center"">" & coName & "</td>" _
        & advScript & "$" & format(company.currentPrice, 2) & "</td>" _
        & "<td align=""center"" nowrap>" & statusbuyprice & "</td>" _
        & "<td align=""center"" nowrap>" & company.qualityIndicator & "</td>" & extraValue & "</tr></table>"
End Function

Function getQualityIndexPix()
    getQualityIndexPix = "images/qualityMeter" & company.picNum & ".bmp"
End Function

Function getGrowthIndexPix()
    getGrowthIndexPix = "images/growthMeter" & company.picNum & ".bmp"
End Function

' A meter picture with its value in the meter's window.
Function meter(picture, value)
    meter = "<table cellspacing=""0"" cellpadding=""0""><tr><td background=""" & picture _
        & """ width=""85"" align=""center"" style=""padding-left:36px; padding-top:24px; padding-bottom:23px"">" _
        & "<span class=""value"">" & value & "</span></td></tr></table>"
End Function

' One of three texts by a rating of 0 to 10: 6.7 or more is good, above 3.3
' acceptable, else failing.
Function byRating(rating, good, acceptable, failing)
    If rating >= 6.7 Then
        byRating = good
    ElseIf rating > 3.3 Then
        byRating = acceptable
    Else
        byRating = failing
    End If
End Function

' An area that leads to another view: what it shows, then its picture, which
' takes its hover look under the mouse.
Function navArea(id, shown, picture, hover)
    navArea = "<div id=""" & id & """><table cellspacing=""0"" cellpadding=""0""><tr><td valign=""middle"">" _
        & shown & "</td><td valign=""middle"" style=""padding-left:8px""><img src=""images/" & picture _
        & """ alt="""" onmouseover=""this.src='images/" & hover & "'"" onmouseout=""this.src='images/" _
        & picture & "'""></td></tr></table></div>"
End Function

' What follows the name to make it possessive: the acute accent stands for the
' apostrophe, alone after a final S.
Function possessive()
    If UCase(Right(company.cname, 1)) = "S" Then
        possessive = "&acute;"
    Else
        possessive = "&acute;s"
    End If
End Function
