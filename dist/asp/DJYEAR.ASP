;; DJYEAR.ASP - capture one year of history for the symbol typed at the prompt.
proc main
   string symbol
   sdlginput "ZQT/2" "Symbol:" symbol
   capture on
   transmit "//HQ^M"
   waitfor "?" 20
   transmit symbol
   transmit " 1Y^M"
   waitfor "?" 60
   capture off
endproc
