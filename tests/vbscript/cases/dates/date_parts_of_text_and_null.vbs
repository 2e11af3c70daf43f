WScript.Echo Year("2021-06-30"), Month("2021-06-30") ' expect: 2021 6
WScript.Echo IsNull(Year(Null)) ' expect: True
