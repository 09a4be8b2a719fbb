;; GENIE2.ASP - body, repeated until every stock of the list is named.
;; Each placeholder below is replaced by the symbol of the next stock.
   waitfor "?" 20
   transmit "$$S1^M"
   waitfor "?" 20
   transmit "$$S2^M"
