;; DJW3.ASP - tail of the weekly history capture for Dow Jones News Retrieval.
   waitfor "?" 20
   transmit "^M"
   transmit "OFF^M"
   capture off
   hangup
endproc
