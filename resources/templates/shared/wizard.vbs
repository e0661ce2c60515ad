<!--#include format.vbs-->

Function statusBuyPrice()
    If company.buyPrice = "N/A" Then
        statusBuyPrice = "N/A"
    Else
        statusBuyPrice = "<font face=Arial,Helvetica,Geneva,Swiss,SunSans-Regular>$" & format(company.buyPrice, 2) & "</font>"
    End If
End Function
