Dim x
Set x = 5 ' expect runtime error line 2: 424 Object required
