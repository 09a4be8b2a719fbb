;; DJNR3.ASP - tail of the daily quote capture for Dow Jones News Retrieval.
   waitfor "?" 20
   transmit "^M"
   transmit "OFF^M"
   capture off
   hangup
endproc
