Dim x
Set x = 5 ' expect runtime error: 424 Object required
