Dim x
x = 1
Next ' expect compile error line 3: 1055 Unexpected 'Next'
