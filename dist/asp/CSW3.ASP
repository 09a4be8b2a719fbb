;; CSW3.ASP - tail of the weekly quote capture for CompuServe.
   waitfor "?" 20
   transmit "^M"
   transmit "OFF^M"
   capture off
   hangup
endproc
